#include "engine/nats/random_token.h"

#include <random>
#include <string_view>

namespace engine {

// From the system's randomness: a consumer's name is all another user would need to delete it.
std::string RandomToken() {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string token;
    for (int i = 0; i < 22; ++i) token += kAlphabet[pick(random)];
    return token;
}

}  // namespace engine
