/*
 * Keeps a client's sign-in details in one member of a JSON settings file that other code may
 * share, and turns them into client settings. Writing is read, change, write back: the whole
 * document is loaded, one member replaced and everything rewritten as a private file. Reading is
 * stricter than writing, since a member stored without a user gives no credentials back. The game
 * is never stored, so it comes back empty.
 */
#include "engine/natsserver/nats_credentials.h"

#include <nlohmann/json.hpp>

#include "engine/natsserver/private_files.h"
#include "engine/platform/bounded_json.h"

namespace engine {

namespace {

using nlohmann::json;

constexpr const char* kMember = "onlineDatabase";

// A member of another type counts as absent, so a hand-edited number or null gives an empty text
// instead of a JSON type exception.
std::string TextMember(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

}  // namespace

std::string WriteOnlineDatabase(const std::filesystem::path& file,
                                const NatsCredentials& credentials) {
    const TextRead read = ReadText(file);
    if (!read.error.empty()) return read.error;
    json document = json::object();
    // An empty file, as an editor may leave one, holds nothing to keep.
    if (read.text.find_first_not_of(" \t\r\n") != std::string::npos) {
        // Bounded: the document is written back whole, by recursion.
        document = ParseBoundedJson(read.text).value;
        if (!document.is_object()) {
            return file.string() + " is not a JSON object; it was left as it is";
        }
    }
    // Assigning a new object drops what the member held before, so a former user and password do
    // not survive a write with an empty user.
    json& member =
        document[kMember] = {{"servers", credentials.servers}, {"bucket", credentials.bucket}};
    // Without a user, a game signs in as its own player.
    if (!credentials.user.empty()) {
        member["user"] = credentials.user;
        member["password"] = credentials.password;
    }
    return WritePrivateFile(file, document.dump(2) + "\n");
}

std::optional<NatsCredentials> ReadOnlineDatabase(const std::filesystem::path& file) {
    const TextRead read = ReadText(file);
    if (read.missing || !read.error.empty()) return std::nullopt;
    const json document = ParseBoundedJson(read.text).value;
    if (!document.is_object()) return std::nullopt;
    const auto member = document.find(kMember);
    if (member == document.end() || !member->is_object()) return std::nullopt;
    // Filled by position, in the order the struct declares its fields: servers, user, password,
    // bucket, game.
    NatsCredentials credentials{{},
                                TextMember(*member, "user"),
                                TextMember(*member, "password"),
                                TextMember(*member, "bucket"),
                                ""};
    if (credentials.user.empty() || credentials.password.empty()) return std::nullopt;
    if (const auto servers = member->find("servers");
        servers != member->end() && servers->is_array()) {
        // Entries that are not strings are skipped; the list may end up empty and the credentials
        // are still returned.
        for (const json& server : *servers) {
            if (server.is_string()) credentials.servers.push_back(server.get<std::string>());
        }
    }
    return credentials;
}

NatsSettings SettingsOf(const NatsCredentials& credentials) {
    NatsSettings settings;
    settings.servers = credentials.servers;
    settings.user = credentials.user;
    settings.password = credentials.password;
    settings.bucket = credentials.bucket;
    settings.game = credentials.game;
    return settings;
}

}  // namespace engine
