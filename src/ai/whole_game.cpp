#include "ai/whole_game.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ai/opponent_move.h"
#include "ai/user_seat_move.h"
#include "model/card_arrays.h"
#include "rules/deck.h"
#include "rules/game_params.h"
#include "rules/scoring.h"
#include "rules/taking_rules.h"

namespace vorlin {

namespace {

constexpr std::size_t kMovesPerDealing = GameParams::numberOfCardsPerPlayer * 2;

// Only what judging the user's card reads: the variant and the table (not the game's record).
Match Marked(const Match& match, const ChosenMove& move) {
    MatchParts parts;
    parts.variant = match.GetVariant();
    parts.tableCards = match.GetTableCards();
    Match marked = *Match::FromParts(std::move(parts));
    marked.ClearTableSelection();
    // A rule that completes takes marks only the selection and adds the rest by itself.
    if (move.take) {
        marked.SelectTableCards(match.Rules().completesTakes ? move.selection : *move.take);
    }
    return marked;
}

void PlayMove(Match& match, const ChosenMove& move) {
    const Position seat = *match.GetPlayerOnMoveTurn();
    const Card card = match.At(seat).cards.at(move.handIndex);
    const PlayedCard played = move.take ? *match.Take(card, *move.take) : match.Discard(seat, card);
    match.RecordMove(played.move);
}

// The moves of one single game, dealing after dealing; the deck is counted at the end.
void PlaySingleGame(Match& match, const Seating& seating, RandomEngine& random,
                    const TurnObserver& onTurn) {
    match.UseDeck(GetNewDeck(random));
    match.DealTableCards();
    Dealing dealing = match.DealPlayerCards(true);
    match.SetPlayerOnMove(dealing.first);
    for (;;) {
        const Position seat = *match.GetPlayerOnMoveTurn();
        if (onTurn) onTurn(match);
        const ChosenMove move =
            seat == Position::top
                ? ChooseOpponentMove(seating.top, match, seat, random, seating.search)
                : ChooseUserSeatMove(seating.bottom, match, random, seating.search);
        if (!IsLegalMove(match, move)) {
            throw std::logic_error("an illegal move by the " + std::string(ToString(seat)) +
                                   " seat");
        }
        PlayMove(match, move);
        if (match.GetMoves().size() % kMovesPerDealing != 0) {
            match.SetPlayerOnMove(match.NextPlayerOnTurn());
            continue;
        }
        if (match.GetDeck().empty()) break;
        dealing = match.DealPlayerCards(false);
        match.SetPlayerOnMove(dealing.first);
    }
    match.CountSingleGame();
}

}  // namespace

bool IsLegalMove(const Match& match, const ChosenMove& move) {
    if (!match.GetPlayerOnMoveTurn()) return false;
    const Cards& hand = match.At(*match.GetPlayerOnMoveTurn()).cards;
    if (move.handIndex >= hand.size()) return false;
    const Card& card = hand[move.handIndex];
    const UserPlay play = Marked(match, move).JudgeUserCard(card);
    if (!move.take) return play.kind == UserPlay::Kind::discard;
    if (play.kind == UserPlay::Kind::take && SameCards(play.Take(), *move.take)) return true;
    // The computer takes without marking: its largest take stands even where the user's
    // greedy marking would refuse it.
    return *match.GetPlayerOnMoveTurn() == Position::top &&
           SameCards(GetPossibleCardsToTakeWithSelected(card, match.GetMappedTableCards()),
                     *move.take);
}

WholeGameResult PlayWholeGame(GameType variant, const Seating& seating, Position firstPlayer,
                              RandomEngine& random, const TurnObserver& onTurn) {
    WholeGameResult result;
    Match& match = result.match;
    match.StartGame(variant, "bottom", "top");
    // The first single game starts with the player after this one.
    match.SetPlayerOnGameTurn(firstPlayer == Position::top ? Position::bottom : Position::top);
    do {
        match.StartSingleGame(1);
        PlaySingleGame(match, seating, random, onTurn);
        ++result.singleGames;
    } while (!HasWinner(match.GetPlayers()));
    result.winner = match.UserHasLost() ? Position::top : Position::bottom;
    return result;
}

}  // namespace vorlin
