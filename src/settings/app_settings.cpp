/*
 * Reads the settings file over the built-in defaults. FromFile reads and parses the file and hands
 * the document to ApplyKeys, which sets the plain text fields and then the online database. The
 * Apply functions answer with an error text, or nothing when all went well, and the first error
 * ends the work. It is all or nothing: one bad value drops the whole file, even keys that were
 * already applied.
 */
#include "settings/app_settings.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/platform/bounded_json.h"
#include "engine/platform/log.h"
#include "engine/platform/stored_file.h"
#include "engine/platform/user_files.h"

namespace vorlin {

namespace {
using nlohmann::json;

std::optional<std::string> ApplyText(const json& object, const char* key, std::string& field) {
    const auto found = object.find(key);
    // An absent key is no error and leaves the field at its default. For the bucket that is
    // "vorlin".
    if (found == object.end()) return std::nullopt;
    if (!found->is_string()) return std::string("\"") + key + "\" is not a text";
    // The error above names the key and never the value, which keeps secrets out of the log line
    // that FromFile writes.
    field = found->get<std::string>();
    return std::nullopt;
}

// "onlineDatabase": {"servers": [...], "user", "password", "bucket", "caFile"}.
std::optional<std::string> ApplyOnlineDatabase(const json& document, AppSettings& settings) {
    const auto found = document.find("onlineDatabase");
    // An explicit null means the same as leaving the key out: no online database.
    if (found == document.end() || found->is_null()) return std::nullopt;
    if (!found->is_object()) return "\"onlineDatabase\" is not an object";
    // Filled on the side and moved into the settings only when complete, so a bad entry leaves no
    // half-made database there.
    OnlineDatabaseSettings online;
    const auto servers = found->find("servers");
    if (servers == found->end() || !servers->is_array() || servers->empty()) {
        return "\"onlineDatabase\" names no servers";
    }
    for (const json& server : *servers) {
        if (!server.is_string()) return "a server of \"onlineDatabase\" is not a text";
        online.servers.push_back(server.get<std::string>());
    }
    // std::pair deduces const char* from each literal whatever its length, which gives the four
    // entries the one type the loop needs.
    for (const auto& [key, field] :
         {std::pair{"user", &online.user}, std::pair{"password", &online.password},
          std::pair{"bucket", &online.bucket}, std::pair{"caFile", &online.caFile}}) {
        if (auto error = ApplyText(*found, key, *field)) return "in \"onlineDatabase\": " + *error;
    }
    settings.onlineDatabase = std::move(online);
    return std::nullopt;
}

// The file's keys and the fields they set. Values are never logged: some are secrets.
std::optional<std::string> ApplyKeys(const json& document, AppSettings& settings) {
    if (!document.is_object()) return "the top level is not an object";
    // Pointers to members let one loop serve all four fields; another plain text setting takes
    // only a row here. Keys not listed are passed over without an error.
    const std::pair<const char*, std::string AppSettings::*> fields[] = {
        {"firstSupportEmail", &AppSettings::firstSupportEmail},
        {"secondSupportEmail", &AppSettings::secondSupportEmail},
        {"interstitialAdUnitId", &AppSettings::interstitialAdUnitId},
        {"rewardedAdUnitId", &AppSettings::rewardedAdUnitId},
    };
    for (const auto& [key, field] : fields) {
        if (auto error = ApplyText(document, key, settings.*field)) return error;
    }
    return ApplyOnlineDatabase(document, settings);
}
}  // namespace

AppSettings AppSettings::FromFile(const std::filesystem::path& file) {
    if (file.empty()) return {};
    const engine::FileRead read = engine::ReadWholeFile(file);
    // Having no settings file is the ordinary case and logs nothing.
    if (read.missing) return {};
    AppSettings settings;
    std::optional<std::string> error;
    if (!read.error.empty()) {
        error = read.error;
    } else {
        const engine::BoundedJson document = engine::ParseBoundedJson(read.bytes);
        // The document's value is looked at only when parsing gave no error.
        error = !document.error.empty() ? document.error : ApplyKeys(document.value, settings);
    }
    if (!error) return settings;
    // The file is the implementer's: it is only read, never set aside or replaced.
    engine::Log::Error("settings: \"" + file.string() + "\" is unusable (" + *error +
                       "); using the built-in settings");
    // Fresh defaults, not the local settings: if the first address was good and the second a
    // number, the first has already been overwritten there.
    return {};
}

std::filesystem::path AppSettings::SettingsPath() {
    return engine::UserFile(engine::UserFolder::config, "VORLIN_SETTINGS_FILE", "settings.json");
}

}  // namespace vorlin
