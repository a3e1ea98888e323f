#pragma once

#include <string>

namespace engine {

// The two kinds of full-screen advertisement.
enum class AdFormat { interstitial, rewarded };

// What a load asks for; the house provider needs nothing beyond the default request.
struct AdRequest {};

// Why a load or a show failed, in the provider's words.
struct AdError {
    std::string message;
};

// What a rewarded advertisement grants when watched to the end.
struct Reward {
    std::string type;
    double amount = 0;
};

}  // namespace engine
