// Starting games and single games, the deal cycle and the hand-over of the turn.
#include "game/game_vc.h"
#include "game/move_descriptions.h"
#include "model/card_arrays.h"
#include "rules/deck.h"
#include "rules/delays.h"
#include "rules/game_params.h"
#include "rules/scoring.h"
#include "settings/player_prefs_utils.h"
#include "shell/sounds.h"
#include "shell/utils.h"
#include "stats/fb_database_manager.h"
#include "stats/firebase_storage_type.h"
#include "text/translations.h"

namespace vorlin {

namespace {
constexpr int kCardsPerPacket = GameParams::numberOfCardsPerPlayer / 2;

std::optional<Position> PositionOf(const Player* player) {
    return player != nullptr ? std::optional(player->position) : std::nullopt;
}
}  // namespace

void GameVC::InitNewVorlinGame() {
    PlayerPrefsUtils::DecrementNoAdsCounter();
    PlayerPrefsUtils::IncrementGamesPlayedCount();
    const GameType type = PlayerPrefsUtils::GetGameType();
    if (type == GameType::reverse) {
        FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::GAMES_STARTED_REVERSE);
    }
    if (type == GameType::regular) {
        FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::GAMES_STARTED_REGULAR);
    }
    if (!Utils::HasInternetConnection()) {
        FBDatabaseManager::IncrementFirebaseValue(FirebaseStorageType::GAMES_STARTED_NOINTERNET);
    }
    ResetGame(GamePhase::entire);
    InitNewSingleGame();
}

void GameVC::ResetGame(GamePhase phase) {
    isChoosingCardEnabled = false;
    SetDeckVisibility(false);
    moves.clear();
    tableCards.clear();
    lastTakenBy = nullptr;
    opponentChosenCardIndex.reset();

    if (phase == GamePhase::single) {
        players->playerWithMoreCardsTakenPosition.reset();
        players->ResetCards();
        SetNextPlayerOnGameTurn();
    } else {
        // The first player keeps alternating into the new game: carry the seat over to the new
        // players.
        const std::optional<Position> gameTurn = PositionOf(playerOnGameTurn);
        playerOnMoveTurn = nullptr;
        players = std::make_unique<Players>();
        playerOnGameTurn = gameTurn ? &players->At(*gameTurn) : nullptr;
        players->bottom.name = Translations::Get(TranslationKey::me);
        players->top.name = Player::GetRandomOpponentName(PlayerPrefsUtils::GetLanguage(), *random);
        SetPlayerName(*TPNameGO, players->top.name);
        SetPlayerName(*BPNameGO, players->bottom.name);
        SetPlayerOnMove(nullptr);
    }

    ResetActivePlayerName();
    UpdatePointsUI();
    SetTakenCardsVisibility(false, *TPTakenGO);
    SetTakenCardsVisibility(false, *BPTakenGO);
    ResetElement(*TPCardsGO);
    ResetElement(*TableCardsGO);
    ResetElement(*BPCardsGO);
    ReloadTopPlayerNotches();
    ReloadBottomPlayerNotches();
}

void GameVC::SetNextPlayerOnGameTurn() {
    playerOnGameTurn = &GetNextPlayerOnGameTurn(*players, playerOnGameTurn,
                                                PlayerPrefsUtils::GetGamesPlayedCount());
}

engine::Task GameVC::InitNewSingleGame() {
    ResetGame(GamePhase::single);
    co_await WaitFor(Delays::shuffleDelay);
    UpdateDescriptionLabel(GetShufflingMessage(playerOnGameTurn, *players));
    AnimateDeckShuffle();
    co_await WaitFor(Delays::shuffleDuration);
    currentDealing = 0;
    deck = GetNewDeck(*random);
    DealCards();
}

engine::Task GameVC::DealCards() {
    isDealingCards = true;
    currentDealing = 1;
    UpdateDescriptionLabel(GetLastCardInDeckMessage(deck));
    DealInitialTableCards();
    co_await WaitFor(Delays::animatingDealing);
    DealPlayerCards(true);
    // Runs alongside the player dealing: the table is drawn in place once its flights land.
    co_await WaitFor(Delays::tableCardDealing * GameParams::numberOfInitialTableCards - 1);
    ReloadTableCardsElement();
    ResetElement(*TableDealingPHGO);
}

void GameVC::DealInitialTableCards() {
    if (deck.empty()) return;
    tableCards.clear();
    for (const Card& card : GetCardsFromDeck(GameParams::numberOfInitialTableCards)) {
        tableCards.emplace_back(card, false);
    }
    for (int index = 0; index < GameParams::numberOfInitialTableCards; ++index) {
        AddAnimationCardGO(std::nullopt, index);
    }
    AnimateCardsForDealing(std::nullopt, true);
}

engine::Task GameVC::DealPlayerCards(bool initial) {
    isDealingCards = true;
    if (!initial) ++currentDealing;
    Player& first = initial ? (playerOnGameTurn != nullptr ? *playerOnGameTurn : players->bottom)
                            : GetNextPlayerOnTurn(*players, PositionOf(playerOnMoveTurn));
    Player& second = GetNextPlayerOnTurn(*players, first.position);
    // Seats, not players, are kept across the waits.
    const Position firstSeat = first.position;
    const Position secondSeat = second.position;

    for (Player* receiver : {&first, &second, &first, &second}) {
        receiver->DealCards(GetCardsFromDeck(kCardsPerPacket));
    }
    AddAnimationCardsObjectsToDeck(GameParams::numberOfCardsPerPlayer, Position::bottom);
    AddAnimationCardsObjectsToDeck(GameParams::numberOfCardsPerPlayer, Position::top);

    co_await WaitFor(Delays::dealingPlayerCards);
    AnimateCardsForDealing(firstSeat, false);
    co_await WaitFor(Delays::dealingPlayerCards);
    AnimateCardsForDealing(secondSeat, false);
    co_await WaitFor(Delays::dealingPlayerCards);
    AnimateCardsForDealing(firstSeat, true);
    co_await WaitFor(Delays::dealingPlayerCards);
    AnimateCardsForDealing(secondSeat, true);

    if (deck.empty()) SetDeckVisibility(false);
    co_await WaitFor(Delays::animatingDealing);
    if (PlayerPrefsUtils::ShouldSort()) {
        AnimateSortingPlayerCards();
        co_await WaitFor(Delays::sortingCards);
    }
    SetCardsForGO(players->top.cards, *TPCardsGO);
    SetCardsForGO(players->bottom.cards, *BPCardsGO);
    ResetElement(*TPDealingPHGO);
    ResetElement(*BPDealingPHGO);
    SetPlayerOnMove(&players->At(firstSeat));
    isDealingCards = false;
}

engine::Task GameVC::OnAllHandCardsUsed() {
    isChoosingCardEnabled = false;
    ResetActivePlayerName();
    if (!deck.empty()) {
        DealPlayerCards(false);
        co_return;
    }

    // Nobody took in this deck: the cards left go to the last mover, so every deck counts.
    Player& fallback = playerOnMoveTurn != nullptr ? *playerOnMoveTurn : players->bottom;
    const bool cardsWereLeft = GiveRemainingTableCards(tableCards, lastTakenBy, fallback);
    ReloadTableCardsElement();
    HandlePoints();
    UpdateDescriptionLabel(GetEndOfDeckSummary(cardsWereLeft, lastTakenBy, *players));
    const bool hasWinner = HasWinner(*players);
    co_await WaitFor(Delays::lastMoveDescription);
    UpdateDescriptionLabel("");
    ShowEndPopup(hasWinner);
}

void GameVC::HandlePoints() {
    Sounds::PlaySound(Sounds::pointsAudio);
    CountSingleGame(*players, PlayerPrefsUtils::GetGameType());
    UpdatePointsUI();
}

void GameVC::SetPlayerOnMove(Player* player) {
    playerOnMoveTurn = player;
    UpdateDescriptionLabel("");
    UpdateActivePlayerName();
    if (player == nullptr) return;
    if (player == &players->top) {
        UpdateDescriptionLabel(GetTopPlayerOnMoveMessage(moves, deck, *players));
        PlayComputerMove();
    } else {
        UpdateDescriptionLabel(GetUserOnMoveMessage(moves, deck, *players));
        isChoosingCardEnabled = true;
    }
}

void GameVC::SetNextPlayerOnMoveTurn() {
    SetPlayerOnMove(&GetNextPlayerOnTurn(*players, PositionOf(playerOnMoveTurn)));
}

bool GameVC::AreHandCardsUsed() const {
    constexpr std::size_t movesPerDealing = GameParams::numberOfCardsPerPlayer * 2;
    return moves.size() % movesPerDealing == 0;
}

Cards GameVC::GetCardsFromDeck(int count) {
    return vorlin::GetCardsFromDeck(deck, count);
}

Cards GameVC::GetMappedTableCards() const {
    return vorlin::GetMappedTableCards(tableCards);
}

}  // namespace vorlin
