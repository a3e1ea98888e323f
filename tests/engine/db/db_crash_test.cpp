// A writer process is killed at random moments; whatever it left must open cleanly and hold
// only values the writer really wrote.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include "engine/db/database.h"
#include "engine/db/db_test_support.h"
#include "engine/db/embedded_tree_database.h"
#include "engine/db/tree_file.h"
#include "engine/prefs/prefs_test_support.h"
#include "support/writer_kills.h"

namespace engine {
namespace {

using ::testing::IsEmpty;
namespace kills = ::testing::writer_kills;

const std::string padding(200, 'p');  // a node that the writer never changes

// Continues the counter from the file: sets "counter" to i and "text" to i in decimal, waiting
// for both to be saved before the next round. Ends by itself after a while.
void RunWriter(const std::filesystem::path& file, int ready) {
    const Database database(std::make_shared<EmbeddedTreeDatabase>(file));
    const DatabaseReference root = database.Root();
    root.Child("padding").SetValue(padding);
    const Json start = testing::ReadNow(root.Child("counter"));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (int i = start.is_number() ? start.get<int>() + 1 : 1;
         std::chrono::steady_clock::now() < deadline; ++i) {
        root.Child("counter").SetValue(i, [&ready] { kills::SignalReady(ready); });
        root.Child("text").SetValue(std::to_string(i));
        database.WaitUntilIdle();
    }
}

TEST(DatabaseCrashTest, WriterKilledAtRandomMomentsLeavesAConsistentTree) {
    testing::TempFolder folder(kills::MemoryBackedFolder());
    const auto file = folder.Path() / "statistics.json";
    kills::CounterAndText written;
    kills::KillAtRandomMoments(
        40, [&](int ready) { RunWriter(file, ready); },
        [&] {
            // The file itself is always a complete tree, whatever temporary file was left.
            ASSERT_EQ(ReadTreeFile(file).error, "");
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
            written.Check(tree["counter"].get<int>(), text);
        });
}

}  // namespace
}  // namespace engine
