/*
 * Carries out the steps of an app script. RunStep lets ad events settle, finds the step's command
 * in a table and calls the function beside it, which takes its words from step.args and acts
 * through the driver, the services or the helpers for play and expectations. The functions index
 * args and unwrap parsed words without checking them, so they depend on steps having been checked
 * beforehand. A step that does not hold leaves as an exception.
 */
#include "app_steps.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app_expectations.h"
#include "app_play.h"
#include "app_printout.h"
#include "engine/ads/ads_testing.h"
#include "engine/screen/screen.h"
#include "rules/game_type.h"
#include "settings/player_prefs_utils.h"
#include "shell/home_vc.h"

namespace vorlin::cli {

namespace {

constexpr std::int64_t kDefaultWaitMs = 60 * 1000;
// A whole single game at the game's own pace takes a few virtual minutes.
constexpr std::int64_t kDefaultPlayMs = 15 * 60 * 1000;
// A whole game, deck after deck to its winner.
constexpr std::int64_t kDefaultGameMs = 4 * 60 * 60 * 1000;
// A whole online game to its winner, deck after deck.
constexpr std::int64_t kDefaultOnlineMs = 3 * 60 * 60 * 1000;

// The step's optional MAX_MS, the word at index.
std::int64_t MaxMs(const Step& step, std::size_t index, std::int64_t otherwise) {
    // The word counts only when it is the last one. For "wait-until visible PATH MAX_MS" index is
    // 2 and args holds 3 words, so it is parsed; with just 2 words the default stands.
    return step.args.size() == index + 1 ? ParseMs(step.args[index]) : otherwise;
}

void Touch(AppSession& app, const Step& step) {
    const std::string& path = step.args[0];
    if (!app.Driver().Touch(path)) throw ScriptError(path + " is not a shown button");
}

void TouchChild(AppSession& app, const Step& step) {
    const std::string& path = step.args[0];
    const std::string& index = step.args[1];
    if (!app.Driver().TouchChild(path, ParseIndex(index))) {
        throw ScriptError("child " + index + " of " + path + " is not a shown button");
    }
}

void Wait(AppSession& app, const Step& step) {
    // The condition never holds, so the frames run for the whole time; the false answer is the
    // normal end here and is dropped.
    app.AdvanceUntil([] { return false; }, ParseMs(step.args[0]));
}

void WaitUntil(AppSession& app, const Step& step) {
    if (step.args[0] == "visible") {
        WaitUntilVisible(app, step.args[1], MaxMs(step, 2, kDefaultWaitMs));
    } else {
        // Each first word other than "visible" lands here. There is no path in this form, so
        // MAX_MS moves up to index 1.
        WaitUntilUserTurn(app, MaxMs(step, 1, kDefaultWaitMs));
    }
}

void PlayMoveStep(AppSession& app, const Step&) {
    PlayOneMove(app);
}

void PlayUntil(AppSession& app, const Step& step) {
    if (step.args[0] == "game-end") {
        PlayUntilGameEnd(app, MaxMs(step, 1, kDefaultGameMs));
    } else {
        PlayUntilEndPopup(app, MaxMs(step, 1, kDefaultPlayMs));
    }
}

void PlayOnlineStep(AppSession& app, const Step& step) {
    // The goal is unwrapped unchecked: the word must be one that ParseOnlineGoal knows.
    PlayOnline(app, *ParseOnlineGoal(step.args[0]), MaxMs(step, 1, kDefaultOnlineMs));
}

void CloseAdStep(AppSession& app, const Step&) {
    CloseAd(app);
}

// On the home screen the language buttons' own action, which relabels the screen.
void SetLanguage(AppSession& app, const Step& step) {
    // Every word but "en" selects Serbian.
    const Language language = step.args[0] == "en" ? Language::english : Language::serbian;
    engine::Screen* screen = app.Driver().GetApp().Current();
    HomeVC* home = screen != nullptr ? screen->FindController<HomeVC>() : nullptr;
    app.Driver().RunInFrame([&] {
        // Without a home controller there are no labels to renew through it, so the preference is
        // set directly.
        if (home != nullptr) {
            home->SetLanguage(language);
        } else {
            app.Services().prefs.SetLanguage(language);
        }
    });
}

void SetVariant(AppSession& app, const Step& step) {
    // The variant is unwrapped unchecked, so the word must be one that ParseGameType accepts.
    app.Driver().RunInFrame(
        [&] { app.Services().prefs.SetGameType(*ParseGameType(step.args[0])); });
}

void SetSound(AppSession& app, const Step& step) {
    // Every word but "on" turns the sound off.
    app.Driver().RunInFrame([&] { app.Services().prefs.SetSoundSettings(step.args[0] == "on"); });
}

void SetAdFailure(AppSession&, const Step& step) {
    const auto [format, failure] = ParseAdFailure(step);
    // The failure goes to the static test hook of the ads and not to this session, which is why
    // the session parameter has no name.
    engine::AdsTesting::SetFailure(format, failure);
}

void ExpectTextStep(AppSession& app, const Step& step) {
    ExpectText(app, step.args[0], step.rest);
}

void ExpectVisibleStep(AppSession& app, const Step& step) {
    ExpectVisible(app, step.args[0]);
}

void ExpectHiddenStep(AppSession& app, const Step& step) {
    ExpectHidden(app, step.args[0]);
}

void Print(AppSession& app, const Step& step) {
    PrintElement(app, step.args[0]);
}

// All step functions share this signature so that they fit one table; those that need no words or
// no session still take both.
struct StepAction {
    std::string_view command;
    void (*run)(AppSession&, const Step&);
};

// Commands match by their exact text. A new step needs its function above and a row here, because
// RunStep does nothing for a command without a row.
constexpr StepAction kActions[] = {
    {"touch", Touch},
    {"touch-child", TouchChild},
    {"wait", Wait},
    {"wait-until", WaitUntil},
    {"play-move", PlayMoveStep},
    {"play-until", PlayUntil},
    {"play-online", PlayOnlineStep},
    {"close-ad", CloseAdStep},
    {"set-lang", SetLanguage},
    {"set-variant", SetVariant},
    {"sound", SetSound},
    {"ad-failure", SetAdFailure},
    {"expect-text", ExpectTextStep},
    {"expect-visible", ExpectVisibleStep},
    {"expect-hidden", ExpectHiddenStep},
    {"print", Print},
};

}  // namespace

void RunStep(AppSession& app, const Step& step) {
    // Steps such as touch and the set steps do not go through AdvanceUntil, so ad events are
    // settled here as well before the step acts on the app.
    AppSession::Settle();
    for (const StepAction& action : kActions) {
        if (action.command == step.command) {
            action.run(app, step);
            return;
        }
    }
}

}  // namespace vorlin::cli
