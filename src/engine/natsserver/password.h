#pragma once

#include <string>

namespace engine {

// A new password: kPasswordLength letters and digits drawn evenly from /dev/urandom, so it needs
// no quoting in a URL, a JSON file or a shell. Throws std::runtime_error when there is no
// randomness to be had.
constexpr std::size_t kPasswordLength = 32;
std::string GeneratePassword();

// A bcrypt hash of password with a new random salt, in the "$2b$" form nats-server checks
// sign-ins against (it accepts "$2b$" as well as "$2a$": the same algorithm for passwords this
// short). Throws std::runtime_error when hashing fails.
std::string BcryptHash(const std::string& password);

// Whether password is the one hash was made from.
bool BcryptMatches(const std::string& password, const std::string& hash);

}  // namespace engine
