/*
 * Maps a game variant to its pair of translation keys, held as constants; any value but `reverse`
 * gets the regular game's pair.
 */
#include "text/variant_texts.h"

namespace vorlin {

namespace {
constexpr VariantTexts kRegular{TranslationKey::regularGame,
                                TranslationKey::gameTypeRegularMessage};
constexpr VariantTexts kReverse{TranslationKey::reverseGame,
                                TranslationKey::gameTypeReverseMessage};
}  // namespace

const VariantTexts& TextsOf(GameType variant) {
    return variant == GameType::reverse ? kReverse : kRegular;
}

}  // namespace vorlin
