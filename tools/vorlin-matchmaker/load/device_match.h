#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "match/match.h"
#include "multiplayer/online_game.h"
#include "rules/random_source.h"

namespace vorlin::matchmaker {

// One device's side of an online game's first single game, as the app plays it: the match with
// this device's player at the bottom, the dealer's deck dealt the same way on both devices (the
// one who does not deal leads), its own moves chosen as the computer chooses, the other's
// entries checked against the match before they are applied. The game ends after moveLimit
// moves, or with the deck counted when the limit is the whole deck.
class DeviceMatch {
  public:
    static constexpr std::size_t kMovesPerDeck = 48;

    DeviceMatch(OnlineGame game, std::size_t moveLimit = kMovesPerDeck);

    const OnlineGame& Game() const { return game_; }
    const Match& State() const { return match_; }

    // The dealer's deck, dealt here; returns the deck string it publishes.
    std::string Deal(const Cards& deck, GameType variant);
    // The other device's deck string, adopted and dealt; the reason when it is refused.
    std::optional<std::string> Adopt(const std::string& deckString);
    bool HasDeck() const { return dealt_; }

    std::size_t MovesPlayed() const { return match_.GetMoves().size(); }
    bool Over() const { return dealt_ && MovesPlayed() >= moveLimit_; }
    // Whether this device's player makes the next move.
    bool MyTurn() const;

    // This device's next move, chosen and applied; returns its entry for the moves string.
    std::string PlayMyMove(RandomEngine& random);
    // The other device's entry at the next index, as written there; the reason it is refused,
    // or none once it is applied.
    std::optional<std::string> ApplyOpponentEntry(const std::string& entryText);

  private:
    void Start(Cards deck, GameType variant);
    void AfterMove();

    OnlineGame game_;
    std::size_t moveLimit_;
    Match match_;
    bool dealt_ = false;
};

}  // namespace vorlin::matchmaker
