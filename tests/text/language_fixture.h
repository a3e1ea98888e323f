#pragma once

#include <gtest/gtest.h>

#include "engine/prefs/prefs_store.h"
#include "settings/app_settings.h"
#include "settings/language.h"
#include "settings/player_prefs_utils.h"
#include "text/texts.h"

namespace vorlin::test {

// Every test starts with an empty in-memory preferences store (so the language is absent) and
// settings with known support addresses, never the user's own files; texts over both.
class LanguageTest : public ::testing::Test {
  protected:
    LanguageTest() {
        settings.firstSupportEmail = "first@example.org";
        settings.secondSupportEmail = "second@example.org";
    }

    void Use(Language language) { prefs.SetLanguage(language); }
    // The language of the preferences, as the app's texts read it.
    Language InUse() const { return prefs.GetLanguage(); }

    engine::PrefsStore store;
    PlayerPrefsUtils prefs{store};
    AppSettings settings;
    Texts texts{prefs, settings};
};

}  // namespace vorlin::test
