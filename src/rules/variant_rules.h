#pragma once

#include "rules/game_type.h"

namespace vorlin {

// What differs between the regular and the reverse game, as one value per variant. A game
// chooses its variant once; the rules, the computer and the screens ask this value, not the
// variant's name.
struct VariantRules {
    GameType other = GameType::reverse;  // what a switch of the variant changes to
    // The rule completes the user's take with the largest take among the cards not marked, so
    // a card that can take always takes (the reverse rule).
    bool completesTakes = false;
    // +1 where points and cards are worth having and the higher score wins, -1 where they count
    // against the player and the lower score wins: a player maximises the sign times the points.
    // 0 only for a value outside the enum, which no game plays.
    int scoreSign = 1;
    int notchPoints = 0;  // the value of one notch

    bool HigherScoreWins() const { return scoreSign >= 0; }
    // Whether a player would rather have a than b, of points or of taken cards.
    bool Prefers(int a, int b) const { return HigherScoreWins() ? a > b : a < b; }
    // Whether the user lost a decided game (the scores differ) to the opponent.
    bool UserHasLost(int userScore, int opponentScore) const {
        return (userScore < opponentScore) == HigherScoreWins();
    }
};

// The rules of the variant.
const VariantRules& RulesOf(GameType type);

}  // namespace vorlin
