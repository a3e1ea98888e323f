/*
 * Turns the argument list into an Options value, or throws std::invalid_argument with a message
 * that names the offending option or text. ParseOptions walks the list once from left to right and
 * picks a branch by exact option name. Branches that need a value pull the next argument, and
 * numbers and sizes go through two local helpers. Options are checked one at a time, so no
 * combination of them is rejected here. The usage text is kept beside the parser and has to be
 * edited along with it.
 */
#include "options.h"

#include <charconv>
#include <stdexcept>

namespace vorlin::app {

// Adjacent literals join into one string, so each line needs its own \n. The option names here are
// not tied to the comparisons in ParseOptions; a renamed option has to be changed in both places.
const char* const kUsage =
    "usage: vorlin [options]\n"
    "  --scene NAME          first screen (default HomeScene, or GameScene without it)\n"
    "  --lang en|sr          language of the texts (kept as the user's choice)\n"
    "  --variant regular|reverse\n"
    "  --size WxH            window size in pixels (default: a window 450x800 that fits\n"
    "                        the screen; a picture 800x600)\n"
    "  --seed N              shuffle with a fixed seed\n"
    "  --touch T:PATH        touch the element at PATH after T ms; T/EVERY:PATH repeats;\n"
    "                        a path segment #n is the n-th child (BPCards/#0)\n"
    "  --screenshot FILE     render offscreen on a virtual clock and write a PNG ...\n"
    "  --after-ms T          ... after T ms of game time, then exit\n"
    "  --when-shown P        ... or as soon as the element at P is shown (T: the deadline)\n"
    "  --press PATH          ... with the pointer held down on the element at PATH\n"
    "  --user-files          ... on the user's preferences and saved game, not a fresh profile\n"
    "  --quit-after-ms T     close the window after T ms\n"
    "  --quit-when-shown P   close the window as soon as the element at P is shown (exit\n"
    "                        status 3 when --quit-after-ms comes first)\n"
    "  --window-shot FILE    write a PNG of the window as it closes (with --quit-after-ms)\n"
    "  --autoplay            a stand-in plays the user's seat (--autoplay-until T: until T ms)\n"
    "  --time-scale K        the game's clock runs K times as fast (window only)\n"
    "  --resources DIR       look for pictures and sounds in DIR first\n"
    "  --audio               play sound during a screenshot run too\n";

namespace {

// Accepts only a complete, non-negative decimal number that fits in 64 signed bits; the option
// name is used just for the message.
std::int64_t ParseNumber(const std::string& option, const std::string& text) {
    std::int64_t value = 0;
    // from_chars ignores the locale and skips no leading blanks, so " 5" and "+5" fail. It reports
    // empty text and overflow through error and leaves value at 0.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text: "12ms" parses as 12 but stops at the m. A minus sign
    // does parse, so "-5" is caught by the value test.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        throw std::invalid_argument(option + " wants a whole number, not \"" + text + "\"");
    }
    return value;
}

void ParseSize(const std::string& text, Options& options) {
    // The split is at the first lowercase x, so "450x800" gives 450 and 800. With "450x800x2" the
    // second part is "800x2", which ParseNumber refuses.
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        throw std::invalid_argument("--size wants WxH, not \"" + text + "\"");
    options.width = static_cast<int>(ParseNumber("--size", text.substr(0, x)));
    options.height = static_cast<int>(ParseNumber("--size", text.substr(x + 1)));
    // Records that the size was asked for, since 800x600 typed by the user would otherwise look
    // the same as the defaults.
    options.sizeGiven = true;
    if (options.width < 1 || options.height < 1 || options.width > 16384 ||
        options.height > 16384) {
        throw std::invalid_argument("--size is out of range: " + text);
    }
}

}  // namespace

// A repeated option overwrites its earlier value, except --touch and --resources, which add to
// their lists in the order given. Parsing goes on after --help, so a faulty argument behind it
// still throws.
Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Takes the argument after the option and moves i onto it, so the loop does not read it as
        // an option. Each call consumes one argument, so a branch must call it just once. The next
        // argument is taken whatever it looks like: "--scene --audio" sets the scene to "--audio".
        // The reference points into args and stays valid throughout the parse.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) throw std::invalid_argument(option + " needs a value");
            return args[++i];
        };
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--scene") {
            options.scene = value();
        } else if (option == "--lang") {
            options.language = value();
            if (options.language != "en" && options.language != "sr") {
                throw std::invalid_argument("--lang is en or sr, not \"" + *options.language +
                                            "\"");
            }
        } else if (option == "--variant") {
            options.variant = value();
            if (options.variant != "regular" && options.variant != "reverse") {
                throw std::invalid_argument("--variant is regular or reverse");
            }
        } else if (option == "--size") {
            ParseSize(value(), options);
        } else if (option == "--seed") {
            // ParseNumber has already ruled out negatives, so the cast keeps the value; the
            // largest seed accepted is the signed 64-bit maximum.
            options.seed = static_cast<std::uint64_t>(ParseNumber(option, value()));
        } else if (option == "--touch") {
            // Held in a reference because the error message needs the text again, and a second
            // value() would consume another argument.
            const std::string& touchText = value();
            const auto touch = engine::ParseScriptedTouch(touchText);
            if (!touch)
                throw std::invalid_argument("--touch wants T:PATH or T/EVERY:PATH, not \"" +
                                            touchText + "\"");
            options.touches.push_back(*touch);
        } else if (option == "--press") {
            options.pressWhenShot = value();
        } else if (option == "--screenshot") {
            options.screenshot = value();
        } else if (option == "--after-ms") {
            options.afterMs = ParseNumber(option, value());
        } else if (option == "--quit-after-ms") {
            options.quitAfterMs = ParseNumber(option, value());
        } else if (option == "--resources") {
            options.resourceDirs.push_back(value());
        } else if (option == "--autoplay") {
            options.autoplay = true;
        } else if (option == "--autoplay-until") {
            // Giving an end time switches autoplay on by itself, so --autoplay need not be given
            // too.
            options.autoplay = true;
            options.autoplayUntilMs = ParseNumber(option, value());
        } else if (option == "--when-shown") {
            options.shootWhenShown = value();
        } else if (option == "--window-shot") {
            options.windowShot = value();
        } else if (option == "--quit-when-shown") {
            options.quitWhenShown = value();
        } else if (option == "--time-scale") {
            const std::string& text = value();
            try {
                options.timeScale = std::stod(text);
            } catch (const std::exception&) {
                // stod throws on text that is no number or is out of a double's range. Zero lies
                // outside the accepted range, so both cases end in the same message below.
                options.timeScale = 0;
            }
            // Written as a negated range test so that NaN, which stod can parse and which fails
            // every comparison, is refused as well.
            if (!(options.timeScale >= 0.1 && options.timeScale <= 100)) {
                throw std::invalid_argument("--time-scale wants a factor from 0.1 to 100");
            }
        } else if (option == "--audio") {
            options.audio = true;
        } else if (option == "--user-files") {
            options.userFiles = true;
        } else {
            throw std::invalid_argument("unknown option " + option);
        }
    }
    return options;
}

}  // namespace vorlin::app
