#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorlin {

// The shared tree database on NATS servers, when the settings file names one (the local server
// writes it: vorlin-cli server). The password is a secret.
struct OnlineDatabaseSettings {
    std::vector<std::string> servers;  // "nats://127.0.0.1:4250", one per node
    std::string user;
    std::string password;
    std::string bucket = "vorlin";
    std::string caFile;  // TLS with this CA when set
};

// The implementer's settings: values the app ships with that a settings file may override. A
// value: each app reads its own once where it starts and keeps it in its services. Secrets
// among them are never logged or shown.
struct AppSettings {
    std::string firstSupportEmail = "support@vorlin.app";
    std::string secondSupportEmail = "help@vorlin.app";
    std::string interstitialAdUnitId = "vorlin-house-interstitial";
    std::string rewardedAdUnitId = "vorlin-house-rewarded";
    // None: the statistics stay in the embedded file and there is no online mode.
    std::optional<OnlineDatabaseSettings> onlineDatabase;

    // The defaults overridden by the file's known keys; the defaults alone when the file is
    // missing or bad (a bad file logs one error line).
    static AppSettings FromFile(const std::filesystem::path& file);
    // $VORLIN_SETTINGS_FILE when set, else $XDG_CONFIG_HOME/vorlin/settings.json, else
    // ~/.config/vorlin/settings.json.
    static std::filesystem::path SettingsPath();
};

}  // namespace vorlin
