/*
 * Keeps the position of a card match and moves cards between deck, table, hands and piles. A
 * single game goes through StartSingleGame, UseDeck, DealTableCards and DealPlayerCards; turns
 * then follow as SetPlayerOnMove, a Discard or Take, and RecordMove, with a new dealing when
 * AreHandCardsUsed says so, and CountSingleGame closes it. The seat on move links these steps: it
 * decides who takes, who starts a later dealing and who gets the leftovers if nobody took. A
 * finished deck joins the record only when the next single game starts.
 */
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
// With hands of six a dealing is 12 moves; four cards laid out first would leave 48, which makes
// four dealings.
constexpr int kDealingsPerDeck =
    (52 - GameParams::numberOfInitialTableCards) / static_cast<int>(kMovesPerDealing);

// Every card the parts hold, wherever it is.
Cards CardsInPlay(const MatchParts& parts) {
    Cards all = parts.deck;
    for (const TableCard& tableCard : parts.tableCards) all.push_back(tableCard.card);
    for (const Player* player : parts.players.allPlayers()) {
        all.insert(all.end(), player->cards.begin(), player->cards.end());
        all.insert(all.end(), player->cardsTaken.begin(), player->cardsTaken.end());
    }
    return all;
}

void RemoveEqualCards(Cards& cards, const Card& card) {
    std::erase_if(cards, [&](const Card& other) { return other.EqualTo(card); });
}

TableCard* FindOnTable(TableCards& table, const Card& card) {
    const auto found = std::find_if(table.begin(), table.end(),
                                    [&](const TableCard& t) { return t.card.EqualTo(card); });
    // The pointer aims into the table itself, so it holds only until cards are added or removed.
    return found != table.end() ? &*found : nullptr;
}
}  // namespace

Cards UserPlay::Take() const {
    Cards all = selection;
    all.insert(all.end(), completion.begin(), completion.end());
    return all;
}

std::optional<Match> Match::FromParts(MatchParts parts, std::string* error) {
    const auto refuse = [error](const char* reason) -> std::optional<Match> {
        if (error) *error = reason;
        return std::nullopt;
    };
    // Both checks read the parts before anything is moved out of them, so a refusal never leaves a
    // half-filled match.
    if (!IsPartOfOneDeck(CardsInPlay(parts))) return refuse("a card is in two places");
    if (parts.currentDealing < 0 || parts.currentDealing > kDealingsPerDeck) {
        return refuse("the dealing is out of range");
    }
    // keepsRecord_ stays false, because the parts carry neither the earlier decks nor the deck as
    // shuffled.
    Match match;
    match.variant_ = parts.variant;
    match.players_ = std::move(parts.players);
    match.deck_ = std::move(parts.deck);
    match.tableCards_ = std::move(parts.tableCards);
    match.moves_ = std::move(parts.moves);
    match.lastTakenBy_ = parts.lastTakenBy;
    match.playerOnGameTurn_ = parts.playerOnGameTurn;
    match.playerOnMoveTurn_ = parts.playerOnMoveTurn;
    match.currentDealing_ = parts.currentDealing;
    if (error) error->clear();
    return match;
}

MatchParts Match::Parts() const {
    return {variant_,          players_,          deck_,          tableCards_, moves_, lastTakenBy_,
            playerOnGameTurn_, playerOnMoveTurn_, currentDealing_};
}

// The deck and the dealing number are not touched here; UseDeck sets both.
void Match::StartGame(GameType gameVariant, std::string userName, std::string opponentName) {
    variant_ = gameVariant;
    players_ = Players();
    players_.bottom.name = std::move(userName);
    players_.top.name = std::move(opponentName);
    moves_.clear();
    tableCards_.clear();
    lastTakenBy_.reset();
    playerOnMoveTurn_.reset();
    keepsRecord_ = true;
    earlierDecks_.clear();
    // Without this, StartSingleGame would file the previous game's last deck in the new game's
    // record.
    shuffledDeck_.clear();
}

void Match::StartSingleGame(int gamesPlayedCount) {
    // An empty shuffled deck means there is no single game to file. This has to come before the
    // clears, which also bring the moved-from containers back to a known empty state.
    if (!shuffledDeck_.empty())
        earlierDecks_.push_back({std::move(shuffledDeck_), std::move(moves_)});
    shuffledDeck_.clear();
    moves_.clear();
    tableCards_.clear();
    lastTakenBy_.reset();
    players_.playerWithMoreCardsTakenPosition.reset();
    players_.ResetCards();
    playerOnGameTurn_ = GetNextPlayerOnGameTurn(playerOnGameTurn_, gamesPlayedCount);
}

void Match::SetPlayerOnGameTurn(Position seat) {
    playerOnGameTurn_ = seat;
}

void Match::UseDealersDeck(Cards shuffled, GameType dealersVariant) {
    // The counted single games are checked as well, because a match built by FromParts has an
    // empty record even in the middle of a game.
    const bool firstDeckOfGame =
        earlierDecks_.empty() && shuffledDeck_.empty() && SingleGamesPlayed() == 0;
    if (firstDeckOfGame) variant_ = dealersVariant;
    UseDeck(std::move(shuffled));
}

void Match::UseDeck(Cards shuffled) {
    currentDealing_ = 0;
    // The record takes its copy first; deck_ then shrinks with each dealing while shuffledDeck_
    // stays whole.
    shuffledDeck_ = shuffled;
    deck_ = std::move(shuffled);
}

Cards Match::DealTableCards() {
    currentDealing_ = 1;
    // With an empty deck the table keeps its cards, and the dealing number is 1 all the same.
    if (deck_.empty()) return {};
    const Cards dealt = GetCardsFromDeck(deck_, GameParams::numberOfInitialTableCards);
    tableCards_.clear();
    for (const Card& card : dealt) tableCards_.emplace_back(card, false);
    return dealt;
}

Dealing Match::DealPlayerCards(bool initial) {
    // DealTableCards has already set the number to 1 for the first dealing, so only later ones
    // raise it, to 2, 3 and 4.
    if (!initial) ++currentDealing_;
    Dealing dealing;
    // Without a first player the bottom seat leads. Later dealings depend on playerOnMoveTurn_
    // still naming the last mover, so it must not be cleared before this call.
    dealing.first = initial ? playerOnGameTurn_.value_or(Position::bottom)
                            : GetNextPositionOnTurn(playerOnMoveTurn_);
    dealing.second = GetNextPositionOnTurn(dealing.first);
    for (Position receiver : {dealing.first, dealing.second, dealing.first, dealing.second}) {
        Seat(receiver).DealCards(GetCardsFromDeck(deck_, kCardsPerPacket));
    }
    return dealing;
}

bool Match::AreHandCardsUsed() const {
    // Counts recorded moves only: 12 gives 0 and the hands are used, 13 gives 1 and they are not.
    // A move still waiting for RecordMove is not seen here.
    return moves_.size() % kMovesPerDealing == 0;
}

void Match::SortCards(Position seat) {
    Seat(seat).SortCards();
}

void Match::SetPlayerOnMove(std::optional<Position> seat) {
    playerOnMoveTurn_ = seat;
}

Position Match::NextPlayerOnTurn() const {
    return GetNextPositionOnTurn(playerOnMoveTurn_);
}

void Match::SelectTableCards(const Cards& cards) {
    for (const Card& card : cards) {
        // A card that is not on the table is passed over.
        if (TableCard* found = FindOnTable(tableCards_, card)) found->isSelected = true;
    }
}

void Match::ToggleTableCardSelection(const Card& card) {
    if (TableCard* found = FindOnTable(tableCards_, card)) found->isSelected = !found->isSelected;
}

void Match::ClearTableSelection() {
    for (TableCard& tableCard : tableCards_) tableCard.isSelected = false;
}

UserPlay Match::JudgeUserCard(const Card& card) const {
    UserPlay play;
    if (Rules().completesTakes) {
        // The answer has three cases: no value means the marks fit no take and the play is
        // refused, an empty take is a discard, and anything else is a take.
        const std::optional<ReverseTake> take = ComposeReverseTake(card, tableCards_);
        if (!take) {
            // There is no take to read the selection from, so it comes from the marks; the caller
            // needs it to explain the refusal.
            play.selection = GetSelectedTableCards(tableCards_);
            play.kind = UserPlay::Kind::refused;
            return play;
        }
        play.selection = take->selection;
        play.completion = take->completion;
        play.kind = take->All().empty() ? UserPlay::Kind::discard : UserPlay::Kind::take;
        return play;
    }
    play.selection = GetSelectedTableCards(tableCards_);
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
    RemoveEqualCards(Seat(seat).cards, card);
    tableCards_.emplace_back(card, false);
    // lastTakenBy_ and moves_ stay as they are: a discard does not change who gets the leftovers,
    // and the move counts only after RecordMove.
    return {Move(seat, card, std::nullopt), {}};
}

std::optional<PlayedCard> Match::Take(Card card, const Cards& cardsToTake) {
    if (!playerOnMoveTurn_) return std::nullopt;
    const Position seat = *playerOnMoveTurn_;
    Player& mover = Seat(seat);
    lastTakenBy_ = seat;
    RemoveEqualCards(mover.cards, card);
    for (const Card& taken : cardsToTake) {
        mover.cardsTaken.push_back(taken);
        std::erase_if(tableCards_, [&](const TableCard& t) { return t.card.EqualTo(taken); });
    }
    mover.cardsTaken.push_back(card);
    // The test must come after the taken cards have left the table, since it is told whether the
    // table is empty: taking both of two cards passes true, taking one passes false.
    const NotchTestResult notch = ApplyNotchTest(mover, tableCards_.empty(), variant_);
    return PlayedCard{Move(seat, card, cardsToTake), notch};
}

void Match::RecordMove(const Move& move) {
    moves_.push_back(move);
}

DeckCount Match::CountSingleGame() {
    DeckCount count;
    // Nobody took in this deck: the cards left go to the last mover, so every deck counts.
    Player& fallback = Seat(playerOnMoveTurn_.value_or(Position::bottom));
    // The leftovers must reach a pile before the counting below, or they would be missing from the
    // cards taken.
    count.cardsWereLeftOnTable = GiveRemainingTableCards(
        tableCards_, lastTakenBy_ ? &Seat(*lastTakenBy_) : nullptr, fallback);
    // The namespace is named because inside this method the plain name would find the member and
    // not the free function. The winner is looked for afterwards, so that this deck's points are
    // included.
    vorlin::CountSingleGame(players_, variant_);
    count.hasWinner = HasWinner(players_);
    return count;
}

bool Match::UserHasLost() const {
    return vorlin::UserHasLost(players_, variant_);
}

Cards Match::GetMappedTableCards() const {
    return vorlin::GetMappedTableCards(tableCards_);
}

}  // namespace vorlin
