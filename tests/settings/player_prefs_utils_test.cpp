/*
 * Checks the typed preferences, PlayerPrefsUtils and MPPrefs, against the raw entries they keep in
 * an engine::PrefsStore. Both objects of the fixture work on the store that Store() returns, so a
 * test can call a setter and look at the raw entry, or plant a raw entry and look at what the
 * getter makes of it. Values that do not fit are read as a default or brought into range. Further
 * tests cover settings and ids used from several threads, separate stores side by side, and a
 * store reopened on its file.
 */
#include "settings/player_prefs_utils.h"

#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <limits>
#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "settings/settings_test_support.h"

namespace vorlin {
namespace {

using PlayerPrefsUtilsTest = testing::InMemoryPrefsTest;

// Nothing has been stored at this point. The switches and named choices fall back to these same
// values in the tests below when their entry is deleted or unreadable.
TEST_F(PlayerPrefsUtilsTest, FreshInstallDefaults) {
    EXPECT_TRUE(prefs.ShouldPlaySounds());
    EXPECT_TRUE(prefs.ShouldSort());
    EXPECT_FALSE(prefs.UsesFourColourDeck());
    EXPECT_EQ(prefs.GetLanguage(), Language::serbian);
    EXPECT_EQ(prefs.GetGameType(), GameType::regular);
    EXPECT_EQ(prefs.GetOpponentStrength(), OpponentStrength::normal);
    EXPECT_EQ(prefs.GetGamesPlayedCount(), 0);
    EXPECT_EQ(prefs.GetGamesFinishedCount(), 0);
    EXPECT_EQ(prefs.GetNoAdsCounter(), 0);
    EXPECT_FALSE(prefs.HasNoAdsReward());
    EXPECT_EQ(mpPrefs.GetGameID(), "");
    EXPECT_EQ(mpPrefs.GetPlayerID(), "");
}

// The keys tie the code to preference files that already exist. Under a changed key an old entry
// would no longer be found, and the user would silently get the default back.
TEST_F(PlayerPrefsUtilsTest, KeysAreTheFixedOnes) {
    EXPECT_EQ(PlayerPrefsUtils::gamesPlayedStorageKey, "VORLIN.gamesPlayed");
    EXPECT_EQ(PlayerPrefsUtils::gamesFinishedStorageKey, "VORLIN.gamesFinished");
    EXPECT_EQ(PlayerPrefsUtils::soundSettingsStorageKey, "VORLIN.soundSettings");
    EXPECT_EQ(PlayerPrefsUtils::sortingSettingsStorageKey, "VORLIN.sortingSettings");
    EXPECT_EQ(PlayerPrefsUtils::fourColourDeckStorageKey, "VORLIN.fourColourDeck");
    EXPECT_EQ(PlayerPrefsUtils::noAdsCounterStorageKey, "VORLIN.noAdsCounter");
    EXPECT_EQ(PlayerPrefsUtils::gameTypeStorageKey, "VORLIN.gameType");
    EXPECT_EQ(PlayerPrefsUtils::languageStorageKey, "VORLIN.language");
    EXPECT_EQ(PlayerPrefsUtils::opponentStrengthStorageKey, "VORLIN.opponentStrength");
    EXPECT_EQ(MPPrefs::gameIDKey, "VORLIN.gameID");
    EXPECT_EQ(MPPrefs::playerIDKey, "VORLIN.playerID");
    EXPECT_EQ(MPPrefs::devicePlayerIdKey, "VORLIN.devicePlayerId");
}

// What each setter leaves in the store: the stored kind matters to other readers of the file.
TEST_F(PlayerPrefsUtilsTest, SettersStoreTheirFixedRepresentation) {
    struct Case {
        const char* name;
        std::function<void()> write;
        // A reference to the class's own key, so the table holds no copies; whatever is bound here
        // must outlive the table.
        const std::string& key;
        std::string text;  // expected text, or empty when an integer is expected
        int number;
    };
    // Switches are stored as the texts "0" and "1", choices as their lower-case names, and
    // counters as integers. For rows with a text the number is a filler that is not looked at.
    const Case cases[] = {
        {"sound off", [this] { prefs.SetSoundSettings(false); },
         PlayerPrefsUtils::soundSettingsStorageKey, "0", 0},
        {"sound on", [this] { prefs.SetSoundSettings(true); },
         PlayerPrefsUtils::soundSettingsStorageKey, "1", 0},
        {"sorting off", [this] { prefs.SetSortingSettings(false); },
         PlayerPrefsUtils::sortingSettingsStorageKey, "0", 0},
        {"four colours", [this] { prefs.SetFourColourDeck(true); },
         PlayerPrefsUtils::fourColourDeckStorageKey, "1", 0},
        {"two colours", [this] { prefs.SetFourColourDeck(false); },
         PlayerPrefsUtils::fourColourDeckStorageKey, "0", 0},
        {"reverse", [this] { prefs.SetGameType(GameType::reverse); },
         PlayerPrefsUtils::gameTypeStorageKey, "reverse", 0},
        {"strong", [this] { prefs.SetOpponentStrength(OpponentStrength::strong); },
         PlayerPrefsUtils::opponentStrengthStorageKey, "strong", 0},
        {"gentle", [this] { prefs.SetOpponentStrength(OpponentStrength::gentle); },
         PlayerPrefsUtils::opponentStrengthStorageKey, "gentle", 0},
        {"english", [this] { prefs.SetLanguage(Language::english); },
         PlayerPrefsUtils::languageStorageKey, "english", 0},
        {"games played", [this] { prefs.IncrementGamesPlayedCount(); },
         PlayerPrefsUtils::gamesPlayedStorageKey, "", 1},
        {"games finished", [this] { prefs.IncrementGamesFinishedCount(); },
         PlayerPrefsUtils::gamesFinishedStorageKey, "", 1},
        {"reward", [this] { prefs.SetNoAdsReward(); }, PlayerPrefsUtils::noAdsCounterStorageKey, "",
         2},
        {"game id", [this] { mpPrefs.SetGameID("g-42"); }, MPPrefs::gameIDKey, "g-42", 0},
        {"player id", [this] { mpPrefs.SetPlayerID("1"); }, MPPrefs::playerIDKey, "1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store. An entry left by an earlier case under the same
        // key could otherwise hide a setter that writes nothing or writes elsewhere.
        Store().DeleteAll();
        c.write();
        if (c.text.empty()) {
            // The fallback of -1 is not expected by any row, so a missing entry fails instead of
            // passing for a count.
            EXPECT_EQ(Store().GetInt(c.key, -1), c.number);
        } else {
            EXPECT_EQ(Store().GetString(c.key, "<absent>"), c.text);
        }
    }
}

TEST_F(PlayerPrefsUtilsTest, SwitchesAreOffOnlyForExactlyZero) {
    prefs.SetSoundSettings(false);
    EXPECT_FALSE(prefs.ShouldPlaySounds());
    // Without an entry the switch is on again, so sound is off only while a "0" is stored.
    Store().DeleteKey(PlayerPrefsUtils::soundSettingsStorageKey);
    EXPECT_TRUE(prefs.ShouldPlaySounds());

    // The texts "00" and " 0" would be zero if they were parsed as numbers. They leave the switch
    // on because the stored text is compared as it stands.
    for (const char* text : {"", "1", "00", " 0", "off", "false"}) {
        SCOPED_TRACE(std::string("stored \"") + text + "\"");
        Store().SetString(PlayerPrefsUtils::sortingSettingsStorageKey, text);
        EXPECT_TRUE(prefs.ShouldSort());
    }
    Store().SetString(PlayerPrefsUtils::sortingSettingsStorageKey, "0");
    EXPECT_FALSE(prefs.ShouldSort());
    // An integer 0 is not the text "0": the text default applies.
    Store().SetInt(PlayerPrefsUtils::sortingSettingsStorageKey, 0);
    EXPECT_TRUE(prefs.ShouldSort());
}

// The four-colour deck is a choice: only an explicit "1" turns it on.
TEST_F(PlayerPrefsUtilsTest, FourColoursAreOnOnlyForExactlyOne) {
    // The mirror image of the sorting switch: here "01" and " 1" are not enough, and anything
    // unexpected leaves the deck at two colours.
    for (const char* text : {"", "0", "01", " 1", "on", "true"}) {
        SCOPED_TRACE(std::string("stored \"") + text + "\"");
        Store().SetString(PlayerPrefsUtils::fourColourDeckStorageKey, text);
        EXPECT_FALSE(prefs.UsesFourColourDeck());
    }
    Store().SetString(PlayerPrefsUtils::fourColourDeckStorageKey, "1");
    EXPECT_TRUE(prefs.UsesFourColourDeck());
    // An integer 1 is not the text "1", so the entry counts as absent and the deck is off.
    Store().SetInt(PlayerPrefsUtils::fourColourDeckStorageKey, 1);
    EXPECT_FALSE(prefs.UsesFourColourDeck());
}

// The settings read at every text, card and sound are kept between reads: each change of the
// store, of any kind and on any thread, must show at the next read, and preferences over another
// store keep that store's.
TEST_F(PlayerPrefsUtilsTest, SettingsKeptBetweenReadsFollowEveryChangeOfTheStore) {
    // Asks anew at each call, so that each check below goes through whatever is kept between
    // reads.
    const auto language = [this] { return prefs.GetLanguage(); };
    prefs.SetLanguage(Language::english);
    EXPECT_EQ(language(), Language::english);
    // The first argument holds entries to set and the second keys to remove. The change bypasses
    // SetLanguage, so refreshing the kept value in the setters alone would not be enough.
    Store().UpdateEntries({}, {PlayerPrefsUtils::languageStorageKey});
    EXPECT_EQ(language(), Language::serbian);
    Store().UpdateEntries({{PlayerPrefsUtils::languageStorageKey, std::string("english")}}, {});
    EXPECT_EQ(language(), Language::english);
    Store().DeleteAll();
    EXPECT_EQ(language(), Language::serbian);

    prefs.SetFourColourDeck(true);
    EXPECT_TRUE(prefs.UsesFourColourDeck());
    engine::PrefsStore otherStore;
    // The two stores are made to differ in both switches: this one has sound off and two colours,
    // the fixture's has sound on and four. Reading them in turn shows up a kept copy that is not
    // tied to its store.
    otherStore.SetString(PlayerPrefsUtils::soundSettingsStorageKey, "0");
    const PlayerPrefsUtils other(otherStore);
    EXPECT_TRUE(prefs.ShouldPlaySounds());
    EXPECT_FALSE(other.UsesFourColourDeck());
    EXPECT_FALSE(other.ShouldPlaySounds());
    EXPECT_TRUE(prefs.UsesFourColourDeck()) << "each keeps its own store's";
    // Turns the sound off first, so that the reader thread below starts from a value that differs
    // from the default.
    prefs.SetSoundSettings(false);

    // Another thread keeps its own copy: it sees this thread's write too.
    bool before = true;
    // Both flags start as the opposite of what is expected at the end, so a reader that never
    // stored its results would fail the test.
    bool after = false;
    // The two latches fix the order: first read, then write, then second read. Without the first
    // one the write could come before the reader has kept anything, and without the second the
    // reader could look again too early.
    std::latch read(1);
    std::latch written(1);
    std::thread reader([&] {
        before = prefs.ShouldPlaySounds();
        read.count_down();
        written.wait();
        after = prefs.ShouldPlaySounds();
    });
    read.wait();
    prefs.SetSoundSettings(true);
    written.count_down();
    // The flags are plain bools, so they may only be looked at after the join, which makes the
    // reader's writes visible here.
    reader.join();
    EXPECT_FALSE(before);
    EXPECT_TRUE(after);
}

TEST_F(PlayerPrefsUtilsTest, EnumNamesParseCaseSensitivelyElseTheFirstValue) {
    // Names must match exactly: "English" and "ENGLISH" give serbian like any unknown text, and so
    // does "1", since the number of an enum value is not a name.
    const struct {
        const char* stored;
        Language expected;
    } languages[] = {{"english", Language::english}, {"serbian", Language::serbian},
                     {"English", Language::serbian}, {"ENGLISH", Language::serbian},
                     {"xyz", Language::serbian},     {"1", Language::serbian},
                     {"", Language::serbian}};
    for (const auto& c : languages) {
        SCOPED_TRACE(c.stored);
        Store().SetString(PlayerPrefsUtils::languageStorageKey, c.stored);
        EXPECT_EQ(prefs.GetLanguage(), c.expected);
    }
    const struct {
        const char* stored;
        GameType expected;
    } types[] = {{"reverse", GameType::reverse},
                 {"Reverse", GameType::regular},
                 {"regular", GameType::regular},
                 {"1", GameType::regular}};
    for (const auto& c : types) {
        SCOPED_TRACE(c.stored);
        Store().SetString(PlayerPrefsUtils::gameTypeStorageKey, c.stored);
        EXPECT_EQ(prefs.GetGameType(), c.expected);
    }
    // The enum's number stored as an integer is not a name.
    Store().SetInt(PlayerPrefsUtils::gameTypeStorageKey, 1);
    EXPECT_EQ(prefs.GetGameType(), GameType::regular);
    // An unreadable strength gives normal, the fresh-install value, for a wrong case ("Strong") as
    // well as for an unknown word ("hard").
    const struct {
        const char* stored;
        OpponentStrength expected;
    } strengths[] = {{"strong", OpponentStrength::strong},
                     {"gentle", OpponentStrength::gentle},
                     {"Strong", OpponentStrength::normal},
                     {"hard", OpponentStrength::normal},
                     {"1", OpponentStrength::normal}};
    for (const auto& c : strengths) {
        SCOPED_TRACE(c.stored);
        Store().SetString(PlayerPrefsUtils::opponentStrengthStorageKey, c.stored);
        EXPECT_EQ(prefs.GetOpponentStrength(), c.expected);
    }
}

// Goes to the values that are not the defaults first, so that a getter ignoring the store fails.
// Going back then shows that a stored value can be replaced.
TEST_F(PlayerPrefsUtilsTest, EnumSettingsRoundTrip) {
    prefs.SetGameType(GameType::reverse);
    prefs.SetLanguage(Language::english);
    EXPECT_EQ(prefs.GetGameType(), GameType::reverse);
    EXPECT_EQ(prefs.GetLanguage(), Language::english);
    prefs.SetGameType(GameType::regular);
    prefs.SetLanguage(Language::serbian);
    EXPECT_EQ(prefs.GetGameType(), GameType::regular);
    EXPECT_EQ(prefs.GetLanguage(), Language::serbian);
}

// The counts differ, 2 and 1, so two counters sharing one entry would be noticed.
TEST_F(PlayerPrefsUtilsTest, GameCountersCountUp) {
    prefs.IncrementGamesPlayedCount();
    prefs.IncrementGamesPlayedCount();
    prefs.IncrementGamesFinishedCount();
    EXPECT_EQ(prefs.GetGamesPlayedCount(), 2);
    EXPECT_EQ(prefs.GetGamesFinishedCount(), 1);
}

// A count the file holds at the ends of its range: read as at least 0, and stopping at the
// largest instead of wrapping.
TEST_F(PlayerPrefsUtilsTest, GameCountersStayWithinTheirRange) {
    // The increment works on the count as it is read, not as it is stored: the smallest int reads
    // as 0 and becomes 1. One below the largest int is the last value that can still grow; at the
    // largest the count stays where it is.
    const struct {
        int stored;
        int read;
        int afterIncrement;
    } cases[] = {
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max() - 1,
         std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), 0, 1},
        {-1, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // Member function pointers let both counters run through the same rows, each with its own
        // key.
        const struct {
            const std::string& key;
            int (PlayerPrefsUtils::*read)() const;
            void (PlayerPrefsUtils::*increment)();
        } counters[] = {
            {PlayerPrefsUtils::gamesPlayedStorageKey, &PlayerPrefsUtils::GetGamesPlayedCount,
             &PlayerPrefsUtils::IncrementGamesPlayedCount},
            {PlayerPrefsUtils::gamesFinishedStorageKey, &PlayerPrefsUtils::GetGamesFinishedCount,
             &PlayerPrefsUtils::IncrementGamesFinishedCount}};
        for (const auto& counter : counters) {
            Store().SetInt(counter.key, c.stored);
            // The read comes before the increment so that the repair of a bad value is seen on its
            // own, without relying on a write.
            EXPECT_EQ((prefs.*counter.read)(), c.read) << counter.key;
            (prefs.*counter.increment)();
            EXPECT_EQ((prefs.*counter.read)(), c.afterIncrement) << counter.key;
        }
    }
}

TEST_F(PlayerPrefsUtilsTest, NoAdsCounter) {
    // These lambdas capture nothing, so they convert to the plain function pointer in the table;
    // that is why they take the preferences as a parameter.
    const auto Decrement = [](PlayerPrefsUtils& p) { p.DecrementNoAdsCounter(); };
    const auto Reward = [](PlayerPrefsUtils& p) { p.SetNoAdsReward(); };
    const auto Nothing = [](PlayerPrefsUtils&) {};
    // A reward sets the counter to 2 and does not add to it, whether it stood at 0, 1 or 5.
    // Counting down starts from the value brought into the range 0 to 2: the largest int is taken
    // as 2 and becomes 1, and the smallest is taken as 0 and stays there.
    const struct {
        int before;
        void (*change)(PlayerPrefsUtils&);
        int after;
    } cases[] = {
        {0, Decrement, 0},
        {2, Decrement, 1},
        {1, Decrement, 0},
        {1, Reward, 2},
        {0, Reward, 2},
        {5, Reward, 2},
        // Values this version never stores read within the reward's range, and counting
        // them down never wraps.
        {-1, Nothing, 0},
        {5, Nothing, 2},
        {std::numeric_limits<int>::min(), Decrement, 0},
        {std::numeric_limits<int>::max(), Decrement, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.before));
        Store().SetInt(PlayerPrefsUtils::noAdsCounterStorageKey, c.before);
        c.change(prefs);
        EXPECT_EQ(prefs.GetNoAdsCounter(), c.after);
        // The yes-or-no answer must agree with the counter in each row, including the rows with
        // stored values out of range.
        EXPECT_EQ(prefs.HasNoAdsReward(), c.after > 0);
    }
}

// A reward won during a game covers that game and the next one.
TEST_F(PlayerPrefsUtilsTest, RewardCoversTheCurrentAndTheNextGame) {
    // The counter runs 2, 1, 0 through this test, and the reward holds as long as it is above 0.
    prefs.SetNoAdsReward();
    EXPECT_TRUE(prefs.HasNoAdsReward());
    prefs.DecrementNoAdsCounter();  // the next game starts
    EXPECT_TRUE(prefs.HasNoAdsReward());
    prefs.DecrementNoAdsCounter();  // and the one after
    EXPECT_FALSE(prefs.HasNoAdsReward());
}

TEST_F(PlayerPrefsUtilsTest, OnlineIdentifiersRoundTrip) {
    mpPrefs.SetGameID("game-7");
    mpPrefs.SetPlayerID("0");
    EXPECT_EQ(mpPrefs.GetGameID(), "game-7");
    EXPECT_EQ(mpPrefs.GetPlayerID(), "0");
    // An id is cleared by storing an empty text, which reads the same as one that was never set.
    mpPrefs.SetGameID("");
    EXPECT_EQ(mpPrefs.GetGameID(), "");
}

// regex_match has to cover the whole text, so the form is exactly 16 characters: a "p" and 15
// ASCII letters or digits.
bool IsDevicePlayerIdForm(const std::string& id) {
    return std::regex_match(id, std::regex("p[A-Za-z0-9]{15}"));
}

TEST_F(PlayerPrefsUtilsTest, TheDevicePlayerIdIsMadeOnFirstUseAndKept) {
    // Neither the construction of the preferences nor anything in the fixture makes an id; the
    // first call below does.
    EXPECT_FALSE(Store().HasKey(MPPrefs::devicePlayerIdKey));
    const std::string id = mpPrefs.GetDevicePlayerId();
    EXPECT_TRUE(IsDevicePlayerIdForm(id)) << id;
    // The id must already be in the store when the call returns, as a later start of the app has
    // nothing else to find it by.
    EXPECT_EQ(Store().GetString(MPPrefs::devicePlayerIdKey, ""), id);
    EXPECT_EQ(mpPrefs.GetDevicePlayerId(), id);

    // Another installation (a fresh store) makes an id of its own.
    engine::PrefsStore otherStore;
    // The other store holds no id, so one must be made for it; an id kept per process instead of
    // per store would come out equal here.
    EXPECT_NE(MPPrefs(otherStore).GetDevicePlayerId(), id);
}

// A stored id that could break the moves string or a tree key is never handed out.
TEST_F(PlayerPrefsUtilsTest, AStoredIdOfAnotherFormIsReplaced) {
    // The first entries have a wrong length, the third being 17 characters, or a wrong first
    // letter. The others have the right length of 16 and a single separator or space in the
    // middle, so a check of length and prefix alone would let them through.
    for (const std::string stored :
         {"", "p", "pAbCdEfGhIjKlMnO1", "qAbCdEfGhIjKlMnO", "pAbCdEfGh:jKlMnO", "pAbCdEfGh;jKlMnO",
          "pAbCdEfGh>jKlMnO", "pAbCdEfGh,jKlMnO", "pAbCdEfGh.jKlMnO", "pAbCdEfGh jKlMnO"}) {
        Store().SetString(MPPrefs::devicePlayerIdKey, stored);
        const std::string id = mpPrefs.GetDevicePlayerId();
        EXPECT_TRUE(IsDevicePlayerIdForm(id)) << "\"" << stored << "\" gave " << id;
        // The replacement takes the place of the bad id in the store. Otherwise each call would
        // hand out a different one.
        EXPECT_EQ(Store().GetString(MPPrefs::devicePlayerIdKey, ""), id);
    }
    // The counterpart to the loop: a stored id of the right form is handed out unchanged.
    Store().SetString(MPPrefs::devicePlayerIdKey, "pAbCdEfGhIjKlMnO");
    EXPECT_EQ(mpPrefs.GetDevicePlayerId(), "pAbCdEfGhIjKlMnO");
}

// The matchmaking callbacks ask from the database's thread while the screen asks on the main one.
TEST_F(PlayerPrefsUtilsTest, FirstCallsOnSeveralThreadsAtOnceMakeOneId) {
    constexpr int kThreads = 8;
    // Holds the threads until the eighth has arrived, so that the first calls overlap. Without it
    // an early thread could store its id before the others have started, and the race would not be
    // tested.
    std::latch start(kThreads);
    // Sized before the threads start. Each thread writes an element of its own and the vector
    // never grows, so no lock is needed.
    std::vector<std::string> ids(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value because the loop changes it while the threads run; the
        // rest is shared by reference and outlives them through the joins below.
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            ids[static_cast<std::size_t>(i)] = mpPrefs.GetDevicePlayerId();
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 1U);
    // The id the threads agreed on must also be the one that later calls return, not just one they
    // shared by luck of timing.
    EXPECT_EQ(ids.front(), mpPrefs.GetDevicePlayerId());
}

// The settings outlive the process: a store reopened on the same file reads them back.
TEST(PlayerPrefsPersistenceTest, SettingsSurviveARestart) {
    // Declared first and so removed last, after the stores that use the file in it.
    testing::TempFolder folder;
    const auto file = folder.Path() / "prefs.json";
    std::string deviceId;
    {
        // The inner scope ends the life of this store and its preferences before the file is
        // opened again, as the end of the process would.
        engine::PrefsStore store(file);
        PlayerPrefsUtils prefs(store);
        MPPrefs mpPrefs(store);
        // Each value written here differs from the fresh-install default, so a file that was lost
        // or not read cannot pass for a restored one.
        prefs.SetLanguage(Language::english);
        prefs.SetSoundSettings(false);
        prefs.SetFourColourDeck(true);
        prefs.IncrementGamesPlayedCount();
        prefs.SetNoAdsReward();
        mpPrefs.SetPlayerID("1");
        // Made during the first run and compared after the reopen, where a newly made id would
        // differ.
        deviceId = mpPrefs.GetDevicePlayerId();
    }
    engine::PrefsStore store(file);
    const PlayerPrefsUtils prefs(store);
    MPPrefs mpPrefs(store);
    EXPECT_EQ(prefs.GetLanguage(), Language::english);
    EXPECT_FALSE(prefs.ShouldPlaySounds());
    EXPECT_TRUE(prefs.UsesFourColourDeck());
    EXPECT_EQ(prefs.GetGamesPlayedCount(), 1);
    EXPECT_EQ(prefs.GetNoAdsCounter(), 2);
    EXPECT_EQ(mpPrefs.GetPlayerID(), "1");
    EXPECT_EQ(mpPrefs.GetDevicePlayerId(), deviceId);
}

}  // namespace
}  // namespace vorlin
