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

std::string RandomGameId(std::mt19937_64& random) {
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::string id = "g";
    for (int i = 0; i < kRandomCharacters; ++i) id += kAlphabet[pick(random)];
    return id;
}

GameIdMaker RandomGameIds() {
    struct Source {
        std::mutex mutex;
        std::mt19937_64 random;
    };
    auto source = std::make_shared<Source>();
    std::random_device entropy;
    std::seed_seq seed{entropy(), entropy(), entropy(), entropy()};
    source->random.seed(seed);
    return [source] {
        std::lock_guard lock(source->mutex);
        return RandomGameId(source->random);
    };
}

}  // namespace vorlin::matchmaker
