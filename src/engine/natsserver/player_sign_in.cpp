/*
 * Decides whether a player's connection is let in and with which permissions. The request's shape
 * is checked first, then the secret against the kept digest, then the game's list of players, and
 * the first failure ends the decision with a refusal. All stored state is reached through the
 * callbacks in SignInRecords, so nothing is remembered here between calls.
 */
#include "engine/natsserver/player_sign_in.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>

namespace engine {

namespace {

constexpr std::size_t kShortestSecret = 32;
constexpr std::size_t kLongestSecret = 128;

// CRYPTO_memcmp takes the same time wherever the texts differ, and it reads a.size() bytes of
// both, so the sizes must be compared first.
bool SameDigest(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

SignInVerdict Refused(std::string why) {
    return SignInVerdict{std::nullopt, std::move(why)};
}

enum class SecretCheck { holds, differs, notKnown };

// Whether the secret is the one the player's first sign-in kept (keeping it when none is).
SecretCheck CheckSecret(const PlayerSignInRequest& request, const SignInRecords& records) {
    const std::string digest = SecretDigest(request.password);
    // The second pass exists to read what a failed keepDigest left behind. If that read finds no
    // digest and keeping fails again, the answer is notKnown rather than a guess.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DigestRead stored = records.storedDigest(request.user);
        // Must precede the look at digest: an unanswered read may carry none either, and would
        // pass for a first sign-in.
        if (!stored.answered) return SecretCheck::notKnown;
        if (stored.digest)
            return SameDigest(*stored.digest, digest) ? SecretCheck::holds : SecretCheck::differs;
        // Else another connection of the same id kept its digest first, or an unanswered
        // keeping may have kept this one: the next read tells.
        if (records.keepDigest(request.user, digest)) return SecretCheck::holds;
    }
    return SecretCheck::notKnown;
}

}  // namespace

SignInVerdict DecideSignIn(const PlayerSignInRequest& request, std::string_view bucket,
                           const SignInRecords& records) {
    // These checks run before any record is touched, so a malformed request neither reads nor
    // keeps anything, and the refusals below quote only plain ids.
    if (!IsPlainToken(request.user)) return Refused("not a player id");
    if (!IsSecretShaped(request.password)) return Refused("no secret of a player's kind");
    if (!request.game.empty() && !IsPlainToken(request.game)) return Refused("not a game id");
    switch (CheckSecret(request, records)) {
        case SecretCheck::holds:
            break;
        case SecretCheck::differs:
            return Refused("player " + request.user + " signed in with another secret");
        case SecretCheck::notKnown:
            return Refused("the sign-ins cannot be read now; player " + request.user +
                           " may try again");
    }
    std::optional<std::string> game;
    if (!request.game.empty()) {
        // Reached only once the secret holds. A first sign-in refused here has already had its
        // digest kept, so a later try needs the same secret.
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
    // Each byte gives two digits, high half first: 167 becomes "a7". The 32 bytes of SHA-256 make
    // 64 characters.
    for (unsigned i = 0; i < length; ++i) {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 15];
    }
    return text;
}

}  // namespace engine
