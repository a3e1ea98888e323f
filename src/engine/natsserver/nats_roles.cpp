#include "engine/natsserver/nats_roles.h"

#include <span>

namespace engine {

namespace {

// "{B}" stands for the bucket's name in the subjects below.

// Reading and watching the bucket: binding to it, direct and stream gets, and the ordered push
// consumers of watches, which are created, asked about, flow-controlled (a watch of more than
// about a megabyte stalls without it) and deleted. Nothing else a get, a watch or a put needs:
// no account information, no pull requests, no acknowledgements (the consumers ack nothing).
constexpr std::string_view kReadAndWatch[] = {
    "$JS.API.STREAM.NAMES",
    "$JS.API.STREAM.INFO.KV_{B}",
    "$JS.API.STREAM.MSG.GET.KV_{B}",
    "$JS.API.DIRECT.GET.KV_{B}.>",
    "$JS.API.CONSUMER.CREATE.KV_{B}",
    "$JS.API.CONSUMER.CREATE.KV_{B}.>",
    "$JS.API.CONSUMER.INFO.KV_{B}.>",
    "$JS.API.CONSUMER.DELETE.KV_{B}.>",
    "$JS.FC.KV_{B}.>",
};

// The stream behind the bucket is the operator's: nobody else deletes, reconfigures or purges it.
constexpr std::string_view kStreamChanges[] = {
    "$JS.API.STREAM.DELETE.>",
    "$JS.API.STREAM.UPDATE.>",
    "$JS.API.STREAM.PURGE.>",
};

// Replies to every request arrive in the requester's inbox.
constexpr std::string_view kReplies[] = {"_INBOX.>"};

constexpr std::string_view kEveryKey[] = {">"};

// The tree's paths map to keys one segment per token, so "X.>" is the subtree X. A player
// writes its queue entries and its presence while it waits, a game's deck and moves, and the
// usage statistics.
constexpr std::string_view kPlayerKeys[] = {
    "MULTIPLAYER.matchmaking.>",
    "MULTIPLAYER.presence.>",
    "MULTIPLAYER.games.*.deck.>",
    "MULTIPLAYER.games.*.moves.>",
    "Android.>",
};
// Who plays a game is the matchmaker's decision alone.
constexpr std::string_view kMatchmakerOnlyKeys[] = {"MULTIPLAYER.games.*.playersIds.>"};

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

void AddKeys(std::vector<std::string>& to, std::span<const std::string_view> keys,
             std::string_view bucket) {
    for (std::string_view key : keys)
        to.push_back("$KV." + std::string(bucket) + "." + std::string(key));
}

NatsPermissions ReaderWriting(std::span<const std::string_view> keys,
                              std::span<const std::string_view> forbiddenKeys,
                              std::string_view bucket) {
    NatsPermissions permissions;
    AddKeys(permissions.publishAllow, keys, bucket);
    AddSubjects(permissions.publishAllow, kReadAndWatch, bucket);
    AddKeys(permissions.publishDeny, forbiddenKeys, bucket);
    AddSubjects(permissions.publishDeny, kStreamChanges, bucket);
    AddSubjects(permissions.subscribeAllow, kReplies, bucket);
    return permissions;
}

}  // namespace

std::string_view RoleName(NatsRole role) {
    switch (role) {
        case NatsRole::operator_:
            return "operator";
        case NatsRole::matchmaker:
            return "matchmaker";
        case NatsRole::player:
            return "player";
    }
    return "player";
}

NatsPermissions PermissionsFor(NatsRole role, std::string_view bucket) {
    switch (role) {
        case NatsRole::operator_: {
            NatsPermissions everything;
            everything.unrestricted = true;
            return everything;
        }
        case NatsRole::matchmaker:
            return ReaderWriting(kEveryKey, {}, bucket);
        case NatsRole::player:
            return ReaderWriting(kPlayerKeys, kMatchmakerOnlyKeys, bucket);
    }
    return ReaderWriting({}, {}, bucket);
}

}  // namespace engine
