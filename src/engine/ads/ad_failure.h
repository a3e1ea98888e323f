#pragma once

#include <string>

namespace engine {

// A failure the house provider is told to produce, for tests and for trying the game's error
// paths by hand.
struct AdFailure {
    enum class Kind {
        none,       // ads load and show
        noFill,     // loads fail with the message "No fill."
        loadError,  // loads fail with the message
        showError,  // ads load, but showing fails with the message
    };

    Kind kind = Kind::none;
    std::string message;

    static AdFailure None() { return {}; }
    static AdFailure NoFill() { return {Kind::noFill, "No fill."}; }
    static AdFailure LoadError(std::string message) {
        return {Kind::loadError, std::move(message)};
    }
    static AdFailure ShowError(std::string message) {
        return {Kind::showError, std::move(message)};
    }
};

}  // namespace engine
