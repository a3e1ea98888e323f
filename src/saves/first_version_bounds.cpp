/*
 * Holds a saved match against the rules without replaying it and answers with a text for the first
 * contradiction, or an empty one. ImpossibleFirstVersionMatch tests the set of cards, the dealing
 * and the names itself, then runs the five checks on moves, played cards, hands, piles and scores.
 * They change nothing in the match and share no state, but their order counts: later ones do
 * arithmetic and read list ends that hold only after the earlier ones have passed.
 */
#include "saves/first_version_bounds.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <vector>

#include "rules/deck.h"
#include "rules/game_params.h"
#include "rules/scoring.h"
#include "saves/game_record.h"

namespace vorlin {

namespace {

constexpr std::size_t kCardsInDeck = 52;
constexpr int kHand = GameParams::numberOfCardsPerPlayer;
constexpr int kMovesPerDealing = 2 * kHand;
// Four table cards leave 48, and two hands of six use 12 a dealing, which makes 4 dealings.
constexpr int kDealingsPerDeck =
    (static_cast<int>(kCardsInDeck) - GameParams::numberOfInitialTableCards) / kMovesPerDealing;
// A deck's card points, and the bonus for the most cards taken.
constexpr int kDeckPoints = 22;
constexpr int kBonus = GameParams::numberOfPointsForMostTakenCards;

std::vector<std::string> Codes(const Cards& cards) {
    std::vector<std::string> codes;
    for (const Card& card : cards) codes.push_back(card.GetCardString());
    return codes;
}

// Every card of a deal is somewhere, once: in the deck, a hand, on the table or taken.
bool HoldsOneWholeDeck(const Match& match) {
    // The moves are not added: a played card already lies on the table or in a taken pile, and
    // would appear twice.
    Cards all = match.GetDeck();
    for (const TableCard& tableCard : match.GetTableCards()) all.push_back(tableCard.card);
    for (const Player* player : match.GetPlayers().allPlayers()) {
        all.insert(all.end(), player->cards.begin(), player->cards.end());
        all.insert(all.end(), player->cardsTaken.begin(), player->cardsTaken.end());
    }
    return IsOneWholeDeck(all);
}

// As many moves as the dealing and the save point make.
std::string MoveCountProblem(const Match& match, SavePoint point) {
    const auto made = static_cast<int>(match.GetMoves().size());
    const int before = kMovesPerDealing * (match.GetCurrentDealing() - 1);
    // At dealing 3 there are 24 moves before it: a dealt save has exactly 24, a moved one 25 to
    // 36. A counted save has all 48 whatever its dealing says; HandsProblem then refuses any
    // dealing but the last.
    const bool fits = point == SavePoint::dealt ? made == before
                      : point == SavePoint::moved
                          ? made > before && made <= before + kMovesPerDealing
                          : made == kMovesPerDealing * kDealingsPerDeck;
    if (fits) return {};
    return std::to_string(made) + " moves do not fit dealing " +
           std::to_string(match.GetCurrentDealing()) + " at this save point";
}

// The seats take turns, and a played card is played once and held no more.
std::string PlayedCardsProblem(const Match& match, SavePoint) {
    std::vector<std::string> played;
    for (std::size_t i = 0; i < match.GetMoves().size(); ++i) {
        if (i > 0 && match.GetMoves()[i].player == match.GetMoves()[i - 1].player) {
            return "move " + std::to_string(i + 1) + " is made out of turn";
        }
        played.push_back(match.GetMoves()[i].card.GetCardString());
    }
    // Sorting puts equal codes side by side for adjacent_find and lets the search below be binary.
    std::sort(played.begin(), played.end());
    if (std::adjacent_find(played.begin(), played.end()) != played.end()) {
        return "a card is played twice";
    }
    // Only the deck and the hands count as held, since the table and the taken piles are where
    // played cards belong.
    Cards held = match.GetDeck();
    for (const Player* player : match.GetPlayers().allPlayers()) {
        held.insert(held.end(), player->cards.begin(), player->cards.end());
    }
    for (const std::string& code : Codes(held)) {
        if (std::binary_search(played.begin(), played.end(), code)) {
            return code + " was played and is still held";
        }
    }
    return {};
}

// The hands and the deck as the dealing and its moves leave them, and a player on move to play.
std::string HandsProblem(const Match& match, SavePoint point) {
    const int inDealing = static_cast<int>(match.GetMoves().size()) -
                          kMovesPerDealing * (match.GetCurrentDealing() - 1);
    // Turns alternate, so the hands differ by one card at most. After 5 moves of a dealing one
    // seat has played 3 and the other 2: most is 4, least is 3, and together they hold 7.
    const int most = kHand - inDealing / 2;
    const int least = kHand - (inDealing + 1) / 2;
    const auto top = static_cast<int>(match.GetPlayers().top.cards.size());
    const auto bottom = static_cast<int>(match.GetPlayers().bottom.cards.size());
    if (top + bottom != 2 * kHand - inDealing || std::min(top, bottom) < least ||
        std::max(top, bottom) > most) {
        return "hands of " + std::to_string(top) + " and " + std::to_string(bottom) +
               " cards after " + std::to_string(inDealing) + " moves of the dealing";
    }
    // The deck shrinks from 36 cards at dealing 1 to 0 at dealing 4. The subtraction is unsigned,
    // so it relies on the dealing having been held to that range first.
    const std::size_t expectedDeck =
        kCardsInDeck - GameParams::numberOfInitialTableCards -
        static_cast<std::size_t>(kMovesPerDealing * match.GetCurrentDealing());
    if (match.GetDeck().size() != expectedDeck) {
        return "a deck of " + std::to_string(match.GetDeck().size()) + " cards at dealing " +
               std::to_string(match.GetCurrentDealing());
    }
    // A counted deck has no next move, so the questions about the player on move end here.
    if (point == SavePoint::counted) return match.GetTableCards().empty() ? "" : "a counted table";
    if (!match.GetPlayerOnMoveTurn()) return "nobody is on move";
    // At this save point the turn has not passed on yet: the player on move is still the one who
    // just played. MoveCountProblem has made sure that there is a last move to read.
    if (point == SavePoint::moved &&
        match.GetMoves().back().player != *match.GetPlayerOnMoveTurn()) {
        return "the player on move did not make the last move";
    }
    // After the twelfth move of a dealing both hands are empty, so the next player is not asked
    // for a card.
    const bool dealingGoesOn = point == SavePoint::dealt || inDealing < kMovesPerDealing;
    const Position next =
        point == SavePoint::dealt ? *match.GetPlayerOnMoveTurn() : match.NextPlayerOnTurn();
    if (dealingGoesOn && match.At(next).cards.empty()) return "the player to move holds no card";
    return {};
}

// The taken piles are what the moves took, in the order they took it (after a count the last
// taker's pile also holds the cards left on the table), and the last taker is the last to take.
std::string PilesProblem(const Match& match, SavePoint point) {
    std::optional<Position> lastTaker;
    for (const Move& move : match.GetMoves()) {
        if (move.takenCards) lastTaker = move.player;
    }
    // When no move took anything both sides are empty and match.
    if (match.GetLastTakenBy() != lastTaker) return "the last taker is not the last to take";
    // At the count the cards left went to the last taker, with no taker to the last mover.
    const bool counted = point == SavePoint::counted && !match.GetMoves().empty();
    // The argument is evaluated even when there is a last taker, so back() must stay behind the
    // check for moves in counted. The bottom seat is a mere filler: without counted the receiver
    // is not used.
    const Position receiver =
        lastTaker.value_or(counted ? match.GetMoves().back().player : Position::bottom);
    for (const Player* player : match.GetPlayers().allPlayers()) {
        Cards took;
        for (const Move& move : match.GetMoves()) {
            if (move.player != player->position || !move.takenCards) continue;
            took.insert(took.end(), move.takenCards->begin(), move.takenCards->end());
            // The played card follows the cards it took, so a take of two cards adds three to the
            // pile, its own last.
            took.push_back(move.card);
        }
        const Cards& pile = player->cardsTaken;
        const bool mayHoldTheRest = counted && receiver == player->position;
        // The size test has to come first: std::equal reads as many cards from the pile as the
        // moves took. Only the receiver's pile may be longer, with the extra cards at its end.
        if (pile.size() < took.size() || (!mayHoldTheRest && pile.size() != took.size()) ||
            !std::equal(took.begin(), took.end(), pile.begin())) {
            return "the " + std::string(ToString(player->position)) +
                   " player's taken cards are not what its moves took";
        }
    }
    return {};
}

// Compares the single games first, then the notches, then the stored totals. HasWinner comes last
// because it reads those totals, which by then are known to match their parts.
std::string ScoreProblem(const Match& match, SavePoint point) {
    const Players& players = match.GetPlayers();
    const std::vector<int>& top = players.top.singleGamePoints;
    const std::vector<int>& bottom = players.bottom.singleGamePoints;
    if (top.size() != bottom.size()) return "the players counted different single games";
    if (top.size() > kMostSingleGames) return "more single games than a game plays";
    for (std::size_t i = 0; i < top.size(); ++i) {
        const int sum = top[i] + bottom[i];
        // The bonus is absent when both seats took equally many cards, so 12 and 10 is a possible
        // pair, as is one whose sum is higher by exactly the bonus.
        if (top[i] < 0 || bottom[i] < 0 || (sum != kDeckPoints && sum != kDeckPoints + kBonus)) {
            return "single game " + std::to_string(i + 1) + " gave " + std::to_string(top[i]) +
                   " and " + std::to_string(bottom[i]) + " points";
        }
    }
    const int notchValue = GetSingleNotchPoints(match.GetVariant());
    // A notch is scored only below the notch limit, which the notches alone count toward.
    const int mostNotches = (GameParams::pointsLimitForNotchesCounting - 1) / notchValue + 1;
    // The last notch may start just below the limit, hence the 1 added to mostNotches. With a
    // limit of, say, 25 and notches worth 10, (25 - 1) / 10 + 1 gives 3: the third is still scored
    // at 20.
    for (const Player* player : players.allPlayers()) {
        if (player->notches < 0 || player->notches > mostNotches) {
            return std::to_string(player->notches) + " notches";
        }
        // Added in 64 bits, so large saved values cannot wrap round to a total that happens to
        // match.
        const std::int64_t score =
            std::accumulate(player->singleGamePoints.begin(), player->singleGamePoints.end(),
                            std::int64_t{0}) +
            std::int64_t{player->notches} * notchValue;
        if (player->allGamesPoints != score) {
            return "a score of " + std::to_string(player->allGamesPoints) + " for " +
                   std::to_string(score) + " points";
        }
    }
    if (point == SavePoint::counted && (top.empty() || HasWinner(players))) {
        return "a decided game saved as going on";
    }
    return {};
}

}  // namespace

std::string ImpossibleFirstVersionMatch(const Match& match, SavePoint point) {
    if (!HoldsOneWholeDeck(match)) return "the cards are not those of one deck";
    if (match.GetCurrentDealing() < 1 || match.GetCurrentDealing() > kDealingsPerDeck) {
        return "dealing " + std::to_string(match.GetCurrentDealing()) + " is out of range";
    }
    for (const Player* player : match.GetPlayers().allPlayers()) {
        if (player->name.size() > kLongestName) return "a name longer than a name";
    }
    // The checks run in the order listed and the first problem ends the loop. Keep
    // MoveCountProblem ahead of HandsProblem, which takes the number of moves in the dealing for
    // granted. A new check needs the same signature to join the list.
    for (const auto& check :
         {MoveCountProblem, PlayedCardsProblem, HandsProblem, PilesProblem, ScoreProblem}) {
        if (std::string problem = check(match, point); !problem.empty()) return problem;
    }
    return {};
}

}  // namespace vorlin
