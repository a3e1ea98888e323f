#pragma once

#include <array>
#include <optional>

#include "match/match.h"
#include "model/card.h"
#include "model/move.h"
#include "model/position.h"
#include "rules/game_type.h"

namespace vorlin {

// What everybody at the table sees of one seat: its score, its notches and the cards it took.
struct SeatRecord {
    int allGamesPoints = 0;
    int earlierSingleGamesPoints = 0;  // the sum of the counted single games
    int notches = 0;
    bool canScoreNotches = true;
    Cards cardsTaken;  // in this single game
    int handSize = 0;

    friend bool operator==(const SeatRecord&, const SeatRecord&) = default;
};

// Everything a player at the table may know at its own turn, and nothing more: its own hand,
// the table, the moves of this single game, both seats' scores and taken cards, how many cards
// the other side holds and the deck still has, and the deck's last card, which the status line
// announces. The other side's cards and the deck order are not in it: `unseen` holds those cards
// together, in canonical order, so that two deals that differ only there give equal views.
struct PlayerView {
    GameType variant = GameType::regular;
    Position seat = Position::top;
    Cards hand;                       // in hand order
    Cards table;                      // in table order
    Moves moves;                      // of this single game, oldest first
    std::array<SeatRecord, 2> seats;  // by seat: top, bottom
    int deckSize = 0;
    std::optional<Card> lastCardInDeck;  // while the deck has cards
    std::optional<Position> lastTakenBy;
    std::optional<Position> playerOnGameTurn;
    Cards unseen;  // the other side's hand and the deck, sorted

    const SeatRecord& Own() const { return seats[static_cast<std::size_t>(seat)]; }
    const SeatRecord& Other() const;
    Position OtherSeat() const;

    friend bool operator==(const PlayerView&, const PlayerView&) = default;
};

// The view of the seat on the match. The seat is normally the one on move.
PlayerView MakePlayerView(const Match& match, Position seat);

}  // namespace vorlin
