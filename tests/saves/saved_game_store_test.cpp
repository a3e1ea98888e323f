// The saved game's file: written whole, read back, removed; a file that cannot be read as a
// saved game is set aside with one log line and counts as none, and never holds up the start.
#include "saves/saved_game_store.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/whole_game.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/prefs_test_support.h"
#include "engine/prefs/unsaved_writes.h"
#include "saves/continue_request.h"
#include "support/headless_saving_game.h"

namespace vorlin {
namespace {

using engine::testing::LogCapture;
using engine::testing::TempFolder;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The variant, strength and speed differ from the regular game at normal strength and speed, so a
// field that was lost on the way and filled in with those would make the games unequal.
SavedGame AGameInItsThirdDealing() {
    SavedGame saved = test::SaveOfAGame(
        11, [](const SavedGame& s) { return s.match.GetCurrentDealing() == 3; }, GameType::reverse,
        Position::top);
    saved.strength = OpponentStrength::gentle;
    saved.speed = AnimationSpeed::fast;
    return saved;
}

// Puts the bytes down as they are, past the store and its way of writing. The stream closes at the
// end of the statement, so the file is complete when the next line reads it.
void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

class SavedGameStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return folder.Path() / "saved_game.json"; }
    // A new store at every call, so what Load gives comes from the file and not from something an
    // earlier store object remembered.
    SavedGameStore Store() const { return SavedGameStore(File()); }
    std::vector<std::filesystem::path> SetAside() const {
        return folder.Matching("saved_game.json.corrupt-");
    }

    TempFolder folder;
};

TEST_F(SavedGameStoreTest, ASavedGameReadsBackEqualAndEachSaveReplacesTheLast) {
    SavedGame saved = AGameInItsThirdDealing();
    Store().Save(saved);
    EXPECT_EQ(Store().Load(), saved);
    // Only the strength changes, so a Load that still gave the first save would be noticed.
    saved.strength = OpponentStrength::strong;
    Store().Save(saved);
    EXPECT_EQ(Store().Load(), saved);
    // Only the file itself: no temporary is left beside it.
    EXPECT_THAT(folder.Matching("saved_game.json"), SizeIs(1));
}

// Root ignores permission bits: the folder cannot be made because its parent is a plain file.
TEST_F(SavedGameStoreTest, ASaveThatCannotBeWrittenIsLoggedAndNotedForThePlayer) {
    // The notice is shared by the whole process and not held by a store, so whatever an earlier
    // test left must be cleared first.
    engine::UnsavedWrites::Reset();
    Write(folder.Path() / "plain", "not a folder");
    LogCapture log;
    SavedGameStore(folder.Path() / "plain" / "saved_game.json").Save(AGameInItsThirdDealing());
    EXPECT_THAT(log.errors, SizeIs(1));
    EXPECT_TRUE(engine::UnsavedWrites::TakeNotice());

    // Cleared again, so that Any tells of the second save alone, which has a folder to go to.
    engine::UnsavedWrites::Reset();
    Store().Save(AGameInItsThirdDealing());
    EXPECT_FALSE(engine::UnsavedWrites::Any());
}

TEST_F(SavedGameStoreTest, RemovingTheSaveLeavesNoGameAndRemovingNoneIsNoFault) {
    LogCapture log;
    Store().Save(AGameInItsThirdDealing());
    Store().Remove();
    EXPECT_FALSE(std::filesystem::exists(File()));
    EXPECT_EQ(Store().Load(), std::nullopt);
    // The file is already gone here, and the empty log below covers this call too.
    Store().Remove();
    EXPECT_THAT(log.errors, IsEmpty());
}

TEST_F(SavedGameStoreTest, ATemporaryLeftByAKilledWriteIsRemovedAndTheSaveBeforeItRead) {
    const SavedGame saved = AGameInItsThirdDealing();
    Store().Save(saved);
    // Stands for a write that was cut short: the beginning of a save under the temporary name,
    // beside a whole one under the real name.
    Write(engine::TemporaryPathFor(File()), R"({"version": 1, "poi)");
    EXPECT_EQ(Store().Load(), saved);
    EXPECT_FALSE(std::filesystem::exists(engine::TemporaryPathFor(File())));
}

struct Unreadable {
    const char* name;
    // Puts something at the path that is not a readable save: a damaged file, a folder or a FIFO.
    std::function<void(const std::filesystem::path&)> put;
    const char* reason;  // a part of the log line
};

TEST_F(SavedGameStoreTest, AnUnreadableSaveIsSetAsideWithOneLineAndCountsAsNone) {
    // The cases capture this text by reference, so it has to outlive them.
    const std::string whole = SavedGameToJson(AGameInItsThirdDealing()).dump();
    const std::vector<Unreadable> cases = {
        {"no JSON", [](const auto& f) { Write(f, "not a game"); }, "not valid JSON"},
        {"cut off halfway", [&](const auto& f) { Write(f, whole.substr(0, whole.size() / 2)); },
         "not valid JSON"},
        {"the wrong shape", [](const auto& f) { Write(f, R"([{"version": 1}])"); },
         "not an object"},
        {"another version",
         [&](const auto& f) {
             nlohmann::json stored = nlohmann::json::parse(whole);
             stored["version"] = 7;
             Write(f, stored.dump());
         },
         "unsupported version 7"},
        {"nested too deep",
         [](const auto& f) { Write(f, std::string(5000, '[') + std::string(5000, ']')); },
         "nested deeper"},
        {"a folder", [](const auto& f) { std::filesystem::create_directory(f); }, "regular"},
        {"a FIFO, which must not hold up the start",
         [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "regular"},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own, because the count of files set aside must be one for each case.
        TempFolder own;
        const std::filesystem::path file = own.Path() / "saved_game.json";
        c.put(file);
        LogCapture log;
        EXPECT_EQ(SavedGameStore(file).Load(), std::nullopt);
        // Stops here unless there is one line, since the checks below read the first.
        ASSERT_THAT(log.errors, SizeIs(1));
        EXPECT_THAT(log.errors[0], HasSubstr("saved game: "));
        EXPECT_THAT(log.errors[0], HasSubstr("is unusable"));
        EXPECT_THAT(log.errors[0], HasSubstr(c.reason));
        // Looks at the entry itself without following a link, so nothing of any kind may be left
        // under the name, be it a file, a folder or a FIFO.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
        EXPECT_THAT(own.Matching("saved_game.json.corrupt-"), SizeIs(1));
        // The next save goes where the unreadable one was.
        const SavedGame saved = AGameInItsThirdDealing();
        SavedGameStore(file).Save(saved);
        EXPECT_EQ(SavedGameStore(file).Load(), saved);
    }
}

TEST_F(SavedGameStoreTest, TheSaveLivesBesideThePreferencesAndNotAtAllBesideNoFile) {
    EXPECT_EQ(CurrentSavedGame(engine::PrefsStore(folder.Path() / "prefs.json")).File(), File());
    // Preferences without a file give a store with an empty path. Its Save writes nothing and its
    // Load finds no game, so play without a preferences file leaves no save behind.
    const SavedGameStore inMemory = CurrentSavedGame(engine::PrefsStore());
    EXPECT_TRUE(inMemory.File().empty());
    inMemory.Save(AGameInItsThirdDealing());
    EXPECT_EQ(inMemory.Load(), std::nullopt);
}

TEST(ContinueRequest, IsTakenOnce) {
    ContinueRequest request;
    EXPECT_FALSE(request.Take());
    request.Request();
    // Taking the request also clears it, so the second Take finds none.
    EXPECT_TRUE(request.Take());
    EXPECT_FALSE(request.Take());
}

}  // namespace
}  // namespace vorlin
