/*
 * Plays a two-handed deal forward on compact cards. Apply carries out one move, updates the
 * mover's pile, points and notches, and deals again once both hands are out. PlayToEnd repeats
 * that with the normal computer's choice until hands and deck are used up. FinalScores then counts
 * the leftover table and the bonus on local copies, so the playout itself stays unchanged.
 */
#include "ai/deck_playout.h"

#include "rules/game_params.h"
#include "rules/scoring.h"

namespace vorlin {

namespace {

constexpr int kPacket = GameParams::numberOfCardsPerPlayer / 2;

}  // namespace

void DeckPlayout::Apply(const PlayoutMove& move) {
    PlayoutSeat& seat = seats[static_cast<std::size_t>(mover)];
    const CardId played = seat.hand[move.handIndex];
    seat.hand.EraseAt(move.handIndex);
    lastMover = mover;
    if (!move.isTake) {
        table.push_back(played);
    } else {
        for (CardId id : move.take) table.Erase(id);
        // The played card joins the pile with the cards it takes: a take of three adds four.
        seat.takenCount += move.take.size + 1;
        seat.takenPoints += PointsOf(move.take) + PointsOf(played);
        lastTaker = mover;
        if (table.empty() && seat.canScoreNotches) {
            const int notchPoints = GetSingleNotchPoints(variant);
            // The points of this take are already in takenPoints, so it can itself push the score
            // to the limit and lose its own notch.
            const int score = seat.earlierPoints + seat.notches * notchPoints + seat.takenPoints;
            if (score < GameParams::pointsLimitForNotchesCounting) {
                ++seat.notches;
            } else {
                seat.canScoreNotches = false;
            }
        }
    }
    // The turn passes before dealing, because a new deal overrides it and gives the move to
    // firstPlayer.
    mover = 1 - mover;
    DealIfHandsAreEmpty();
}

void DeckPlayout::DealIfHandsAreEmpty() {
    if (!seats[0].hand.empty() || !seats[1].hand.empty() || dealt >= deck.size) return;
    const int second = 1 - firstPlayer;
    for (int receiver : {firstPlayer, second, firstPlayer, second}) {
        for (int i = 0; i < kPacket && dealt < deck.size; ++i) {
            seats[static_cast<std::size_t>(receiver)].hand.push_back(deck[dealt++]);
        }
    }
    mover = firstPlayer;
}

template <typename Chances>
void DeckPlayout::PlayToEnd(Chances& chances) {
    DealIfHandsAreEmpty();
    for (;;) {
        const CardList& hand = seats[static_cast<std::size_t>(mover)].hand;
        if (hand.empty()) {
            // Hands may run out unevenly; the seat without cards is skipped, and play ends only
            // when both are empty.
            if (seats[static_cast<std::size_t>(1 - mover)].hand.empty()) return;
            mover = 1 - mover;
            continue;
        }
        Apply(ChooseNormalPlayoutMove(hand, table, variant, chances));
    }
}

std::array<int, 2> DeckPlayout::FinalScores() const {
    std::array<int, 2> taken = {seats[0].takenCount, seats[1].takenCount};
    std::array<int, 2> points = {seats[0].takenPoints, seats[1].takenPoints};
    const int receiver = lastTaker >= 0 ? lastTaker : lastMover;
    taken[static_cast<std::size_t>(receiver)] += table.size;
    points[static_cast<std::size_t>(receiver)] += PointsOf(table);
    const int bonus = GameParams::numberOfPointsForMostTakenCards;
    if (taken[0] > taken[1]) points[0] += bonus;
    if (taken[1] > taken[0]) points[1] += bonus;
    const int notchPoints = GetSingleNotchPoints(variant);
    std::array<int, 2> scores{};
    for (std::size_t i = 0; i < 2; ++i) {
        scores[i] = seats[i].earlierPoints + points[i] + seats[i].notches * notchPoints;
    }
    return scores;
}

// The template's body is visible only here, so another engine type needs its own instantiation
// line.
template void DeckPlayout::PlayToEnd(RandomEngine&);
template void DeckPlayout::PlayToEnd(PlayoutChances&);

}  // namespace vorlin
