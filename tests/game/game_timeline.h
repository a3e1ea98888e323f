#pragma once

#include <cstdint>

// The moments of the first single game, in ms after the game screen opens, written out from
// the pacing so that a wrong delay anywhere shows.
namespace vorlin::test::Timeline {

inline constexpr std::int64_t shuffleStarts = 350;
// The deck is built, the table dealt and its four flights start 300 ms apart.
inline constexpr std::int64_t deckDealt = shuffleStarts + 2000;
inline constexpr std::int64_t playerDealingStarts = deckDealt + 1000;
// The table is drawn in place while the players are being dealt.
inline constexpr std::int64_t tableDrawn = playerDealingStarts + 1199;
// Packet k (1 to 4) of a dealing leaves this long after the dealing starts.
constexpr std::int64_t PacketAfterDealingStart(int k) {
    return 800 * k;
}
constexpr std::int64_t Packet(int k) {
    return playerDealingStarts + PacketAfterDealingStart(k);
}
inline constexpr std::int64_t sortStarts = Packet(4) + 1000;
// The hands are drawn and the first player is on move.
inline constexpr std::int64_t firstTurn = sortStarts + 500;

}  // namespace vorlin::test::Timeline
