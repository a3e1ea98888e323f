#pragma once

namespace engine {

struct WindowSize {
    int width = 0;
    int height = 0;

    friend bool operator==(WindowSize, WindowSize) = default;
};

// The window a size asks for, made small enough to lie whole inside the usable area of the
// screen it opens on (with a margin for the title bar and the screen's edges), its shape kept. A
// size that fits, or an area not known (zero), leaves it as it is.
WindowSize FitWindowToScreen(WindowSize wanted, WindowSize usable);

}  // namespace engine
