#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a user of the local server may do with the tree's bucket.
enum class NatsRole {
    operator_,   // everything: creates the bucket, and is the only one who may delete it
    matchmaker,  // writes every key, reads and watches; leaves the stream itself alone
    player,      // reads and watches everything, writes only its own parts of the tree
};

// "operator", "matchmaker", "player".
std::string_view RoleName(NatsRole role);

// The subjects a user may publish and subscribe to. A denied subject stays denied whatever the
// allow list says. An unrestricted user has no limits at all.
struct NatsPermissions {
    bool unrestricted = false;
    std::vector<std::string> publishAllow;
    std::vector<std::string> publishDeny;
    std::vector<std::string> subscribeAllow;
};

// The permissions of role on the bucket named bucket. A key-value put is a publish to
// "$KV.<bucket>.<key>", so publish permissions say which keys a user writes.
NatsPermissions PermissionsFor(NatsRole role, std::string_view bucket);

}  // namespace engine
