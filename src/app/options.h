#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdl/touch_script.h"

namespace vorlin::app {

// What the command line asks for.
struct Options {
    std::optional<std::string> scene;
    std::optional<std::string> language;  // "en" or "sr"
    std::optional<std::string> variant;   // "regular" or "reverse"
    // Pictures are 800 x 600 unless --size says otherwise; a window is a phone held upright that
    // fits the screen.
    int width = 800;
    int height = 600;
    bool sizeGiven = false;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> screenshot;
    std::int64_t afterMs = 0;
    std::optional<std::int64_t> quitAfterMs;
    std::vector<engine::ScriptedTouch> touches;
    std::vector<std::string> resourceDirs;
    bool autoplay = false;  // a stand-in plays the user's seat
    std::optional<std::int64_t> autoplayUntilMs;
    std::optional<std::string> quitWhenShown;
    std::optional<std::string> shootWhenShown;
    std::optional<std::string> pressWhenShot;  // held down on this element in the picture
    std::optional<std::string> windowShot;     // the window's picture as it closes
    double timeScale = 1;
    bool audio = false;      // sound in a screenshot run (a window always has it)
    bool userFiles = false;  // a screenshot run on the user's preferences and saved game
    bool help = false;
};

// Parses the arguments after the program name; throws std::invalid_argument naming the fault.
Options ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace vorlin::app
