#include "ai/whole_game.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "ai/opponent_move.h"
#include "rules/deck.h"
#include "rules/game_params.h"
#include "rules/scoring.h"

namespace vorlin {

namespace {

constexpr std::size_t kMovesPerDealing = GameParams::numberOfCardsPerPlayer * 2;

bool SameCards(Cards a, Cards b) {
    auto byCode = [](const Card& x, const Card& y) {
        return x.GetCardString() < y.GetCardString();
    };
    std::sort(a.begin(), a.end(), byCode);
    std::sort(b.begin(), b.end(), byCode);
    return a == b;
}

// Only what judging the user's card reads: the variant and the table (not the game's record).
Match Marked(const Match& match, const ChosenMove& move) {
    MatchParts parts;
    parts.variant = match.GetVariant();
    parts.tableCards = match.GetTableCards();
    Match marked = *Match::FromParts(std::move(parts));
    marked.ClearTableSelection();
    // A rule that completes takes makes an unmarked take by itself.
    if (move.take && !match.Rules().completesTakes) marked.SelectTableCards(*move.take);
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
            ChooseOpponentMove(seat == Position::top ? seating.top : seating.bottom, match, seat,
                               random, seating.search);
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
    const UserPlay play = Marked(match, move).JudgeUserCard(hand[move.handIndex]);
    if (!move.take) return play.kind == UserPlay::Kind::discard;
    return play.kind == UserPlay::Kind::take && SameCards(play.Take(), *move.take);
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
