/*
 * Makes and checks signed tokens of three base64url parts joined by dots: header, claims and
 * signature. Encoding stamps the issuer, time and id into the claims, then signs the encoded text;
 * decoding splits the token, parses it and checks the signature with the key its own claims name.
 */
#include "engine/natsserver/nats_jwt.h"

#include "engine/natsserver/binary_text.h"

#include <openssl/evp.h>

#include <chrono>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

constexpr std::string_view kHeader = R"({"typ":"JWT","alg":"ed25519-nkey"})";

// The token's id: SHA-512/256 of the claims without it, in unpadded base32.
std::string ClaimsDigest(const json& claims) {
    // The JSON library keeps object keys sorted, so equal claims give the same text and the same
    // id. The digest's 32 bytes become 52 characters.
    const std::string text = claims.dump();
    std::vector<unsigned char> digest(EVP_MAX_MD_SIZE);
    unsigned length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha512_256(), nullptr);
    return Base32(std::string_view(reinterpret_cast<const char*>(digest.data()), length));
}

}  // namespace

std::string EncodeJwt(json claims, const Nkey& issuer) {
    claims["iss"] = issuer.PublicKey();
    claims["iat"] = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // An id left from an earlier encoding would change the digest. The issuer and time are set
    // before this, so the id covers them.
    claims.erase("jti");
    claims["jti"] = ClaimsDigest(claims);
    const std::string signedPart = Base64Url(kHeader) + "." + Base64Url(claims.dump());
    return signedPart + "." + Base64Url(issuer.Sign(signedPart));
}

std::optional<json> DecodeJwt(std::string_view token, NkeyKind issuerKind) {
    const std::size_t first = token.find('.');
    const std::size_t second = token.rfind('.');
    // A single dot is found from both ends and refused. In "aa.bbb.cc" the dots are at 2 and 6, so
    // the payload is the 3 characters from 3.
    if (first == std::string_view::npos || second == first) return std::nullopt;
    const auto header = FromBase64Url(token.substr(0, first));
    const auto payload = FromBase64Url(token.substr(first + 1, second - first - 1));
    const auto signature = FromBase64Url(token.substr(second + 1));
    if (!header || !payload || !signature) return std::nullopt;
    // Text that does not parse gives a discarded value, which fails the object test below.
    json claims = json::parse(*payload, nullptr, /*allow_exceptions=*/false);
    const json head = json::parse(*header, nullptr, /*allow_exceptions=*/false);
    if (!claims.is_object() || !head.is_object() || head.value("alg", "") != "ed25519-nkey") {
        return std::nullopt;
    }
    const auto issuer = claims.find("iss");
    if (issuer == claims.end() || !issuer->is_string()) return std::nullopt;
    // Checked over the text as received, since dumping the claims again could give other bytes.
    // Success proves only that the named issuer signed; the caller judges that issuer and any
    // expiry.
    if (!VerifyNkeySignature(issuer->get<std::string>(), issuerKind, token.substr(0, second),
                             *signature)) {
        return std::nullopt;
    }
    return claims;
}

}  // namespace engine
