#include "engine/natsserver/nats_roles.h"

#include <algorithm>
#include <span>

namespace engine {

namespace {

// "{B}" stands for the bucket's name in the subjects below.

// Binding to the bucket, flow control of the watches' consumers (a watch of more than about a
// megabyte stalls without it), and deleting them. Nothing of this reads a value.
constexpr std::string_view kBucketUse[] = {
    "$JS.API.STREAM.INFO.KV_{B}",
    "$JS.API.CONSUMER.DELETE.KV_{B}.>",
    "$JS.FC.KV_{B}.>",
};

// Reading and watching every key: gets of any key (a direct get names its key in its subject, a
// stream get in its body), and consumers of any filter. A watch names its filter in the
// subject it is created on ("...CREATE.KV_B.<consumer>.<filter>"), so a player's reads can be
// limited per key; the older form without it is the services' only.
constexpr std::string_view kReadEverything[] = {
    "$JS.API.STREAM.NAMES",
    "$JS.API.STREAM.MSG.GET.KV_{B}",
    "$JS.API.DIRECT.GET.KV_{B}.>",
    "$JS.API.CONSUMER.CREATE.KV_{B}",
    "$JS.API.CONSUMER.CREATE.KV_{B}.>",
    "$JS.API.CONSUMER.INFO.KV_{B}.>",
};

// The stream behind the bucket is the operator's: nobody else deletes, reconfigures or purges it.
constexpr std::string_view kStreamChanges[] = {
    "$JS.API.STREAM.DELETE.>",
    "$JS.API.STREAM.UPDATE.>",
    "$JS.API.STREAM.PURGE.>",
};

constexpr std::string_view kEveryKey[] = {">"};

std::string ForBucket(std::string_view subject, std::string_view bucket) {
    std::string text(subject);
    for (std::size_t at = text.find("{B}"); at != std::string::npos; at = text.find("{B}", at)) {
        text.replace(at, 3, bucket);
        at += bucket.size();
    }
    return text;
}

void AddSubjects(std::vector<std::string>& to, std::span<const std::string_view> subjects,
                 std::string_view bucket) {
    for (std::string_view subject : subjects) to.push_back(ForBucket(subject, bucket));
}

std::string KeySubject(std::string_view bucket, std::string_view key) {
    return "$KV." + std::string(bucket) + "." + std::string(key);
}

NatsPermissions ServiceReadingAndWriting(std::string_view bucket) {
    NatsPermissions permissions;
    for (std::string_view key : kEveryKey)
        permissions.publishAllow.push_back(KeySubject(bucket, key));
    AddSubjects(permissions.publishAllow, kBucketUse, bucket);
    AddSubjects(permissions.publishAllow, kReadEverything, bucket);
    AddSubjects(permissions.publishDeny, kStreamChanges, bucket);
    permissions.subscribeAllow.push_back("_INBOX.>");
    return permissions;
}

// The keys a player writes, those it reads and watches besides them, and the leaves above its
// nodes, which the tree reads (a node below a leaf replaces it) but which never hold anything.
// The tree's paths map to keys one segment per token, so "X.>" is the subtree X.
struct PlayerKeys {
    std::vector<std::string> written;
    std::vector<std::string> readOnly;
    std::vector<std::string> leavesAbove;
};

PlayerKeys KeysOf(std::string_view player, const std::optional<std::string>& game) {
    const std::string id(player);
    PlayerKeys keys;
    keys.written = {"MULTIPLAYER.matchmaking." + id + ".>", "MULTIPLAYER.presence." + id + ".>",
                    "Android.>"};
    if (game) {
        keys.written.push_back("MULTIPLAYER.games." + *game + ".deck.>");
        keys.written.push_back("MULTIPLAYER.games." + *game + ".moves.>");
    }
    // Who plays which game: a waiting device reads it for the game id it was given, before it
    // signs in for that game.
    keys.readOnly = {"MULTIPLAYER.games.*.playersIds.>"};
    keys.leavesAbove = {"_",
                        "MULTIPLAYER._",
                        "MULTIPLAYER.matchmaking._",
                        "MULTIPLAYER.presence._",
                        "MULTIPLAYER.games._",
                        "MULTIPLAYER.games.*._"};
    return keys;
}

}  // namespace

std::string_view RoleName(NatsRole role) {
    switch (role) {
        case NatsRole::operator_:
            return "operator";
        case NatsRole::matchmaker:
            return "matchmaker";
        case NatsRole::signin:
            return "signin";
        case NatsRole::player:
            return "player";
    }
    return "player";
}

NatsPermissions PermissionsFor(NatsRole role, std::string_view bucket) {
    switch (role) {
        case NatsRole::operator_:
        case NatsRole::signin: {
            // The sign-in service is alone in its account: nothing of the bucket is there.
            NatsPermissions everything;
            everything.unrestricted = true;
            return everything;
        }
        case NatsRole::matchmaker:
            return ServiceReadingAndWriting(bucket);
        case NatsRole::player:
            break;
    }
    return PlayerPermissions(bucket, "", std::nullopt);
}

NatsPermissions PlayerPermissions(std::string_view bucket, std::string_view player,
                                  const std::optional<std::string>& game) {
    NatsPermissions permissions;
    if (!IsPlainToken(player) || (game && !IsPlainToken(*game))) return permissions;
    const PlayerKeys keys = KeysOf(player, game);
    const std::string stream = "KV_" + std::string(bucket);
    AddSubjects(permissions.publishAllow, kBucketUse, bucket);
    auto readable = keys.written;
    readable.insert(readable.end(), keys.readOnly.begin(), keys.readOnly.end());
    for (const std::string& key : keys.written)
        permissions.publishAllow.push_back(KeySubject(bucket, key));
    for (const std::string& key : readable) {
        permissions.publishAllow.push_back("$JS.API.DIRECT.GET." + stream + "." +
                                           KeySubject(bucket, key));
        permissions.publishAllow.push_back("$JS.API.CONSUMER.CREATE." + stream + ".*." +
                                           KeySubject(bucket, key));
    }
    for (const std::string& key : keys.leavesAbove) {
        permissions.publishAllow.push_back("$JS.API.DIRECT.GET." + stream + "." +
                                           KeySubject(bucket, key));
    }
    AddSubjects(permissions.publishDeny, kStreamChanges, bucket);
    permissions.subscribeAllow.push_back(InboxPrefix(player) + ".>");
    return permissions;
}

std::string InboxPrefix(std::string_view user) {
    return "_INBOX." + std::string(user);
}

bool IsPlainToken(std::string_view name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

}  // namespace engine
