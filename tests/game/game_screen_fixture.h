#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/headless/headless_driver.h"
#include "engine/platform/log.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/unsaved_writes.h"
#include "engine/screen/screen.h"
#include "engine/ui/element.h"
#include "game/game_vc.h"
#include "screens/screens.h"
#include "settings/player_prefs_utils.h"
#include "shell/app_services.h"
#include "stats/fb_database_manager.h"
#include "support/cards.h"
#include "support/match_position.h"

namespace engine {
// Failing expectations print a play as "Audio/move@8650 (0.25)".
inline void PrintTo(const PlayRecord& play, std::ostream* os) {
    *os << play.clip << "@" << play.timeMs.value_or(-1) << " (" << play.volume << ")";
}
}  // namespace engine

namespace vorlin::test {

inline Cards Join(Cards first, const Cards& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The game screen headless on a virtual clock, over a fresh in-memory preferences store, with
// the statistics recorded instead of sent.
class GameScreenTest : public ::testing::Test {
  protected:
    struct Record {
        std::string type;
        std::string value;  // empty for a counter increment

        friend bool operator==(const Record&, const Record&) = default;
    };

    // A position to play from: every card list replaces the one in the match.
    struct CardsInPlay {
        Cards userHand;
        Cards computerHand;
        Cards table;
    };

    explicit GameScreenTest(std::string assetsDir = VORLIN_ASSETS_DIR)
        : driver(std::move(assetsDir)) {}

    void SetUp() override {
        // A write lost by an earlier test would put its notice over this test's screen.
        engine::UnsavedWrites::Reset();
        previousLog_ = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        RecordStatistics();
        RegisterScreens(driver.GetApp(), *services_);
    }

    void TearDown() override { engine::Log::SetSink(previousLog_); }

    // Opens the game screen; its first game starts at once. The decks come from an engine with
    // this seed (the first deck is built 2350 ms after the screen opens).
    GameVC& OpenGame(std::uint64_t seed = 1) {
        random_ = RandomEngine(seed);
        driver.Load("GameScene");
        Game().random = &random_;
        return Game();
    }

    GameVC& Game() {
        auto* game = driver.GetApp().Current()->FindController<GameVC>();
        if (game == nullptr) throw std::logic_error("the game screen is not open");
        return *game;
    }

    // --- the app's services ---
    AppServices& Services() { return *services_; }
    PlayerPrefsUtils& Prefs() { return services_->prefs; }
    MPPrefs& MpPrefs() { return services_->mpPrefs; }
    engine::PrefsStore& Store() { return services_->store; }
    // New services over the preferences in the file (the saved game beside it; in memory
    // without one), with these settings; before any screen is opened.
    void UsePrefsFile(const std::filesystem::path& file = {}, AppSettings settings = {}) {
        // An open screen's controllers hold the services they were given.
        if (driver.GetApp().Current() != nullptr) throw std::logic_error("a screen is open");
        services_ = std::make_unique<AppServices>(std::move(settings), file);
        RecordStatistics();
        RegisterScreens(driver.GetApp(), *services_);
    }
    // The statistics go to records instead of the database.
    void RecordStatistics() {
        services_->fbDatabaseManager.SetSink(
            {[this](const std::string& type, const std::string& value) {
                 records.push_back({type, value});
             },
             [this](const std::string& type) {
                 records.push_back({type, ""});
             }});
    }

    // --- sounds ---
    std::vector<std::string> Sounds() { return driver.Audio().PlayedClips(); }
    // The times at which the clip ("Audio/move") was played, in order.
    std::vector<std::int64_t> TimesOf(const std::string& clip) {
        std::vector<std::int64_t> times;
        for (const engine::PlayRecord& play : driver.Audio().Plays()) {
            if (play.clip == clip) times.push_back(play.timeMs.value_or(-1));
        }
        return times;
    }
    // How many plays there were so far: a mark for SoundsFrom.
    std::size_t SoundCount() { return driver.Audio().PlayCount(); }
    // The clips played since the mark, in order.
    std::vector<std::string> SoundsFrom(std::size_t mark) {
        std::vector<std::string> clips;
        for (const engine::PlayRecord& play : driver.Audio().PlaysSince(mark)) {
            clips.push_back(play.clip);
        }
        return clips;
    }
    // The clips played at or after the time.
    std::vector<std::string> SoundsSince(std::int64_t fromMs) {
        std::vector<std::string> clips;
        for (const engine::PlayRecord& play : driver.Audio().Plays()) {
            if (play.timeMs.value_or(-1) >= fromMs) clips.push_back(play.clip);
        }
        return clips;
    }

    // --- reading the board ---
    std::string Status() { return driver.Text("MoveDescriptionText"); }
    bool AlertShown() { return driver.IsVisible("AlertPanel"); }
    std::string AlertTitle() { return driver.Text("AlertPanel/AlertPopup/Title"); }
    std::string AlertMessage() { return driver.Text("AlertPanel/AlertPopup/Message"); }
    // Which table cards on screen show their selection mark, in table order.
    std::vector<bool> TableMarks() {
        std::vector<bool> marks;
        engine::Element& table = driver.Require("TableCards");
        for (std::size_t i = 0; i < table.ChildCount(); ++i) {
            marks.push_back(table.Child(i).Require("Indicator").IsActiveInHierarchy());
        }
        return marks;
    }
    // The pictures of the opponent's hand on screen, in hand order.
    std::vector<std::string> ComputerHandPictures() {
        std::vector<std::string> pictures;
        engine::Element& hand = driver.Require("TPCards");
        for (std::size_t i = 0; i < hand.ChildCount(); ++i) {
            pictures.push_back(engine::HeadlessDriver::ImageOf(hand.Child(i)));
        }
        return pictures;
    }
    bool DeckShown() {
        return driver.IsVisible("Deck/ShufflingCards") && driver.IsVisible("Deck/DeckImage");
    }
    bool DeckHidden() {
        return !driver.IsVisible("Deck/ShufflingCards") && !driver.IsVisible("Deck/DeckImage");
    }
    std::vector<Record> RecordsOf(const std::string& type) {
        std::vector<Record> found;
        std::copy_if(records.begin(), records.end(), std::back_inserter(found),
                     [&](const Record& record) { return record.type == type; });
        return found;
    }

    // --- playing ---
    // Runs the match until the user may choose a card.
    void ReachUserTurn(std::int64_t maxMs = 20000) {
        ASSERT_TRUE(driver.AdvanceUntil([&] { return Game().IsChoosingCardEnabled(); }, maxMs))
            << "the user never got the turn";
    }

    // Changes the match's parts under the running flow and redraws the board, as a position is
    // set up.
    template <class Change>
    void EditMatch(Change change) {
        Game().ReplaceMatch(Edited(Game().GetMatch(), change));
    }

    // Replaces the hands and the table and redraws them; marks are cleared.
    void SetPosition(const CardsInPlay& position) {
        EditMatch([&](MatchParts& parts) { PutInPlay(parts, position); });
    }

    // Gives the turn to the computer on the position, as the end of a dealing would.
    void ComputerMovesOn(const CardsInPlay& position) {
        Game().PlayFrom(Edited(Game().GetMatch(), [&](MatchParts& parts) {
            PutInPlay(parts, position);
            parts.playerOnMoveTurn = Position::top;
        }));
    }

    bool TouchHandCard(const Card& card) {
        const Cards& hand = Game().GetMatch().GetPlayers().bottom.cards;
        const auto found = std::find(hand.begin(), hand.end(), card);
        if (found == hand.end()) throw std::logic_error("not in the user's hand");
        return driver.TouchChild("BPCards", static_cast<std::size_t>(found - hand.begin()));
    }

    bool TouchTableCard(const Card& card) {
        const TableCards& table = Game().GetMatch().GetTableCards();
        const auto found = std::find_if(table.begin(), table.end(),
                                        [&](const TableCard& t) { return t.card == card; });
        if (found == table.end()) throw std::logic_error("not on the table");
        return driver.TouchChild("TableCards", static_cast<std::size_t>(found - table.begin()));
    }

    // Plays the match with the user always putting the first hand card on the table, until
    // the condition holds; answers whether it did.
    bool PlayByDiscardingUntil(const std::function<bool()>& condition, int maxMoves = 60) {
        for (int move = 0; move <= maxMoves; ++move) {
            const bool ready = driver.AdvanceUntil(
                [&] { return condition() || Game().IsChoosingCardEnabled(); }, 30000);
            if (!ready) return false;
            if (condition()) return true;
            driver.TouchChild("BPCards", 0);
        }
        return false;
    }

  private:
    static void PutInPlay(MatchParts& parts, const CardsInPlay& position) {
        PlaceCards(parts, position.userHand, position.computerHand, position.table);
    }

    // Declared before the driver: the screen it runs holds a pointer to it.
    RandomEngine random_{1};
    engine::Log::Sink previousLog_;

  protected:
    // Before the driver: its screens' controllers keep a reference to them. In memory unless
    // UsePrefsFile replaced them.
    std::unique_ptr<AppServices> services_ = std::make_unique<AppServices>();
    engine::HeadlessDriver driver;
    std::vector<Record> records;
    std::vector<std::string> log;
};

}  // namespace vorlin::test
