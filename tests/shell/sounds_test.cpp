// Each screen owns its nine effect players: they are made with the screen and go with it, and
// each plays only when the sound setting of its app's preferences is on.
#include "shell/sounds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/effect_player.h"
#include "shell/shell_fixture.h"
#include "support/recorded_sounds.h"

namespace vorlin::test {
namespace {

using SoundsOfScreens = ShellTest;

std::set<std::string> Distinct(const std::vector<std::string>& clips) {
    return {clips.begin(), clips.end()};
}

TEST_F(SoundsOfScreens, OnlyTheCurrentScreensPlayersAreLoaded) {
    OpenHome();
    EXPECT_EQ(driver.Audio().LoadedClips().size(), 9u);
    EXPECT_EQ(Distinct(driver.Audio().LoadedClips()).size(), 9u);

    ASSERT_TRUE(driver.Touch("RegularGameButton"));
    ASSERT_EQ(ScreenName(), "GameScene");
    EXPECT_EQ(driver.Audio().LoadedClips().size(), 9u) << "the home screen's players went with it";

    ASSERT_TRUE(driver.Touch("MenuButton"));
    ASSERT_TRUE(driver.Touch("MenuPanel/Menu/HomeButton"));
    ASSERT_TRUE(driver.Touch("AlertPanel/AlertPopup/Buttons/YesButton"));
    ASSERT_EQ(ScreenName(), "HomeScene");
    EXPECT_EQ(driver.Audio().LoadedClips().size(), 9u) << "the game screen's players went with it";
}

class SoundsTest : public ::testing::Test, protected RecordedSounds {};

TEST_F(SoundsTest, EachClipHasItsPlayerAtItsVolume) {
    struct Case {
        Sounds::Clip clip;
        const char* name;
        float volume;
    };
    const Case cases[] = {{Sounds::Clip::button, "Sound_button", 0.7f},
                          {Sounds::Clip::singleDealing, "Sound_singleDealing", 0.25f},
                          {Sounds::Clip::tripleDealing, "Sound_tripleDealing", 0.25f},
                          {Sounds::Clip::error, "Sound_error", 1},
                          {Sounds::Clip::move, "Sound_move", 1},
                          {Sounds::Clip::points, "Sound_points", 1},
                          {Sounds::Clip::shuffle, "Sound_shuffle", 1},
                          {Sounds::Clip::sort, "Sound_sort", 1},
                          {Sounds::Clip::swipe, "Sound_swipe", 0.8f}};
    for (const Case& c : cases) {
        EXPECT_EQ(sounds->Player(c.clip).Name(), c.name);
        EXPECT_FLOAT_EQ(sounds->Player(c.clip).Volume(), c.volume) << c.name;
        EXPECT_TRUE(sounds->Player(c.clip).IsLoaded()) << c.name;
    }
}

TEST_F(SoundsTest, APlayFollowsTheSettingOfTheMomentInItsOwnPreferences) {
    sounds->Play(Sounds::Clip::move);
    EXPECT_EQ(audio->PlayCountOf("Audio/move"), 1u);

    services.prefs.SetSoundSettings(false);
    sounds->Play(Sounds::Clip::move);
    EXPECT_EQ(audio->PlayCountOf("Audio/move"), 1u) << "switched off: silent from the next play";

    // Another app, with sound on, plays its own set on its own backend.
    AppServices other;
    auto othersAudio = std::make_shared<engine::RecordingAudioBackend>();
    const Sounds othersSounds(other.prefs, othersAudio);
    othersSounds.Play(Sounds::Clip::move);
    EXPECT_EQ(othersAudio->PlayCountOf("Audio/move"), 1u);
    EXPECT_EQ(audio->PlayCountOf("Audio/move"), 1u) << "heard in the other app";
}

}  // namespace
}  // namespace vorlin::test
