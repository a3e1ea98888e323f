#pragma once

#include "rules/game_type.h"
#include "text/translations.h"

namespace vorlin {

// The texts that differ by the variant.
struct VariantTexts {
    TranslationKey name;            // the game screen's variant button
    TranslationKey switchQuestion;  // asks whether to change to the other variant
};

const VariantTexts& TextsOf(GameType variant);

}  // namespace vorlin
