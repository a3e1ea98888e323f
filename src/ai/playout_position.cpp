/*
 * Converts a seat's view into a deck ready to play out, and scores the deck once it has been
 * played. Both directions number the seats as Position does, 0 or 1.
 */
#include "ai/playout_position.h"

#include <array>
#include <cstddef>

#include "ai/compact_cards.h"
#include "rules/game_params.h"
#include "rules/variant_rules.h"

namespace vorlin {

namespace {

// What deciding the game is worth next to a point of difference.
constexpr int kDecidedGameValue = 40;

PlayoutSeat SeatFrom(const SeatRecord& record) {
    PlayoutSeat seat;
    const CardList taken = ToCardList(record.cardsTaken);
    // The taken pile shrinks to its count and points; the hand stays empty for the caller to fill.
    seat.takenCount = taken.size;
    seat.takenPoints = PointsOf(taken);
    seat.earlierPoints = record.earlierSingleGamesPoints;
    seat.notches = record.notches;
    seat.canScoreNotches = record.canScoreNotches;
    return seat;
}

}  // namespace

DeckPlayout PlayoutPositionFrom(const PlayerView& view) {
    DeckPlayout playout;
    playout.variant = view.variant;
    playout.seats = {SeatFrom(view.seats[0]), SeatFrom(view.seats[1])};
    playout.seats[static_cast<std::size_t>(view.seat)].hand = ToCardList(view.hand);
    playout.table = ToCardList(view.table);
    playout.mover = static_cast<int>(view.seat);
    // The view's seat is taken to be on move, so the other one counts as having moved last.
    playout.lastMover = static_cast<int>(view.OtherSeat());
    playout.firstPlayer = static_cast<int>(view.playerOnGameTurn.value_or(Position::bottom));
    // -1 stands for a game in which nobody has taken yet.
    playout.lastTaker = view.lastTakenBy ? static_cast<int>(*view.lastTakenBy) : -1;
    return playout;
}

int PlayoutResult(const DeckPlayout& playout, int seat) {
    const std::array<int, 2> scores = playout.FinalScores();
    const int own = scores[static_cast<std::size_t>(seat)];
    const int other = scores[static_cast<std::size_t>(1 - seat)];
    const VariantRules& rules = RulesOf(playout.variant);
    int result = rules.scoreSign * (own - other);
    // Equal scores decide nothing, however high. With a sign of 1, a lead of 5 is worth 5 while
    // the game is open and 5 + 40 = 45 once it is won; the loser's seat gets -45.
    const bool decided = own != other && (own >= GameParams::numberOfPointsForTheWin ||
                                          other >= GameParams::numberOfPointsForTheWin);
    if (decided) result += rules.Prefers(own, other) ? kDecidedGameValue : -kDecidedGameValue;
    return result;
}

}  // namespace vorlin
