/*
 * Reads a NATS sign-in in two ways, one after the other: through the engine's own reader, and,
 * when that gives nothing, from the top level of the file's JSON object. The second way answers a
 * missing file, a read error and an absent user or password alike with no sign-in, so the caller
 * does not learn which it was.
 */
#include "core/credentials_file.h"

#include <nlohmann/json.hpp>

#include "engine/platform/bounded_json.h"
#include "engine/platform/stored_file.h"

namespace vorlin::matchmaker {

namespace {

using nlohmann::json;

// A missing key and a value that is not a string both give "", so one test for empty covers both.
std::string TextMember(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

std::optional<engine::NatsCredentials> TopLevelCredentials(const std::filesystem::path& file) {
    const engine::FileRead read = engine::ReadWholeFile(file);
    if (!read.error.empty() || read.missing) return std::nullopt;
    const json document = engine::ParseBoundedJson(read.bytes).value;
    if (!document.is_object()) return std::nullopt;
    engine::NatsCredentials credentials{{},
                                        TextMember(document, "user"),
                                        TextMember(document, "password"),
                                        TextMember(document, "bucket"),
                                        ""};
    // Only these two are required: a missing bucket stays "" and missing servers leave the list
    // empty.
    if (credentials.user.empty() || credentials.password.empty()) return std::nullopt;
    if (const auto servers = document.find("servers");
        servers != document.end() && servers->is_array()) {
        for (const json& server : *servers) {
            if (server.is_string()) credentials.servers.push_back(server.get<std::string>());
        }
    }
    return credentials;
}

}  // namespace

std::optional<engine::NatsCredentials> ReadCredentialsFile(const std::filesystem::path& file) {
    if (auto credentials = engine::ReadOnlineDatabase(file)) return credentials;
    return TopLevelCredentials(file);
}

}  // namespace vorlin::matchmaker
