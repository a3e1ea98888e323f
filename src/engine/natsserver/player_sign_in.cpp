#include "engine/natsserver/player_sign_in.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr std::size_t kShortestSecret = 32;
constexpr std::size_t kLongestSecret = 128;

bool SameDigest(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

SignInVerdict Refused(std::string why) {
    return SignInVerdict{std::nullopt, std::move(why)};
}

// Whether the secret is the one the player's first sign-in kept (keeping it when none is).
bool SecretHolds(const PlayerSignInRequest& request, const SignInRecords& records) {
    const std::string digest = SecretDigest(request.password);
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (const auto stored = records.storedDigest(request.user))
            return SameDigest(*stored, digest);
        if (records.keepDigest(request.user, digest)) return true;
        // Another connection of the same id kept its digest first: compare with that one.
    }
    return false;
}

}  // namespace

SignInVerdict DecideSignIn(const PlayerSignInRequest& request, std::string_view bucket,
                           const SignInRecords& records) {
    if (!IsPlainToken(request.user)) return Refused("not a player id");
    if (!IsSecretShaped(request.password)) return Refused("no secret of a player's kind");
    if (!request.game.empty() && !IsPlainToken(request.game)) return Refused("not a game id");
    if (!SecretHolds(request, records)) {
        return Refused("player " + request.user + " signed in with another secret");
    }
    std::optional<std::string> game;
    if (!request.game.empty()) {
        const auto players = records.playersOf(request.game);
        if (!players) return Refused("game " + request.game + " cannot be read");
        if (std::find(players->begin(), players->end(), request.user) == players->end()) {
            return Refused("game " + request.game + " does not list player " + request.user);
        }
        game = request.game;
    }
    return SignInVerdict{PlayerPermissions(bucket, request.user, game), ""};
}

bool IsSecretShaped(std::string_view secret) {
    return secret.size() >= kShortestSecret && secret.size() <= kLongestSecret &&
           std::all_of(secret.begin(), secret.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

std::string SecretDigest(std::string_view secret) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned length = 0;
    EVP_Digest(secret.data(), secret.size(), digest.data(), &length, EVP_sha256(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned i = 0; i < length; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}

}  // namespace engine
