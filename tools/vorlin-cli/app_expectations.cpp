/*
 * Turns what the app's driver reports into script failures. The expectations look once at the
 * present state; the waits let the session advance until their condition holds, and throw only
 * when the time runs out first.
 */
#include "app_expectations.h"

#include "app_script_reader.h"

namespace vorlin::cli {

void ExpectText(AppSession& app, const std::string& path, const std::string& text) {
    // Read once, so that the text quoted in the error is the very one that was compared.
    const std::string shown = app.Driver().Text(path);
    if (shown != text) {
        throw ScriptError(path + " shows \"" + shown + "\", expected \"" + text + "\"");
    }
}

void ExpectVisible(AppSession& app, const std::string& path) {
    if (!app.Driver().IsVisible(path)) throw ScriptError(path + " is not shown");
}

void ExpectHidden(AppSession& app, const std::string& path) {
    if (app.Driver().IsVisible(path)) throw ScriptError(path + " is shown");
}

void WaitUntilVisible(AppSession& app, const std::string& path, std::int64_t maxMs) {
    if (!app.AdvanceUntil([&] { return app.Driver().IsVisible(path); }, maxMs)) {
        throw ScriptError(path + " was not shown within " + std::to_string(maxMs) + " ms");
    }
}

void WaitUntilUserTurn(AppSession& app, std::int64_t maxMs) {
    if (!app.AdvanceUntil([&] { return app.IsUserTurn(); }, maxMs)) {
        throw ScriptError("the user did not get the turn within " + std::to_string(maxMs) + " ms");
    }
}

}  // namespace vorlin::cli
