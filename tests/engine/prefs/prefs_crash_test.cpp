// A writer process is killed at random moments; whatever it left must load cleanly and hold
// only values the writer really wrote.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/prefs/prefs_format.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

using ::testing::IsEmpty;

const std::string padding(200, 'p');  // a third key that the writer never changes

// Continues the counter from the file: writes "counter" = i, then "text" = i in decimal.
// Reports on ready once its first counter write is on disk. Ends by itself after a while.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int ready) {
    PrefsStore store(file);
    if (!store.HasKey("padding")) store.SetString("padding", padding);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = store.GetInt("counter", 0) + 1; std::chrono::steady_clock::now() < deadline; ++i) {
        store.SetInt("counter", i);
        if (ready >= 0) {
            const char byte = 1;
            (void)!::write(ready, &byte, 1);
            ::close(ready);
            ready = -1;
        }
        store.SetString("text", std::to_string(i));
    }
    ::_exit(0);
}

pid_t StartWriter(const std::filesystem::path& file) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        RunWriter(file, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char byte = 0;
    const bool started = child > 0 && ::read(pipeEnds[0], &byte, 1) == 1;
    ::close(pipeEnds[0]);
    return started ? child : -1;
}

// In a memory-backed folder syncing costs nothing, so most of the writer's time is spent writing
// and a kill often lands inside a write: a store that wrote in place would be caught at once.
std::filesystem::path MemoryBackedFolder() {
    std::error_code code;
    if (std::filesystem::is_directory("/dev/shm", code)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

TEST(PrefsCrashTest, WriterKilledAtRandomMomentsLeavesAConsistentStore) {
    testing::TempFolder folder(MemoryBackedFolder());
    const auto file = folder.Path() / "prefs.json";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMicros(0, 3'000);

    int lastCounter = 0;
    std::string lastText = "absent";
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const pid_t writer = StartWriter(file);
        ASSERT_GT(writer, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended before it was killed";

        // The file itself is always complete, whatever temporary file was left beside it.
        const ParsedPrefs raw = ParsePrefs(testing::ReadFile(file));
        ASSERT_EQ(raw.error, "");

        testing::LogCapture log;
        PrefsStore fresh(file);
        EXPECT_THAT(log.errors, IsEmpty());
        EXPECT_THAT(folder.Matching("prefs.json.corrupt-"), IsEmpty());
        EXPECT_THAT(folder.Matching("prefs.json.tmp-"), IsEmpty());

        const int counter = fresh.GetInt("counter", -1);
        const std::string text = fresh.GetString("text", "absent");
        EXPECT_EQ(fresh.GetString("padding", ""), padding);
        // The writer reported its first counter of this round as written.
        ASSERT_GT(counter, lastCounter);
        // Each write is whole: the text matches the counter or trails it by the one write in
        // between; killed right after its first counter write, the writer left the text of the
        // round before.
        EXPECT_TRUE(text == std::to_string(counter) || text == std::to_string(counter - 1) ||
                    text == lastText)
            << "counter " << counter << ", text " << text << ", text before " << lastText;
        lastCounter = counter;
        lastText = text;
    }
}

}  // namespace
}  // namespace engine
