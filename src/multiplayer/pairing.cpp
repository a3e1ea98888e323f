/*
 * Reads this device's seat out of a game's ids: the seat "0" id deals, and a missing or non-string
 * id in either seat gives a reading with neither pairing nor refusal.
 */
#include "multiplayer/pairing.h"

namespace vorlin {

namespace {
std::optional<std::string> IdAt(const engine::Json& ids, const char* seat) {
    if (!ids.contains(seat) || !ids[seat].is_string()) return std::nullopt;
    return ids[seat].get<std::string>();
}
}  // namespace

PairingReading ReadPairing(const engine::Json& ids, const std::string& myId) {
    if (!ids.is_object()) return {};
    const std::optional<std::string> dealer = IdAt(ids, "0");
    const std::optional<std::string> other = IdAt(ids, "1");
    if (!dealer || !other) return {};
    // Tested before the single matches: the next line would otherwise pair the device with itself
    // as dealer.
    if (*dealer == myId && *other == myId) {
        return {std::nullopt, "it lists this device in both seats"};
    }
    if (*dealer == myId) return {Pairing{true, *other}, std::nullopt};
    if (*other == myId) return {Pairing{false, *dealer}, std::nullopt};
    return {std::nullopt, "it is between " + *dealer + " and " + *other};
}

}  // namespace vorlin
