/*
 * Builds game ids from a fixed prefix and random characters. The maker keeps one seeded generator,
 * and its copies draw from it in turn.
 */
#include "core/game_id.h"

#include <memory>
#include <mutex>
#include <string_view>

namespace vorlin::matchmaker {

namespace {
constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr int kRandomCharacters = 20;
}  // namespace

// Takes no lock: a caller that shares the generator between threads must guard it.
std::string RandomGameId(RandomEngine& random) {
    std::string id = "g";
    for (int i = 0; i < kRandomCharacters; ++i)
        id += kAlphabet[RandomIndex(random, kAlphabet.size())];
    return id;
}

GameIdMaker RandomGameIds() {
    struct Source {
        std::mutex mutex;
        RandomEngine random;
    };
    auto source = std::make_shared<Source>();
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    source->random.seed(seed);
    // std::function needs a copyable target, which a mutex is not, hence the shared pointer.
    return [source] {
        std::lock_guard lock(source->mutex);
        return RandomGameId(source->random);
    };
}

}  // namespace vorlin::matchmaker
