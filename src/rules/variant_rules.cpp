#include "rules/variant_rules.h"

#include "rules/game_params.h"

namespace vorlin {

namespace {
constexpr VariantRules kRegular{GameType::reverse, false, 1, GameParams::pointsForRegularNotch};
constexpr VariantRules kReverse{GameType::regular, true, -1, GameParams::pointsForReverseNotch};
// A value outside the enum (only a cast makes one): nothing is worth anything.
constexpr VariantRules kNoVariant{GameType::regular, false, 0, 0};
}  // namespace

const VariantRules& RulesOf(GameType type) {
    switch (type) {
        case GameType::regular:
            return kRegular;
        case GameType::reverse:
            return kReverse;
    }
    return kNoVariant;
}

}  // namespace vorlin
