/*
 * Makes, reads and uses ed25519 keys through OpenSSL, and converts them to and from checksummed
 * base32 text. Generate and FromSeed both end in the private constructor, which derives the public
 * key and both texts from the 32 seed bytes, so the parts of an Nkey always agree. Encode and
 * Decode are the only way in and out of the text form. Signing needs an Nkey, while checking a
 * signature needs only the public text.
 */
#include "engine/natsserver/nkeys.h"

#include "engine/natsserver/binary_text.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

using Bytes = std::vector<unsigned char>;
// A base32 character carries five bits, so the top five bits of the first byte choose the first
// letter: 18 is "S", counting from A as 0. The low three bits stay free for the key's kind.
constexpr unsigned char kSeedKind = 18 << 3;  // "S"
constexpr std::size_t kKeyBytes = 32;

// CRC-16/XMODEM, as the server checks it.
std::uint16_t Crc16(const Bytes& bytes) {
    std::uint16_t crc = 0;
    for (unsigned char byte : bytes) {
        crc ^= static_cast<std::uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) != 0 ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021)
                                      : static_cast<std::uint16_t>(crc << 1);
        }
    }
    return crc;
}

// The text form: the bytes with their CRC-16 (low byte first), in base32.
std::string Encode(Bytes bytes) {
    // Taken before the two CRC bytes are appended, as Decode checks it over the bytes without
    // them.
    const std::uint16_t crc = Crc16(bytes);
    bytes.push_back(static_cast<unsigned char>(crc & 0xff));
    bytes.push_back(static_cast<unsigned char>(crc >> 8));
    return Base32(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The bytes of a text form whose CRC holds, without it.
std::optional<Bytes> Decode(std::string_view text) {
    const auto text32 = FromBase32(text);
    // Two CRC bytes and at least one byte of content; the subtractions below rely on it.
    if (!text32 || text32->size() < 3) return std::nullopt;
    auto bytes = std::optional<Bytes>(Bytes(text32->begin(), text32->end()));
    const std::uint16_t crc = static_cast<std::uint16_t>((*bytes)[bytes->size() - 2] |
                                                         ((*bytes)[bytes->size() - 1] << 8));
    bytes->resize(bytes->size() - 2);
    if (Crc16(*bytes) != crc) return std::nullopt;
    return bytes;
}

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Context = std::unique_ptr<EVP_MD_CTX, ContextDeleter>;

Key PrivateKey(const std::array<unsigned char, 32>& seed) {
    Key key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size()));
    if (!key) throw std::runtime_error("cannot make an ed25519 key");
    return key;
}

}  // namespace

Nkey::Nkey(NkeyKind kind, const std::array<unsigned char, 32>& seed) : kind_(kind), seed_(seed) {
    const Key key = PrivateKey(seed_);
    Bytes raw(kKeyBytes);
    std::size_t length = raw.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), raw.data(), &length) != 1 || length != kKeyBytes) {
        throw std::runtime_error("cannot derive an ed25519 public key");
    }
    const auto kindByte = static_cast<unsigned char>(kind);
    Bytes publicBytes{kindByte};
    publicBytes.insert(publicBytes.end(), raw.begin(), raw.end());
    publicKey_ = Encode(publicBytes);
    // The kind's eight bits straddle two bytes: the top three fill the low end of the first, the
    // other five the high end of the second. For server, 104, that gives 144 | 3 = 147 and 8 << 3
    // = 64. FromSeed reverses it: 3 << 5 | 64 >> 3 = 104.
    Bytes seedBytes{static_cast<unsigned char>(kSeedKind | (kindByte >> 5)),
                    static_cast<unsigned char>((kindByte & 31) << 3)};
    seedBytes.insert(seedBytes.end(), seed_.begin(), seed_.end());
    seedText_ = Encode(seedBytes);
}

Nkey Nkey::Generate(NkeyKind kind) {
    std::array<unsigned char, 32> seed{};
    if (RAND_bytes(seed.data(), static_cast<int>(seed.size())) != 1) {
        throw std::runtime_error("no random bytes for a key");
    }
    return Nkey(kind, seed);
}

std::optional<Nkey> Nkey::FromSeed(std::string_view seed) {
    const auto bytes = Decode(seed);
    // The mask drops the three kind bits, so a seed of whichever kind passes here and the loop
    // below settles the kind.
    if (!bytes || bytes->size() != 2 + kKeyBytes || ((*bytes)[0] & 0xf8) != kSeedKind) {
        return std::nullopt;
    }
    const auto kind = static_cast<unsigned char>((((*bytes)[0] & 7) << 5) | ((*bytes)[1] >> 3));
    // Only a listed kind yields a key, so a kind added to NkeyKind must be added here too, or its
    // seeds read as none.
    for (NkeyKind known :
         {NkeyKind::account, NkeyKind::server, NkeyKind::operator_, NkeyKind::user}) {
        if (static_cast<unsigned char>(known) != kind) continue;
        std::array<unsigned char, 32> raw{};
        std::copy(bytes->begin() + 2, bytes->end(), raw.begin());
        return Nkey(known, raw);
    }
    return std::nullopt;
}

std::string Nkey::Sign(std::string_view data) const {
    // Rebuilt from the seed on each call, so an Nkey owns no OpenSSL handle and stays freely
    // copyable.
    const Key key = PrivateKey(seed_);
    Context context(EVP_MD_CTX_new());
    std::string signature(64, '\0');
    std::size_t length = signature.size();
    // No digest is named because ed25519 does its own hashing and takes the whole message in one
    // call.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1) {
        throw std::runtime_error("cannot sign with an ed25519 key");
    }
    return signature;
}

bool IsPublicNkey(std::string_view publicKey, NkeyKind kind) {
    const auto bytes = Decode(publicKey);
    return bytes && bytes->size() == 1 + kKeyBytes &&
           (*bytes)[0] == static_cast<unsigned char>(kind);
}

bool VerifyNkeySignature(std::string_view publicKey, NkeyKind kind, std::string_view data,
                         std::string_view signature) {
    // Comes first because it proves that Decode succeeds and that 32 key bytes follow the kind
    // byte, which the next two statements take for granted.
    if (!IsPublicNkey(publicKey, kind)) return false;
    const Bytes bytes = *Decode(publicKey);
    const Key key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, bytes.data() + 1, kKeyBytes));
    Context context(EVP_MD_CTX_new());
    // OpenSSL answers 0 for a wrong signature and may answer a negative number for other errors,
    // so only exactly 1 counts as a match.
    return key && context &&
           EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(data.data()),
                            data.size()) == 1;
}

}  // namespace engine
