/*
 * Reads a script into steps and refuses it at the first wrong line. ReadScript splits a line into
 * a command, its words and the raw tail behind the first argument, then hands the step to
 * CheckStep, which throws on a wrong word count or value. The Parse functions outside the unnamed
 * namespaces serve that check and are open to other files too, so checking and converting a value
 * can share one piece of code. Only ReadScript knows the line number, so it adds the position to
 * errors thrown further down.
 */
#include "app_script_reader.h"

#include <exception>
#include <istream>
#include <sstream>

#include "rules/game_type.h"

namespace vorlin::cli {

namespace {

// Accepts only text that std::stoll uses up whole: "12x" stops at used = 2 of 3 and is refused.
// Empty text makes stoll throw and leaves used equal to its size, 0, so there it is the starting
// value of -1 that brings the refusal.
std::int64_t ParseNumber(const std::string& text, const char* what) {
    std::size_t used = 0;
    long long value = -1;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || value < 0) {
        throw ScriptError("\"" + text + "\" is not " + what);
    }
    return value;
}

void ExpectArgs(const Step& step, std::size_t least, std::size_t most, const char* form) {
    if (step.args.size() < least || step.args.size() > most) {
        throw ScriptError("usage: " + std::string(form));
    }
}

}  // namespace

// The longest stretch of virtual time one command may ask for: the clock and every timer read
// from it stay far from the end of their range, and a script still ends.
constexpr std::int64_t kLongestMs = 24 * 60 * 60 * 1000;

std::int64_t ParseMs(const std::string& text) {
    const std::int64_t ms = ParseNumber(text, "a number of milliseconds");
    // The limit, 86400000, is itself allowed, and so is 0.
    if (ms > kLongestMs) {
        throw ScriptError("\"" + text +
                          "\" is more milliseconds than a command may take (at most " +
                          std::to_string(kLongestMs) + ")");
    }
    return ms;
}

std::size_t ParseIndex(const std::string& text) {
    // ParseNumber has refused negative numbers, so the cast cannot turn -1 into a huge index.
    // Whether such a child exists is not checked here.
    return static_cast<std::size_t>(ParseNumber(text, "a child index"));
}

std::pair<engine::AdFormat, engine::AdFailure> ParseAdFailure(const Step& step) {
    const char* form =
        "ad-failure interstitial|rewarded none|no-fill|load-error|show-error [MESSAGE]";
    const auto& a = step.args;
    if (a.size() < 2 || (a[0] != "interstitial" && a[0] != "rewarded")) {
        throw ScriptError(std::string("usage: ") + form);
    }
    const engine::AdFormat format =
        a[0] == "interstitial" ? engine::AdFormat::interstitial : engine::AdFormat::rewarded;
    // The message is cut from rest, not joined from args, to keep its inner blanks. With rest
    // "load-error No  net", kind is 0, the tail from 10 on is " No  net", and dropping one
    // separator leaves "No  net".
    const std::size_t kind = step.rest.find(a[1]);
    std::string message = step.rest.substr(kind + a[1].size());
    if (!message.empty()) message.erase(0, 1);
    if (message.empty()) message = "Injected failure.";
    // Neither "none" nor "no-fill" carries a message, so a third word falls through to the usage
    // error at the end.
    if (a[1] == "none" && a.size() == 2) return {format, engine::AdFailure::None()};
    if (a[1] == "no-fill" && a.size() == 2) return {format, engine::AdFailure::NoFill()};
    if (a[1] == "load-error") return {format, engine::AdFailure::LoadError(message)};
    if (a[1] == "show-error") return {format, engine::AdFailure::ShowError(message)};
    throw ScriptError(std::string("usage: ") + form);
}

std::optional<OnlineGoal> ParseOnlineGoal(const std::string& word) {
    if (word == "winner") return OnlineGoal::winner;
    if (word == "deck-end") return OnlineGoal::deckEnd;
    if (word == "alert") return OnlineGoal::alert;
    return std::nullopt;
}

namespace {

// Checks the words of a step without running it, so that a bad line stops the script before
// anything has happened.
void CheckStep(const Step& step) {
    // Parsed values are dropped here; the calls matter only for what they throw. PATH words are
    // not looked up.
    const std::string& c = step.command;
    const auto& a = step.args;
    if (c == "touch") {
        ExpectArgs(step, 1, 1, "touch PATH");
    } else if (c == "touch-child") {
        ExpectArgs(step, 2, 2, "touch-child PATH INDEX");
        ParseIndex(a[1]);
    } else if (c == "wait") {
        ExpectArgs(step, 1, 1, "wait MS");
        ParseMs(a[0]);
    } else if (c == "wait-until") {
        const char* form = "wait-until visible PATH [MAX_MS] | wait-until turn [MAX_MS]";
        // The first word decides which word count is right, so it must be known to exist before
        // ExpectArgs gets its limits.
        if (a.empty()) throw ScriptError(std::string("usage: ") + form);
        if (a[0] == "visible") {
            ExpectArgs(step, 2, 3, form);
            if (a.size() == 3) ParseMs(a[2]);
        } else if (a[0] == "turn") {
            ExpectArgs(step, 1, 2, form);
            if (a.size() == 2) ParseMs(a[1]);
        } else {
            throw ScriptError(std::string("usage: ") + form);
        }
    } else if (c == "play-move" || c == "close-ad") {
        ExpectArgs(step, 0, 0, c == "play-move" ? "play-move" : "close-ad");
    } else if (c == "play-until") {
        const char* form = "play-until end-popup|game-end [MAX_MS]";
        ExpectArgs(step, 1, 2, form);
        if (a[0] != "end-popup" && a[0] != "game-end") {
            throw ScriptError(std::string("usage: ") + form);
        }
        if (a.size() == 2) ParseMs(a[1]);
    } else if (c == "play-online") {
        const char* form = "play-online winner|deck-end|alert [MAX_MS]";
        ExpectArgs(step, 1, 2, form);
        if (!ParseOnlineGoal(a[0])) throw ScriptError(std::string("usage: ") + form);
        if (a.size() == 2) ParseMs(a[1]);
    } else if (c == "set-lang") {
        ExpectArgs(step, 1, 1, "set-lang en|sr");
        if (a[0] != "en" && a[0] != "sr") throw ScriptError("usage: set-lang en|sr");
    } else if (c == "set-variant") {
        ExpectArgs(step, 1, 1, "set-variant regular|reverse");
        if (!ParseGameType(a[0])) throw ScriptError("usage: set-variant regular|reverse");
    } else if (c == "sound") {
        ExpectArgs(step, 1, 1, "sound on|off");
        if (a[0] != "on" && a[0] != "off") throw ScriptError("usage: sound on|off");
    } else if (c == "ad-failure") {
        ParseAdFailure(step);
    } else if (c == "expect-text") {
        // There is no upper limit, as TEXT may have many words. PATH alone passes too and leaves
        // rest empty.
        if (a.empty()) throw ScriptError("usage: expect-text PATH TEXT");
    } else if (c == "expect-visible" || c == "expect-hidden" || c == "print") {
        ExpectArgs(step, 1, 1, (c + " PATH").c_str());
    } else {
        throw ScriptError("unknown command \"" + c + "\"");
    }
}

}  // namespace

// One step per line; blank lines and lines starting with "#" are skipped. A "#" elsewhere is
// part of the line: texts carry colours such as <color=#FFD700>.
std::vector<Step> ReadScript(std::istream& in, const std::string& name) {
    std::vector<Step> steps;
    std::string text;
    // The number also rises on skipped lines, so errors name the line as an editor counts it, from
    // 1.
    for (int number = 1; std::getline(in, text); ++number) {
        // For >> a '\r' is just another blank, but rest is cut from text itself and would keep it.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::istringstream words(text);
        Step step;
        step.line = number;
        if (!(words >> step.command) || step.command.starts_with('#')) continue;
        for (std::string word; words >> word;) step.args.push_back(word);
        // The search for PATH starts behind the command, since the command may contain the same
        // letters. In "expect-text text Hi" it starts at 11 and finds PATH at 12, not at 7 inside
        // the command; after is 16 and rest is "Hi".
        if (!step.args.empty()) {
            // TEXT starts after the single blank that follows PATH.
            const std::size_t path =
                text.find(step.args[0], text.find(step.command) + step.command.size());
            const std::size_t after = path + step.args[0].size();
            // When PATH ends the line, after + 1 would lie past the end of text and substr would
            // throw.
            step.rest = after < text.size() ? text.substr(after + 1) : "";
        }
        try {
            CheckStep(step);
        } catch (const ScriptError& error) {
            throw ScriptError(name + ":" + std::to_string(number) + ": " + error.what());
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace vorlin::cli
