#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/db/snapshot.h"

namespace vorlin::matchmaker {

// A matchmaker's hold on one player while it pairs it: the game it puts the player in and the
// partner there. Stored as one text leaf, "<game id> <partner>", so that compare-and-set makes
// and releases it. A released claim is the empty text rather than no key: a removal is not a
// compare-and-set on every backend, and a removal that lands after another matchmaker's new
// claim would let a third claim the player too.
struct Claim {
    std::string gameId;
    std::string partner;

    bool operator==(const Claim&) const = default;
};

inline constexpr std::string_view kReleasedClaim = "";

std::string ClaimText(const Claim& claim);
// None for no key, a released claim, or a value no matchmaker writes.
std::optional<Claim> ClaimIn(const engine::Json& value);
// Whether the node holds no claim, and a new one may be made over it.
bool IsFreeOfClaims(const engine::Json& value);

}  // namespace vorlin::matchmaker
