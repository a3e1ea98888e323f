#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/advertising.h"
#include "ai/chosen_move.h"
#include "engine/screen/controller.h"
#include "engine/screen/screen.h"
#include "engine/tasks/async.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/mailbox.h"
#include "engine/tasks/task.h"
#include "game/game_phase.h"
#include "game/match_statistics.h"
#include "game/status_line.h"
#include "game/take_hint.h"
#include "match/match.h"
#include "multiplayer/online_seat.h"
#include "rules/opponent_strength.h"
#include "rules/random_source.h"
#include "saves/saved_game.h"
#include "shell/app_services.h"
#include "shell/sounds.h"
#include "stats/fb_database_manager.h"
#include "text/translations.h"
#include "view/board_view.h"
#include "view/card_animations.h"
#include "view/end_popup_view.h"
#include "view/match_view.h"

namespace engine {
class Element;
class Screen;
}  // namespace engine

namespace vorlin {

// The game screen's controller: owns the match for as long as the screen lives, runs it at the
// game's pace and shows it. One single game is one flow (match_flow.cpp): shuffle, deal, turns,
// dealing after dealing, and the count at the end of the deck; the user's and the computer's
// turns are parts of it. The match itself is a value the flow applies the rules to; what the
// rules report drives the board, the status line, the sounds and the statistics.
class GameVC : public engine::Controller {
  public:
    GameVC(engine::Screen& screen, AppServices& services);
    ~GameVC() override;

    // --- screen events ---
    void OnStarted() override;
    void OnUpdate() override;

    // --- the match ---
    const Match& GetMatch() const { return match_; }
    // A whole new game of the variant stored now, fixed for the whole game.
    void InitNewVorlinGame();
    // The next single game: a flow of its own, from the shuffle to the end popup.
    engine::Task InitNewSingleGame();
    // Replaces the match under the running flow and redraws the board: tests and tools set up a
    // position so.
    void ReplaceMatch(Match match);
    // Ends the running flow and plays on from the match: its player on move moves next.
    void PlayFrom(Match match);
    // Takes over a saved game with the strength and pace it was started with, and goes on
    // where it was saved: the turn of the player on move, the next dealing, or the next deck.
    void ContinueGame(SavedGame saved);
    // The flow's flags: the user may touch cards; a dealing is under way.
    bool IsChoosingCardEnabled() const { return isChoosingCardEnabled; }
    bool IsDealingCards() const { return isDealingCards; }
    // How well the computer plays in this game: read from the preferences when the game starts.
    OpponentStrength GetOpponentStrength() const { return strength_; }
    // The card of the computer's hand shown face up while it shows its take.
    std::optional<int> OpponentChosenCardIndex() const { return opponentChosenCardIndex; }

    // --- the user's touches on cards ---
    void OnTableCardClicked(const Card& card);
    void OnPlayerCardClicked(const Card& card);

    // --- leaving the game ---
    // The game in progress ends at once: none of its steps runs, and nothing of it is counted,
    // recorded or shown afterwards, although the board stays until the screen goes.
    void AbandonGame();
    // Leaves this screen for another; the match is abandoned first, and an advertising error
    // still waiting for its frame is reported before it would go with the screen.
    void LeaveScreenFor(const std::string& sceneName);
    // Shows the end popup for the counted match (the flow does this after the summary).
    void ShowEndPopup(bool hasWinner);

    Advertising& Ads() { return ads_; }
    const Sounds& GetSounds() const { return sounds_; }

    // --- the online game (online_play.cpp): the user at the bottom, the other device's player
    // in the top seat, which the OnlineSeat plays. ---
    bool IsOnlineGame() const { return onlineSeat_ != nullptr; }
    // The user's time is up: a random card of the hand is played for them.
    void OnMyMoveTimeUp();

    // Every random draw of the match (deck, opponent name, discard fallback); self-play
    // replaces it with a seeded engine.
    RandomEngine* random = &SharedRandomEngine();
    // Self-play seats a level the menu does not offer at the top (the first strong level, its
    // reference); unset, the preference's level plays.
    std::function<ChosenMove(const Match&, RandomEngine&)> chooseComputerMove;

    // The screen's cancellation source: cancelled when the screen is left or the game abandoned.
    engine::CancellationSource cancellationTokenSource;

    // --- the screen's panels and buttons, found by name when the scene loads ---
    engine::Element* MenuPanelGO;
    engine::Element* RestartButtonGO;
    engine::Element* HomeButtonGO;
    engine::Element* GameTypeButtonGO;
    engine::Element* RewardButtonGO;
    engine::Element* ExitPanelGO;
    engine::Element* ExitToHomeButtonGO;
    engine::Element* CloseAppButtonGO;
    engine::Element* CancelExitButtonGO;
    engine::Element* AlertPanelGO;
    engine::Element* ScrollableTextPanelGO;
    engine::Element* StatisticsPanelGO;
    engine::Element* MoveDescriptionTextGO;

  private:
    // --- the flow of a single game (match_flow.cpp) ---
    // What ResetGame clears: the board and the flow's flags; a single game also the match's
    // table and hands (a new game's match is started before).
    void ResetGame(GamePhase phase);
    std::string NewOpponentName() const;
    engine::Async<> ShuffleAndDeal();
    engine::Async<> DealCards();
    void DealInitialTableCards();
    engine::Task SoundTheTableCardsDealt(engine::StepContext flow);
    engine::Task DrawTableWhenItsFlightsLand();
    engine::Async<> DealPlayerCards(bool initial);
    engine::Async<> PlayDeck();
    engine::Task PlayOnFromTheMatch();
    engine::Async<> EndSingleGame();
    void SetPlayerOnMove(std::optional<Position> seat);
    void ResetActivePlayerName();
    // A new flow: the previous one, and every step it started, ends.
    void StartFlow();

    // Ends the running flow and puts the match in place, with nothing chosen or being dealt.
    void TakeOverMatch(Match match);

    // --- the saved game (game_saving.cpp) ---
    // Replaces the saved game with the match as it is now; an online game is not saved.
    void SaveGame(SavePoint point);
    void RemoveSavedGame();
    // Whether leaving now keeps a save the home screen offers to continue.
    bool HasSavedGame() const;
    engine::Task PlayOnFromTheSave(SavePoint point);

    // --- the online game's parts of the flow (online_play.cpp) ---
    // Makes the top seat the other device's player when the home screen paired this one.
    void SetUpOnlineGame();
    // Not online, or this device deals: its own shuffle is the single game's deck.
    bool ShufflesTheDeck() const;
    engine::Async<> WaitForTheDealersDeck();
    engine::Async<std::optional<Move>> PlayOnlineOpponentMove();
    // Shows the opponent's take (its card face up, the cards marked), then takes them.
    engine::Async<std::optional<Move>> TakeOnlineOpponentCards(Card opponentCard,
                                                               Cards opponentTaken);
    engine::Task WatchTheUsersTime(std::uint64_t turn);
    // The seat ended the online game: an alert, whose OK leads home. Nothing of the game goes on.
    void OnOnlineGameEnded(OnlineEnding ending);
    engine::WaitAwaitable WaitFor(int delay);
    engine::StepContext FlowContext();

    // --- turns (user_turn.cpp, computer_turn.cpp, card_moves.cpp) ---
    // The player on move plays one move; none when it has no card to play.
    engine::Async<std::optional<Move>> PlayTurn();
    engine::Async<std::optional<Move>> PlayUserMove();
    void OnUserMoveNotAllowed(const Card& selectedCard, const Cards& selectedTableCards);
    engine::Async<std::optional<Move>> PlayComputerMove();
    engine::Async<std::optional<Move>> DiscardComputerCardWithoutTaking(GameType gameType);
    // The strong or gentle computer's turn: the same pauses and showing as the normal one's.
    engine::Async<std::optional<Move>> PlayChosenComputerMove();
    Move PutCardOnTable(Card card, Position seat);
    engine::Async<std::optional<Move>> TakeCardsFromTable(Card card, Cards cardsToTake);
    void SelectTableCards(const Cards& cards);

    // --- the screen's actions (screen_actions.cpp) ---
    void SetActions();
    void SetLabels();
    void SetGameTypeUI(GameType type);
    void SetGameTypeButtonAction();
    void SetRestartButtonAction();
    void SetHomeButtonAction();
    void SetExitPanelActions();
    void SetDeckButtonAction();
    void SetMyTakenCardsAction();
    void SetOpponentTakenCardsAction();
    void CloseExitPanel();
    void CloseAllPopups();
    // Abandons the game and asks for an interstitial, after which a new game starts on a freshly
    // loaded screen.
    void StartNewGameAfterInterstitial();
    std::string GetDeckInfoMessage() const;

    engine::Screen& screen_;
    AppServices& services_;
    Match match_;
    OpponentStrength strength_ = OpponentStrength::normal;
    // The screen's sounds, made with it: the board, the popups and the menu play them.
    Sounds sounds_;
    BoardView board_;
    CardAnimations animations_;
    // What the flow's steps did, shown on the board: the only way the flow draws the match.
    MatchView view_;
    EndPopupView endPopup_;
    StatusLine statusLine_;
    TakeHint takeHint_{statusLine_, match_, services_.prefs, services_.texts};
    MatchStatistics statistics_{services_.fbDatabaseManager, services_.prefs,
                                services_.ownStatistics, services_.session};
    Advertising ads_;
    // The running flow's source, under the screen's: replaced by each new flow.
    std::unique_ptr<engine::CancellationSource> flow_;
    // Where the user's turn waits for the touch on a hand card.
    engine::Mailbox<Card> handCardTouches_;

    // --- the flow's flags ---
    bool isChoosingCardEnabled = false;
    bool isDealingCards = false;
    std::optional<int> opponentChosenCardIndex;
    // The pace of this game's delays and flights, read at its start.
    AnimationSpeed speed_ = AnimationSpeed::normal;

    // --- the user's time in an online game ---
    std::uint64_t userTurns_ = 0;    // counts the user's turns, for the time of one
    bool userTurnOpen_ = false;      // the user may still play the card of this turn
    bool gameStartCounted_ = false;  // the statistics heard of this game's start

    // The other device's player in the top seat; none against the computer. Last, so that it
    // goes first: it reads the match and waits on the screen's scheduler.
    std::unique_ptr<OnlineSeat> onlineSeat_;
};

}  // namespace vorlin
