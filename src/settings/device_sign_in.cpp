/*
 * Keeps one player's sign-in as a small JSON object and hands it back on later runs. A kept file
 * is tried first and used only when its player matches; otherwise a new secret is made and written
 * there, and the caller gets it whether or not the write succeeds. An empty path skips both the
 * reading and the writing.
 */
#include "settings/device_sign_in.h"

#include <nlohmann/json.hpp>

#include <random>

#include "engine/platform/log.h"
#include "engine/platform/stored_file.h"
#include "engine/prefs/atomic_file.h"

namespace vorlin {

namespace {

using nlohmann::json;

constexpr std::size_t kSecretBytes = 32;

// 32 bytes from the system's randomness, in hexadecimal.
std::string NewSecret() {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string secret;
    for (std::size_t i = 0; i < kSecretBytes; ++i) {
        const unsigned byte = random() & 0xff;
        // The high four bits give the first digit: 167 is 10 * 16 + 7, so it becomes "a7". Leading
        // zeros stay, which makes every secret 64 characters long.
        secret += kHex[byte >> 4];
        secret += kHex[byte & 15];
    }
    return secret;
}

std::optional<DeviceSignIn> Kept(const std::filesystem::path& file) {
    const engine::FileRead read = engine::ReadWholeFile(file, 4096);
    if (read.missing || !read.error.empty()) return std::nullopt;
    const json document = json::parse(read.bytes, nullptr, /*allow_exceptions=*/false);
    // Text that does not parse yields a discarded value, which is no object either, so broken JSON
    // ends here without an exception.
    if (!document.is_object()) return std::nullopt;
    const json player = document.value("player", json());
    const json secret = document.value("secret", json());
    // A missing member was read as null and fails the string test like one of the wrong type.
    if (!player.is_string() || !secret.is_string() || secret.get<std::string>().empty()) {
        return std::nullopt;
    }
    return DeviceSignIn{player.get<std::string>(), secret.get<std::string>()};
}

}  // namespace

DeviceSignIn LoadOrMakeDeviceSignIn(const std::filesystem::path& file, const std::string& player) {
    if (!file.empty()) {
        if (auto kept = Kept(file); kept && kept->player == player) return *kept;
    }
    DeviceSignIn made{player, NewSecret()};
    if (file.empty()) return made;
    const std::string document = json{{"player", made.player}, {"secret", made.secret}}.dump();
    const std::string error =
        engine::ReplaceFileAtomically(file, document + "\n", engine::FileAccess::ownerOnly);
    if (!error.empty()) {
        engine::Log::Error("online: the sign-in could not be kept (" + error +
                           "); a new one serves this run only");
    }
    return made;
}

std::filesystem::path DeviceSignInPath(const std::filesystem::path& prefsFile) {
    if (prefsFile.empty()) return {};
    // Only the last extension goes: "dir/prefs.json" gives "dir/prefs.signin.json".
    return prefsFile.parent_path() / (prefsFile.stem().string() + ".signin.json");
}

}  // namespace vorlin
