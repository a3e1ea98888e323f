/*
 * Passes the stored settings and the language of the moment to each lookup; capitals are applied
 * to the finished text.
 */
#include "text/texts.h"

#include "text/string_extension.h"

namespace vorlin {

std::string Texts::Get(TranslationKey key) const {
    return Translations::Get(key, GetLanguage(), settings_);
}

std::string Texts::GetUpperCase(TranslationKey key) const {
    return StringExtension::UpperCase(Get(key));
}

}  // namespace vorlin
