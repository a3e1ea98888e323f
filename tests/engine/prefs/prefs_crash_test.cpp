// A writer process is killed at random moments; whatever it left must load cleanly and hold
// only values the writer really wrote.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/prefs/prefs_format.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_test_support.h"
#include "support/writer_kills.h"

namespace engine {
namespace {

using ::testing::IsEmpty;
namespace kills = ::testing::writer_kills;

const std::string padding(200, 'p');  // a third key that the writer never changes

// Continues the counter from the file: writes "counter" = i, then "text" = i in decimal. Ends by
// itself after a while.
void RunWriter(const std::filesystem::path& file, int ready) {
    PrefsStore store(file);
    if (!store.HasKey("padding")) store.SetString("padding", padding);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = store.GetInt("counter", 0) + 1; std::chrono::steady_clock::now() < deadline; ++i) {
        store.SetInt("counter", i);
        kills::SignalReady(ready);
        store.SetString("text", std::to_string(i));
    }
}

TEST(PrefsCrashTest, WriterKilledAtRandomMomentsLeavesAConsistentStore) {
    testing::TempFolder folder(kills::MemoryBackedFolder());
    const auto file = folder.Path() / "prefs.json";
    kills::CounterAndText written;
    kills::KillAtRandomMoments(
        40, [&](int ready) { RunWriter(file, ready); },
        [&] {
            // The file itself is always complete, whatever temporary file was left beside it.
            ASSERT_EQ(ParsePrefs(testing::ReadFile(file)).error, "");
            testing::LogCapture log;
            PrefsStore fresh(file);
            EXPECT_THAT(log.errors, IsEmpty());
            EXPECT_THAT(folder.Matching("prefs.json.corrupt-"), IsEmpty());
            EXPECT_THAT(folder.Matching("prefs.json.tmp-"), IsEmpty());
            EXPECT_EQ(fresh.GetString("padding", ""), padding);
            written.Check(fresh.GetInt("counter", -1), fresh.GetString("text", "absent"));
        });
}

}  // namespace
}  // namespace engine
