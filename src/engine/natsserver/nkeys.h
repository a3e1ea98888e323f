#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The kinds of key the server tells apart by their first letter.
enum class NkeyKind : unsigned char {
    account = 0,          // "A..."
    server = 13 << 3,     // "N..."
    operator_ = 14 << 3,  // "O..."
    user = 20 << 3,       // "U..."
};

// An ed25519 key pair in the server's text forms: the public key ("A...", "U...": a kind byte,
// the 32 key bytes and a CRC-16, in base32) and its seed ("SA...", "SU..."), a secret.
class Nkey {
  public:
    static Nkey Generate(NkeyKind kind);
    // None when seed is not the text form of a seed.
    static std::optional<Nkey> FromSeed(std::string_view seed);

    NkeyKind Kind() const { return kind_; }
    const std::string& PublicKey() const { return publicKey_; }
    const std::string& Seed() const { return seedText_; }
    // The 64-byte ed25519 signature of data.
    std::string Sign(std::string_view data) const;

  private:
    Nkey(NkeyKind kind, const std::array<unsigned char, 32>& seed);

    NkeyKind kind_;
    std::array<unsigned char, 32> seed_;
    std::string publicKey_;
    std::string seedText_;
};

// Whether publicKey is the text form of a public key of kind.
bool IsPublicNkey(std::string_view publicKey, NkeyKind kind);
// Whether signature (64 bytes) is data's, signed by the holder of publicKey, a key of kind.
bool VerifyNkeySignature(std::string_view publicKey, NkeyKind kind, std::string_view data,
                         std::string_view signature);

}  // namespace engine
