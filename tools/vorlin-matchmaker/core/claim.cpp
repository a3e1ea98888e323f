/*
 * Turns a claim into its stored text and back, and treats whatever does not parse as a claim as
 * free.
 */
#include "core/claim.h"

namespace vorlin::matchmaker {

std::string ClaimText(const Claim& claim) {
    return claim.gameId + " " + claim.partner;
}

std::optional<Claim> ClaimIn(const engine::Json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.empty()) return std::nullopt;
    // Split at the first space, so a game id must hold none: "g1 ann" gives g1 and ann, "g1" an
    // empty partner.
    const std::size_t space = text.find(' ');
    if (space == std::string::npos) return Claim{text, ""};
    return Claim{text.substr(0, space), text.substr(space + 1)};
}

bool IsFreeOfClaims(const engine::Json& value) {
    return !ClaimIn(value);
}

}  // namespace vorlin::matchmaker
