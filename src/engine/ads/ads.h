#pragma once

#include <functional>

namespace engine {

// The advertising SDK: initialised once per start of the app's home screen. Ads load and show
// without it too (the house provider needs no set-up), as a real SDK tolerates.
struct Ads {
    // onComplete (may be empty) runs on the provider's thread once the SDK is ready.
    static void Initialize(std::function<void()> onComplete);
    static bool IsInitialized();
};

}  // namespace engine
