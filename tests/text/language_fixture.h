#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/prefs_store.h"
#include "settings/app_settings.h"
#include "settings/language.h"
#include "settings/player_prefs_utils.h"

namespace vorlin::test {

// Every test starts with an empty in-memory preferences store (so the language is absent) and
// settings with known support addresses, never the user's own files.
class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SetDefaultPrefs(std::make_unique<engine::PrefsStore>());
        settings.firstSupportEmail = "first@example.org";
        settings.secondSupportEmail = "second@example.org";
    }

    static void Use(Language language) { PlayerPrefsUtils::SetLanguage(language); }

    AppSettings settings;
};

}  // namespace vorlin::test
