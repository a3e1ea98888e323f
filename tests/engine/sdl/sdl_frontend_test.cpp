/*
 * Drives an app through its SDL frontend with hand-made events, a virtual clock and an offscreen
 * window, so that each step happens when a test calls for it. Handle takes an event and returns
 * true when it asks for a frame; app->Frame() then delivers the input and ends with a pending
 * screen change, and Draw paints and settles the looks. In the 1000 by 600 window the button Play
 * is centred on (300, 300) and covers x 250 to 350 and y 270 to 330.
 */
#include "engine/sdl/sdl_frontend.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/platform.h"
#include "engine/screen/controller.h"
#include "engine/tasks/clock.h"
#include "sdl_test_support.h"

namespace engine::test {
namespace {

// Board: a button that loads Next, and a fitted label. Next: an empty screen.
constexpr const char* kBoard = R"({ "children": [
    { "name": "Play", "position": [-200, 0], "size": [100, 60], "button": {} },
    { "name": "Note", "position": [200, 0], "size": [200, 0], "fit": "height",
      "text": { "text": "Four cards go face up to the table; each player gets six.",
                "fontSize": 20 } } ] })";
// There is no Play here, and no set-up is registered for Next: the scene file alone makes the
// screen.
constexpr const char* kNext = R"({ "children": [] })";

// Remembers whether the back key was down in each frame.
class BackKeyWatcher : public Controller {
  public:
    // AddController passes the screen first and then its own arguments. The list belongs to the
    // fixture, so it outlives the screen that fills it.
    BackKeyWatcher(Screen&, std::vector<bool>& frames) : frames_(frames) {}
    void OnUpdate() override { frames_.push_back(Platform::IsBackButton()); }

  private:
    std::vector<bool>& frames_;
};

class SdlFrontendTest : public OffscreenTest {
  protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        assets = UniqueTempDir("frontend");
        std::filesystem::create_directories(assets / "scenes");
        std::ofstream(assets / "scenes" / "Board.json") << kBoard;
        std::ofstream(assets / "scenes" / "Next.json") << kNext;
        Open(1000, 600);
    }
    // The frontend was built on the app and the window, so it goes first; the base class closes
    // the window last.
    void TearDown() override {
        frontend.reset();
        app.reset();
        std::filesystem::remove_all(assets);
        OffscreenTest::TearDown();
    }

    // Also replaces an earlier app and window, so a test can start again at another size. The
    // values of plays and backKeyFrames carry over.
    void Open(int w, int h) {
        frontend.reset();
        app.reset();
        OpenWindow(w, h);
        app = std::make_unique<App>(clock, assets.string());
        app->Register("Board", [this](Screen& screen) {
            screen.AddController<BackKeyWatcher>(backKeyFrames);
            screen.GetScene().Require("Play").SetOnClick([this] {
                ++plays;
                app->LoadScreen("Next");
            });
        });
        frontend = std::make_unique<SdlFrontend>(*app, *window, ResourceLocator({assets}));
        // Gives the app the window's size before the first screen is loaded.
        frontend->Sync();
        app->LoadScreen("Board");
    }

    // A left-button event at a window point.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    std::filesystem::path assets;
    VirtualClock clock;
    std::unique_ptr<App> app;
    std::unique_ptr<SdlFrontend> frontend;
    std::vector<bool> backKeyFrames;
    int plays = 0;
};

TEST_F(SdlFrontendTest, TheAppGetsTheWholeWindowAsItsScreen) {
    frontend->Sync();
    EXPECT_EQ(app->ScreenSize(), (Vec2{1000, 600}));
    EXPECT_EQ(app->Current()->GetScene().ScreenSize(), (Vec2{1000, 600}));
    Open(1600, 1400);
    frontend->Sync();
    EXPECT_EQ(app->ScreenSize(), (Vec2{1600, 1400}));
}

// A window turned from landscape to portrait: the next event or frame hands the new size on.
TEST_F(SdlFrontendTest, TheScreenFollowsTheWindowWhenItIsResized) {
    frontend->Sync();
    SDL_SetWindowSize(window->Handle(), 450, 800);
    // Made by hand, as nothing in these tests polls SDL's event queue.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 450;
    resized.window.data2 = 800;
    EXPECT_TRUE(frontend->Handle(resized)) << "a resize asks for a frame";
    frontend->Draw();
    EXPECT_EQ(app->ScreenSize(), (Vec2{450, 800}));
    const Scene& scene = app->Current()->GetScene();
    EXPECT_EQ(scene.ScreenSize(), (Vec2{450, 800}));
    // 450 pixels over 800 units is 0.5625 pixels a unit; with the same scale upwards, the 800
    // pixels of height hold about 1422 units.
    EXPECT_FLOAT_EQ(scene.Root().Size().x, 800) << "the default layout keeps 800 units across";
    EXPECT_FLOAT_EQ(scene.PixelsPerUnit().x, scene.PixelsPerUnit().y);
}

TEST_F(SdlFrontendTest, FittedLabelsAreMeasuredWithTheRealFont) {
    frontend->Sync();
    Scene& scene = app->Current()->GetScene();
    const Element& note = scene.Require("Note");
    // Measured at Note's width of 200 units and a scale of 1. Its height is 0 in the scene file,
    // so the height compared below has to come from the fitting.
    const Vec2 measured = frontend->Labels().Measure(*note.Get<Text>(), 200, 1);
    EXPECT_FLOAT_EQ(note.Size().y, measured.y);
    EXPECT_NE(note.Size().y, EstimateTextSize(*note.Get<Text>(), 200).y)
        << "not the font-less estimate";
}

TEST_F(SdlFrontendTest, AClickIsDeliveredInAFrameAndMayLeaveTheScreen) {
    // The button's centre: 200 units left of the middle of the viewport that starts at x 100.
    const int x = 100 + 200;
    // The middle of the window is x 500 and Play lies 200 to its left, at x 300. The release at
    // (330, 320) is still on the button, so the pair counts as a click.
    EXPECT_TRUE(frontend->Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, 300)));
    EXPECT_TRUE(frontend->Handle(Mouse(SDL_MOUSEBUTTONUP, x + 30, 320)));  // slid a little
    EXPECT_EQ(plays, 0) << "input waits for the frame";
    EXPECT_EQ(app->NextWakeMs(), clock.NowMs()) << "and the frame is due at once";
    app->Frame();
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(app->CurrentName(), "Next") << "the new screen came when the frame ended";
}

TEST_F(SdlFrontendTest, ClicksBesideButtonsOrOtherButtonsAreIgnored) {
    // Pressed beside the button and released on it: no click, since the press has to land on Play
    // too.
    frontend->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 50, 300));
    frontend->Handle(Mouse(SDL_MOUSEBUTTONUP, 300, 300));
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 300, 300);
    right.button.button = SDL_BUTTON_RIGHT;
    EXPECT_FALSE(frontend->Handle(right));
    app->Frame();
    EXPECT_EQ(plays, 0);
}

TEST_F(SdlFrontendTest, EscapeIsTheBackKeyForOneFrame) {
    app->Frame();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    EXPECT_TRUE(frontend->Handle(key));
    // No key-up is sent between these two frames, so the false recorded by the second shows that a
    // press counts once, not for as long as the key is held.
    app->Frame();
    app->Frame();
    // Android's back key, which has to act just as Escape does.
    key.key.keysym.sym = SDLK_AC_BACK;
    frontend->Handle(key);
    app->Frame();
    EXPECT_EQ(backKeyFrames, (std::vector<bool>{false, true, false, true}));
}

TEST_F(SdlFrontendTest, SendingTheAppToTheBackgroundMinimisesTheWindow) {
    Platform::SendAppToBackground();
    EXPECT_EQ(CountLogLines("not available"), 0) << "the window installed how";
}

TEST_F(SdlFrontendTest, TouchingAnElementByPathClicksWhatIsThere) {
    // Unlike the mouse events, this needs no Frame: the click and the screen change are done when
    // the call returns.
    EXPECT_TRUE(frontend->TouchElement("Play"));
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(app->CurrentName(), "Next");
    EXPECT_FALSE(frontend->TouchElement("Play")) << "gone with its screen";
}

TEST_F(SdlFrontendTest, TheMouseHoversPressesAndLeavesTheButtonsLook) {
    const int x = 100 + 200;  // the button's centre
    const Element& play = app->Current()->GetScene().Require("Play");
    // Settles the looks first, so that the change reported below comes from the hover.
    frontend->Draw();
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = x;
    motion.motion.y = 300;
    EXPECT_FALSE(frontend->Handle(motion)) << "a hover forces no drawing";
    app->Frame();
    EXPECT_EQ(play.GetPointerLook(), PointerLook::hovered);
    EXPECT_TRUE(frontend->LooksChanged()) << "but the new look is drawn";

    frontend->Handle(Mouse(SDL_MOUSEBUTTONDOWN, x, 300));
    app->Frame();
    EXPECT_EQ(play.GetPointerLook(), PointerLook::pressed);

    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;
    frontend->Handle(leave);
    app->Frame();
    EXPECT_EQ(play.GetPointerLook(), PointerLook::pressed) << "held while the mouse is away";
    // The mouse button was never released, so the press has not become a click.
    EXPECT_EQ(plays, 0);
}

TEST_F(SdlFrontendTest, DrawingSettlesUntilSomethingChanges) {
    // Takes in the freshly loaded screen, so that what LooksChanged reports after the edit is the
    // edit alone.
    frontend->Draw();
    EXPECT_FALSE(frontend->LooksChanged());
    app->Current()->GetScene().Require("Note").Edit<Text>()->text = "Ti si na potezu.";
    EXPECT_TRUE(frontend->LooksChanged());
    frontend->Draw();
    EXPECT_FALSE(frontend->LooksChanged());
}

}  // namespace
}  // namespace engine::test
