// A writer process is killed at random moments; whatever it left must open cleanly and hold
// only values the writer really wrote.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "engine/db/database.h"
#include "engine/db/db_test_support.h"
#include "engine/db/embedded_tree_database.h"
#include "engine/db/tree_file.h"
#include "engine/prefs/prefs_test_support.h"

namespace engine {
namespace {

using ::testing::IsEmpty;

const std::string padding(200, 'p');  // a node that the writer never changes

// Continues the counter from the file: sets "counter" to i and "text" to i in decimal, waiting
// for both to be saved before the next round. Reports on ready once its first counter is
// saved. Ends by itself after a while.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int ready) {
    const Database database(std::make_shared<EmbeddedTreeDatabase>(file));
    const DatabaseReference root = database.Root();
    root.Child("padding").SetValue(padding);
    const Json start = testing::ReadNow(root.Child("counter"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = start.is_number() ? start.get<int>() + 1 : 1;
         std::chrono::steady_clock::now() < deadline; ++i) {
        root.Child("counter").SetValue(i, [&ready] {
            if (ready < 0) return;
            const char byte = 1;
            (void)!::write(ready, &byte, 1);
            ::close(ready);
            ready = -1;
        });
        root.Child("text").SetValue(std::to_string(i));
        database.WaitUntilIdle();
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
// and a kill often lands inside a write: a tree that wrote in place would be caught at once.
std::filesystem::path MemoryBackedFolder() {
    std::error_code code;
    if (std::filesystem::is_directory("/dev/shm", code)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

TEST(DatabaseCrashTest, WriterKilledAtRandomMomentsLeavesAConsistentTree) {
    testing::TempFolder folder(MemoryBackedFolder());
    const auto file = folder.Path() / "statistics.json";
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

        // The file itself is always a complete tree, whatever temporary file was left beside it.
        const TreeFileRead raw = ReadTreeFile(file);
        ASSERT_EQ(raw.error, "");

        testing::LogCapture log;
        const Database fresh(std::make_shared<EmbeddedTreeDatabase>(file));
        const Json tree = testing::ReadNow(fresh.Root());
        EXPECT_THAT(log.errors, IsEmpty());
        EXPECT_THAT(folder.Matching("statistics.json.corrupt-"), IsEmpty());
        EXPECT_THAT(folder.Matching("statistics.json.tmp-"), IsEmpty());

        // Only what the writer writes; the text may still be missing after the first round.
        std::vector<std::string> names;
        for (const auto& [name, value] : tree.items()) names.push_back(name);
        const std::string text = tree.value("text", "absent");
        std::vector<std::string> expected = {"counter", "padding"};
        if (text != "absent") expected.push_back("text");
        ASSERT_EQ(names, expected);
        EXPECT_EQ(tree["padding"], padding);
        const int counter = tree["counter"].get<int>();
        // The writer reported its first counter of this round as saved.
        ASSERT_GT(counter, lastCounter);
        // Each write is whole: the text matches the counter or trails it by the one write in
        // between; killed right after its first counter, the writer left the text of the round
        // before.
        EXPECT_TRUE(text == std::to_string(counter) || text == std::to_string(counter - 1) ||
                    text == lastText)
            << "counter " << counter << ", text " << text << ", text before " << lastText;
        lastCounter = counter;
        lastText = text;
    }
}

}  // namespace
}  // namespace engine
