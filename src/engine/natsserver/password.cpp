#include "engine/natsserver/password.h"

#include <crypt.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// The passwords are long and random, so the work factor protects nothing a guess could reach;
// every sign-in pays it on the server, and 10 keeps one near 50 ms.
constexpr unsigned long kBcryptCost = 10;
constexpr int kSaltBytes = 16;

std::string RandomBytes(std::size_t count) {
    std::ifstream source("/dev/urandom", std::ios::binary);
    std::string bytes(count, '\0');
    if (!source.read(bytes.data(), static_cast<std::streamsize>(count))) {
        throw std::runtime_error("cannot read /dev/urandom");
    }
    return bytes;
}

std::string Crypt(const std::string& phrase, const char* setting) {
    // crypt_data is large (32 KiB): keep it off the stack.
    auto data = std::make_unique<crypt_data>();
    const char* hash = crypt_r(phrase.c_str(), setting, data.get());
    // Failure is a null pointer or a text starting with '*'.
    if (hash == nullptr || hash[0] == '*') return {};
    return hash;
}

}  // namespace

std::string GeneratePassword() {
    // Bytes at or above the largest multiple of the alphabet's size are dropped, so that every
    // character is equally likely.
    constexpr unsigned kLimit = 256 - 256 % kAlphabet.size();
    std::string password;
    while (password.size() < kPasswordLength) {
        for (char byte : RandomBytes(2 * kPasswordLength)) {
            const auto value = static_cast<unsigned char>(byte);
            if (value >= kLimit || password.size() == kPasswordLength) continue;
            password.push_back(kAlphabet[value % kAlphabet.size()]);
        }
    }
    return password;
}

std::string BcryptHash(const std::string& password) {
    const std::string salt = RandomBytes(kSaltBytes);
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (crypt_gensalt_rn("$2b$", kBcryptCost, salt.data(), kSaltBytes, setting, sizeof setting) ==
        nullptr) {
        throw std::runtime_error("cannot make a bcrypt salt");
    }
    std::string hash = Crypt(password, setting);
    if (!hash.starts_with("$2b$")) throw std::runtime_error("cannot hash a password with bcrypt");
    return hash;
}

bool BcryptMatches(const std::string& password, const std::string& hash) {
    const std::string again = Crypt(password, hash.c_str());
    return !again.empty() && again == hash;
}

}  // namespace engine
