#pragma once

#include <optional>
#include <variant>

#include "match/match.h"
#include "model/card.h"
#include "model/position.h"

namespace vorlin {

// What one step of the match did, as a value the board shows: each kind names what moved
// where. The flow makes one from the operation it applied and what that operation answered;
// the view animates and redraws from it and the match after it.
namespace match_event {

// New players sit down: their names, and an empty board as for a single game.
struct GameStarted {};
// The hands, the table and the piles are emptied and the deck put away; scores and notches
// stand as counted.
struct SingleGameStarted {};
// The deck appears and is shuffled.
struct DeckShuffled {};
// The first cards of the deck set out, face up, for the table.
struct TableCardsDealt {};
// The table's cards have landed and lie on the table.
struct TableCardsLanded {};
// The dealing's cards wait on the deck, a hand's worth for each seat.
struct PlayerCardsDealt {
    Dealing dealing;
};
// One packet of three flies to the seat: its second one when secondPacket; the dealing's last
// packet leaves the deck empty, or not.
struct PacketDealt {
    Position seat;
    bool secondPacket = false;
    bool lastOfDealing = false;
};
// The seat's hand was sorted: the cards fly from the order dealt to the order of the hand.
struct HandSorted {
    Position seat;
    Cards dealt;
};
// The dealt cards have landed and lie in the hands.
struct DealingLanded {};
// The opponent's chosen card turns face up in its hand (none: all face down again).
struct OpponentCardShown {
    std::optional<int> handIndex;
};
// Marks on the table cards changed.
struct TableMarked {};
// The seat put the card on the table.
struct Discarded {
    PlayedCard played;
};
// The seat took the cards with its card; a notch scored with it.
struct Took {
    PlayedCard played;
};
// The single game was counted: the cards left went to the last taker.
struct SingleGameCounted {
    DeckCount count;
};
// The seat is on move; none while nobody is.
struct TurnPassed {
    std::optional<Position> seat;
};
// A saved game goes on: the deck shows if cards are left in it.
struct GameContinued {};

}  // namespace match_event

using MatchEvent =
    std::variant<match_event::GameStarted, match_event::SingleGameStarted,
                 match_event::DeckShuffled, match_event::TableCardsDealt,
                 match_event::TableCardsLanded, match_event::PlayerCardsDealt,
                 match_event::PacketDealt, match_event::HandSorted, match_event::DealingLanded,
                 match_event::OpponentCardShown, match_event::TableMarked, match_event::Discarded,
                 match_event::Took, match_event::SingleGameCounted, match_event::TurnPassed,
                 match_event::GameContinued>;

}  // namespace vorlin
