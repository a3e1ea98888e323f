#pragma once

#include <string>

#include "settings/app_settings.h"
#include "settings/language.h"
#include "settings/player_prefs_utils.h"
#include "text/translations.h"

namespace vorlin {

// One app's texts: in the language of its preferences, read at every call, and naming the
// support addresses of its settings. Both outlive this.
class Texts {
  public:
    Texts(const PlayerPrefsUtils& prefs, const AppSettings& settings)
        : prefs_(prefs), settings_(settings) {}

    Language GetLanguage() const { return prefs_.GetLanguage(); }
    std::string Get(TranslationKey key) const;
    // The text in full Unicode upper case, as buttons and names show it.
    std::string GetUpperCase(TranslationKey key) const;

  private:
    const PlayerPrefsUtils& prefs_;
    const AppSettings& settings_;
};

}  // namespace vorlin
