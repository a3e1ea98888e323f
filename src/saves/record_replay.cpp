/*
 * Plays a recorded game again on a fresh match and answers with that match or with the first thing
 * that stopped it. Replay sends each recorded deck through PlaySingleGame, counts every one but
 * the last, and leaves the last to StopAt, which brings the match to the save point. The match
 * carries the state from one step to the next, so the order of the calls matters. A Refusal gains
 * the number of the move at fault, if there is one, and of the single game on its way up.
 */
#include "saves/record_replay.h"

#include <algorithm>

#include "match/move_legality.h"
#include "rules/deck.h"
#include "rules/game_params.h"

namespace vorlin {

namespace {

constexpr std::size_t kCardsInDeck = 52;
// Each move plays one card from a hand, so a finished deck has as many moves as cards that were
// not laid on the table at the start.
constexpr std::size_t kMovesPerDeck = kCardsInDeck - GameParams::numberOfInitialTableCards;

// The reason the replay stops: the first thing the record could not have done.
struct Refusal {
    // Worded to follow a prefix: "it" in a reason is the move or the single game that the catching
    // code names in front.
    std::string reason;
};

std::string Ordinal(std::size_t index) {
    return std::to_string(index + 1);
}

// The seat on move makes the recorded move, as the flow's turn does.
void PlayMove(Match& match, const Move& move) {
    // Dereferenced unchecked: a dealing or PassTheTurn must have put a seat on move before this is
    // called.
    const Position seat = *match.GetPlayerOnMoveTurn();
    if (move.player != seat) {
        throw Refusal{"it is the " + std::string(ToString(move.player)) + " player's, but the " +
                      std::string(ToString(seat)) + " player is on move"};
    }
    // An empty list is not the same as no list: without one the card is put down, with one it must
    // take something.
    if (move.takenCards && move.takenCards->empty()) throw Refusal{"it takes no card"};
    // The rules are asked before the match is changed, and the dereferenced answer of Take below
    // relies on their consent.
    if (std::optional<std::string> refusal = RefuseMove(match, seat, move.card, move.takenCards)) {
        throw Refusal{std::move(*refusal)};
    }
    const PlayedCard played =
        move.takenCards ? *match.Take(move.card, *move.takenCards) : match.Discard(seat, move.card);
    match.RecordMove(played.move);
}

// After a move: the next seat, or the next dealing after the twelfth move of one.
void PassTheTurn(Match& match) {
    if (!match.AreHandCardsUsed()) {
        match.SetPlayerOnMove(match.NextPlayerOnTurn());
        return;
    }
    if (match.GetDeck().empty()) throw Refusal{"the deck is used up before it"};
    match.SetPlayerOnMove(match.DealPlayerCards(false).first);
}

void PlaySingleGame(Match& match, const PlayedDeck& played) {
    // Must come before the dealings, which draw from this deck. The reader lets a short deck or a
    // repeated card through, so this is where they stop.
    if (!IsOneWholeDeck(played.shuffled)) throw Refusal{"its deck is not the 52 cards of one"};
    match.StartSingleGame(0);
    match.UseDeck(played.shuffled);
    match.DealTableCards();
    // The argument is true for the first dealing of a single game and false for the later ones.
    match.SetPlayerOnMove(match.DealPlayerCards(true).first);
    for (std::size_t index = 0; index < played.moves.size(); ++index) {
        try {
            // Passing the turn before a move, not after it, leaves the match right behind its last
            // move, where StopAt takes over. Three moves pass the turn twice.
            if (index > 0) PassTheTurn(match);
            PlayMove(match, played.moves[index]);
        } catch (const Refusal& refusal) {
            throw Refusal{"move " + Ordinal(index) + ": " + refusal.reason};
        }
    }
}

bool IsFinished(const Match& match) {
    return match.GetMoves().size() == kMovesPerDeck;
}

void Count(Match& match, bool isLast) {
    if (!IsFinished(match)) {
        throw Refusal{"it ends after " + std::to_string(match.GetMoves().size()) + " of its " +
                      std::to_string(kMovesPerDeck) + " moves"};
    }
    // A winner is refused in both cases, since neither a further deck nor a save may follow a
    // decided game; isLast only chooses the wording.
    if (match.CountSingleGame().hasWinner) {
        throw Refusal{isLast ? "its count decided the game, which was saved as going on"
                             : "its count decided the game, and more single games follow"};
    }
}

// The current single game at the save point: the flow saves after a dealing, after a move, or
// after a count that did not decide the game.
void StopAt(Match& match, SavePoint point) {
    switch (point) {
        case SavePoint::counted:
            Count(match, true);
            return;
        case SavePoint::moved:
            if (match.GetMoves().empty()) throw Refusal{"saved after a move, but none was made"};
            return;
        case SavePoint::dealt:
            if (!match.AreHandCardsUsed())
                throw Refusal{"saved as dealt in the middle of a dealing"};
            if (match.GetMoves().empty()) return;
            if (match.GetDeck().empty()) throw Refusal{"saved as dealt with nothing left to deal"};
            // The record holds decks and moves but no dealings, so the one that followed the last
            // move is made here.
            match.SetPlayerOnMove(match.DealPlayerCards(false).first);
            return;
    }
}

Match Replay(const GameRecord& record, SavePoint point) {
    if (record.singleGames.empty()) throw Refusal{"no single game"};
    Match match;
    match.StartGame(record.variant, record.userName, record.opponentName);
    // The first single game's start moves the first player on to the leader.
    match.SetPlayerOnGameTurn(GetNextPositionOnTurn(record.firstLeader));
    for (std::size_t index = 0; index < record.singleGames.size(); ++index) {
        const bool isLast = index + 1 == record.singleGames.size();
        try {
            PlaySingleGame(match, record.singleGames[index]);
            if (isLast) {
                StopAt(match, point);
            } else {
                Count(match, false);
            }
        } catch (const Refusal& refusal) {
            throw Refusal{"single game " + Ordinal(index) + ": " + refusal.reason};
        }
    }
    // Sorted last, so that the cards of a dealing made by StopAt are in the hand too.
    if (record.userHandSorted) match.SortCards(Position::bottom);
    return match;
}

}  // namespace

ReplayedGame ReplayRecord(const GameRecord& record, SavePoint point) {
    try {
        return {Replay(record, point), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.reason};
    }
}

}  // namespace vorlin
