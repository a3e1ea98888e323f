#pragma once

#include <filesystem>
#include <string>

namespace vorlin {

// How this installation signs in to the online database: as its player id, with a secret of its
// own that the servers' sign-in service learns at the first sign-in and asks for ever after.
// Nothing is shared with any other installation, so a leaked secret gives one player's rights.
struct DeviceSignIn {
    std::string player;
    std::string secret;  // never logged or shown
};

// The sign-in kept in file for player, or a new one, made and kept there (mode 0600) when the
// file is missing, unreadable or holds another player's. A sign-in that cannot be kept is still
// returned, for this run; a line says why.
DeviceSignIn LoadOrMakeDeviceSignIn(const std::filesystem::path& file, const std::string& player);

// Beside the preferences: "<prefs name>.signin.json" ("prefs.signin.json"); empty when the
// preferences live in memory only.
std::filesystem::path DeviceSignInPath(const std::filesystem::path& prefsFile);

}  // namespace vorlin
