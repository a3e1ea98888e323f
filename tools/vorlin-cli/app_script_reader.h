#pragma once

// Reading the scripts of vorlin-cli app (docs/app-scripts.md): the lines and their words,
// checked before anything runs.
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/ad_failure.h"
#include "engine/ads/ad_types.h"

namespace vorlin::cli {

// A wrong script line or an expectation that did not hold.
struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Step {
    int line = 0;
    std::string command;
    std::vector<std::string> args;
    std::string rest;  // everything after the second word, as written (expect-text's TEXT)
};

// The steps of the script, each checked; a wrong line throws ScriptError naming it as
// "NAME:LINE: what is wrong".
std::vector<Step> ReadScript(std::istream& in, const std::string& name);

std::int64_t ParseMs(const std::string& text);
std::size_t ParseIndex(const std::string& text);

// ad-failure interstitial|rewarded none|no-fill|load-error|show-error [MESSAGE]: how the house
// provider fails from now on. The message is everything after the kind.
std::pair<engine::AdFormat, engine::AdFailure> ParseAdFailure(const Step& step);

// How far play-online plays: to the game's winner, to the end of the deck, or until an alert.
enum class OnlineGoal { winner, deckEnd, alert };
std::optional<OnlineGoal> ParseOnlineGoal(const std::string& word);

}  // namespace vorlin::cli
