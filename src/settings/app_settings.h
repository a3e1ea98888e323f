#pragma once

#include <filesystem>
#include <string>

namespace vorlin {

// The implementer's settings: values the app ships with that a settings file may override.
// Secrets among them are never logged or shown.
struct AppSettings {
    std::string firstSupportEmail = "support@vorlin.app";
    std::string secondSupportEmail = "help@vorlin.app";
    std::string interstitialAdUnitId = "vorlin-house-interstitial";
    std::string rewardedAdUnitId = "vorlin-house-rewarded";

    // The settings in force: the defaults above, overridden by the file at SettingsPath()
    // when it exists and parses. Loaded once, on first use.
    static const AppSettings& Current();
    // Replaces the settings in force (tests).
    static void Override(const AppSettings& settings);
    // The defaults overridden by the file's known keys; the defaults alone when the file is
    // missing or bad (a bad file logs one error line).
    static AppSettings FromFile(const std::filesystem::path& file);
    // $VORLIN_SETTINGS_FILE when set, else $XDG_CONFIG_HOME/vorlin/settings.json, else
    // ~/.config/vorlin/settings.json.
    static std::filesystem::path SettingsPath();
};

}  // namespace vorlin
