/*
 * Plays one device's half of a two-player card game against its own copy of the match. Deal or
 * Adopt sets the match up from a deck, and from then on the two sides' moves go through PlayMyMove
 * and ApplyOpponentEntry. Both record the move and then share one step that passes the turn, deals
 * again or counts the game. Until a deck is there, no turn is this device's and entries are
 * refused.
 */
#include "load/device_match.h"

#include <algorithm>

#include "ai/opponent_move.h"
#include "multiplayer/move_validation.h"
#include "multiplayer/moves_string.h"
#include "rules/game_params.h"

namespace vorlin::matchmaker {

namespace {
constexpr std::size_t kMovesPerDealing = GameParams::numberOfCardsPerPlayer * 2;
}  // namespace

// A larger limit is cut to the deck's 48 moves, as Over() could not become true beyond them.
DeviceMatch::DeviceMatch(OnlineGame game, std::size_t moveLimit)
    : game_(std::move(game)), moveLimit_(std::min(moveLimit, kMovesPerDeck)) {}

std::string DeviceMatch::Deal(const Cards& deck, GameType variant) {
    Start(deck, variant);
    return DeckString(deck, variant);
}

std::optional<std::string> DeviceMatch::Adopt(const std::string& deckString) {
    std::string error;
    const std::optional<PublishedDeck> deck = ReadDeckString(deckString, &error);
    if (!deck) return "refused the deck: " + error;
    // The dealer's variant is the game's.
    Start(deck->cards, deck->variant.value_or(GameType::regular));
    return std::nullopt;
}

// As the game screen starts an online game: in its first single game the dealer's device deals
// and the other leads.
void DeviceMatch::Start(Cards deck, GameType variant) {
    // The two devices see the table mirrored: the dealer's sets bottom and the other's sets top,
    // so both name the same player.
    match_.SetPlayerOnGameTurn(game_.deals ? Position::bottom : Position::top);
    match_.StartGame(variant, game_.myId, game_.opponentId);
    match_.StartSingleGame(1);
    match_.UseDeck(std::move(deck));
    match_.DealTableCards();
    match_.SetPlayerOnMove(match_.DealPlayerCards(true).first);
    dealt_ = true;
}

bool DeviceMatch::MyTurn() const {
    return dealt_ && !Over() && match_.GetPlayerOnMoveTurn() == Position::bottom;
}

std::string DeviceMatch::PlayMyMove(RandomEngine& random) {
    const ChosenMove chosen =
        ChooseOpponentMove(OpponentStrength::normal, match_, Position::bottom, random);
    const Card card = match_.GetPlayers().bottom.cards.at(chosen.handIndex);
    const PlayedCard played =
        chosen.take ? *match_.Take(card, *chosen.take) : match_.Discard(Position::bottom, card);
    // The move must be recorded before AfterMove, which decides by MovesPlayed(), the number of
    // recorded moves.
    match_.RecordMove(played.move);
    AfterMove();
    return MoveEntryText(game_.myId, played.move);
}

std::optional<std::string> DeviceMatch::ApplyOpponentEntry(const std::string& entryText) {
    if (!dealt_) return "a move before the deck";
    if (MyTurn() || Over()) return "a move out of turn";
    const std::optional<MoveEntry> entry = MoveEntryAt(entryText, 0);
    // A refusal returns before anything is taken, discarded or recorded, so a refused entry does
    // not count as a move.
    if (const std::optional<std::string> refusal =
            RefuseOpponentEntry(match_, MovesPlayed(), entryText, entry, game_.opponentId)) {
        return refusal;
    }
    const PlayedCard played = entry->takenCards ? *match_.Take(entry->card, *entry->takenCards)
                                                : match_.Discard(Position::top, entry->card);
    match_.RecordMove(played.move);
    AfterMove();
    return std::nullopt;
}

// The turn passes; after a dealing's last move the next dealing, after the deck's the count.
void DeviceMatch::AfterMove() {
    // The move limit plays no part here: when it falls on the end of a dealing with cards left in
    // the deck, the next hands are still dealt, and Over() is what ends the play.
    if (MovesPlayed() % kMovesPerDealing != 0) {
        match_.SetPlayerOnMove(match_.NextPlayerOnTurn());
    } else if (!match_.GetDeck().empty()) {
        match_.SetPlayerOnMove(match_.DealPlayerCards(false).first);
    } else {
        match_.CountSingleGame();
    }
}

}  // namespace vorlin::matchmaker
