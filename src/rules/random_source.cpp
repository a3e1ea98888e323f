#include "rules/random_source.h"

#include <array>

namespace vorlin {

RandomEngine MakeSeededEngine() {
    std::random_device device;
    std::array<std::random_device::result_type, 8> words{};
    for (auto& word : words) word = device();
    std::seed_seq seed(words.begin(), words.end());
    return RandomEngine(seed);
}

RandomEngine& SharedRandomEngine() {
    thread_local RandomEngine engine = MakeSeededEngine();
    return engine;
}

}  // namespace vorlin
