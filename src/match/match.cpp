#include "match/match.h"

#include <algorithm>

#include "model/card_arrays.h"
#include "rules/deck.h"
#include "rules/game_params.h"
#include "rules/reverse_rules.h"
#include "rules/taking_rules.h"

namespace vorlin {

namespace {
constexpr int kCardsPerPacket = GameParams::numberOfCardsPerPlayer / 2;
constexpr std::size_t kMovesPerDealing = GameParams::numberOfCardsPerPlayer * 2;

void RemoveEqualCards(Cards& cards, const Card& card) {
    std::erase_if(cards, [&](const Card& other) { return other.EqualTo(card); });
}

TableCard* FindOnTable(TableCards& table, const Card& card) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const TableCard& t) { return t.card.EqualTo(card); });
    return found != table.end() ? &*found : nullptr;
}
}  // namespace

Cards UserPlay::Take() const {
    Cards all = selection;
    all.insert(all.end(), completion.begin(), completion.end());
    return all;
}

void Match::StartGame(GameType gameVariant, std::string userName, std::string opponentName) {
    variant = gameVariant;
    players = Players();
    players.bottom.name = std::move(userName);
    players.top.name = std::move(opponentName);
    moves.clear();
    tableCards.clear();
    lastTakenBy.reset();
    playerOnMoveTurn.reset();
    keepsRecord = true;
    earlierDecks.clear();
    shuffledDeck.clear();
}

void Match::StartSingleGame(int gamesPlayedCount) {
    if (!shuffledDeck.empty()) earlierDecks.push_back({std::move(shuffledDeck), std::move(moves)});
    shuffledDeck.clear();
    moves.clear();
    tableCards.clear();
    lastTakenBy.reset();
    players.playerWithMoreCardsTakenPosition.reset();
    players.ResetCards();
    playerOnGameTurn = GetNextPlayerOnGameTurn(playerOnGameTurn, gamesPlayedCount);
}

void Match::UseDeck(Cards shuffled) {
    currentDealing = 0;
    shuffledDeck = shuffled;
    deck = std::move(shuffled);
}

Cards Match::DealTableCards() {
    currentDealing = 1;
    if (deck.empty()) return {};
    const Cards dealt = GetCardsFromDeck(deck, GameParams::numberOfInitialTableCards);
    tableCards.clear();
    for (const Card& card : dealt) tableCards.emplace_back(card, false);
    return dealt;
}

Dealing Match::DealPlayerCards(bool initial) {
    if (!initial) ++currentDealing;
    Dealing dealing;
    dealing.first = initial ? playerOnGameTurn.value_or(Position::bottom)
                            : GetNextPositionOnTurn(playerOnMoveTurn);
    dealing.second = GetNextPositionOnTurn(dealing.first);
    for (Position receiver : {dealing.first, dealing.second, dealing.first, dealing.second}) {
        At(receiver).DealCards(GetCardsFromDeck(deck, kCardsPerPacket));
    }
    return dealing;
}

bool Match::AreHandCardsUsed() const {
    return moves.size() % kMovesPerDealing == 0;
}

void Match::SetPlayerOnMove(std::optional<Position> seat) {
    playerOnMoveTurn = seat;
}

Position Match::NextPlayerOnTurn() const {
    return GetNextPositionOnTurn(playerOnMoveTurn);
}

void Match::SelectTableCards(const Cards& cards) {
    for (const Card& card : cards) {
        if (TableCard* found = FindOnTable(tableCards, card)) found->isSelected = true;
    }
}

void Match::ToggleTableCardSelection(const Card& card) {
    if (TableCard* found = FindOnTable(tableCards, card)) found->isSelected = !found->isSelected;
}

UserPlay Match::JudgeUserCard(const Card& card) const {
    UserPlay play;
    if (Rules().completesTakes) {
        const std::optional<ReverseTake> take = ComposeReverseTake(card, tableCards);
        if (!take) {
            play.selection = GetSelectedTableCards(tableCards);
            play.kind = UserPlay::Kind::refused;
            return play;
        }
        play.selection = take->selection;
        play.completion = take->completion;
        play.kind = take->All().empty() ? UserPlay::Kind::discard : UserPlay::Kind::take;
        return play;
    }
    play.selection = GetSelectedTableCards(tableCards);
    // Declining to take is always allowed, even when the card could take.
    if (play.selection.empty()) {
        play.kind = UserPlay::Kind::discard;
    } else if (IsSelectedCardAllowedForRegularTaking(card, play.selection)) {
        play.kind = UserPlay::Kind::take;
    } else {
        play.kind = UserPlay::Kind::refused;
    }
    return play;
}

PlayedCard Match::Discard(Position seat, Card card) {
    RemoveEqualCards(At(seat).cards, card);
    tableCards.emplace_back(card, false);
    return {Move(seat, card, std::nullopt), {}};
}

std::optional<PlayedCard> Match::Take(Card card, const Cards& cardsToTake) {
    if (!playerOnMoveTurn) return std::nullopt;
    const Position seat = *playerOnMoveTurn;
    Player& mover = At(seat);
    lastTakenBy = seat;
    RemoveEqualCards(mover.cards, card);
    for (const Card& taken : cardsToTake) {
        mover.cardsTaken.push_back(taken);
        std::erase_if(tableCards, [&](const TableCard& t) { return t.card.EqualTo(taken); });
    }
    mover.cardsTaken.push_back(card);
    const NotchTestResult notch = ApplyNotchTest(mover, tableCards.empty(), variant);
    return PlayedCard{Move(seat, card, cardsToTake), notch};
}

void Match::RecordMove(const Move& move) {
    moves.push_back(move);
}

DeckCount Match::CountSingleGame() {
    DeckCount count;
    // Nobody took in this deck: the cards left go to the last mover, so every deck counts.
    Player& fallback = At(playerOnMoveTurn.value_or(Position::bottom));
    count.cardsWereLeftOnTable =
        GiveRemainingTableCards(tableCards, lastTakenBy ? &At(*lastTakenBy) : nullptr, fallback);
    vorlin::CountSingleGame(players, variant);
    count.hasWinner = HasWinner(players);
    return count;
}

bool Match::UserHasLost() const {
    return vorlin::UserHasLost(players, variant);
}

Cards Match::GetMappedTableCards() const {
    return vorlin::GetMappedTableCards(tableCards);
}

}  // namespace vorlin
