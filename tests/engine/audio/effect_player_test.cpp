/*
 * Checks how a player drives its backend: it loads its clip when made, starts that one channel at
 * the current volume on each Play, and releases it when destroyed. A mock pins down the exact
 * calls, while a recording backend shows the outcome as a list of plays. The tests share ownership
 * of the backend, so they can still question it after the player is gone.
 */
#include "engine/audio/effect_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Return;

class MockAudioBackend : public AudioBackend {
  public:
    MOCK_METHOD(std::optional<Channel>, Load, (std::string_view), (override));
    MOCK_METHOD(void, Release, (Channel), (override));
    MOCK_METHOD(void, SetVolume, (Channel, float), (override));
    MOCK_METHOD(void, PlayFromStart, (Channel), (override));
};

TEST(EffectPlayerTest, PlayingAgainRestartsTheOneChannelInsteadOfLayering) {
    auto backend = std::make_shared<MockAudioBackend>();
    EXPECT_CALL(*backend, Load(std::string_view("Audio/button"))).WillOnce(Return(7));
    EXPECT_CALL(*backend, PlayFromStart(7)).Times(2);
    // Met when player is destroyed, which happens before backend goes because locals are destroyed
    // in reverse order; the mock verifies its expectations in its own destructor.
    EXPECT_CALL(*backend, Release(7));
    EffectPlayer player("Sound_button", "Audio/button", backend);
    player.Play();
    player.Play();
}

TEST(EffectPlayerTest, PlaysAtItsVolumeClampedToTheUnitRange) {
    std::int64_t now = 0;
    // The clock reads now by reference, so setting it to 300 stamps the later plays without real
    // waiting.
    auto backend = std::make_shared<RecordingAudioBackend>([&] { return now; });
    EffectPlayer swipe("Sound_swipe", "Audio/swipe", backend);
    EffectPlayer error("Sound_error", "Audio/error", backend);
    EXPECT_EQ(error.Volume(), 1.0f);
    swipe.SetVolume(0.8f);
    swipe.Play();
    now = 300;
    error.Play();
    // 3 is cut to 1, as the last recorded play shows, and -1 below is cut to 0.
    swipe.SetVolume(3);
    swipe.Play();
    swipe.SetVolume(-1);
    EXPECT_EQ(swipe.Volume(), 0.0f);
    EXPECT_THAT(backend->Plays(),
                ElementsAre(PlayRecord{"Audio/swipe", 0.8f, 0}, PlayRecord{"Audio/error", 1, 300},
                            PlayRecord{"Audio/swipe", 1, 300}));
}

TEST(EffectPlayerTest, LoadsWhenMadeAndReleasesWhenGone) {
    auto backend = std::make_shared<RecordingAudioBackend>();
    {
        EffectPlayer player("Sound_sort", "Audio/sort", backend);
        EXPECT_THAT(backend->LoadedClips(), ElementsAre("Audio/sort"));
    }
    EXPECT_THAT(backend->LoadedClips(), IsEmpty());
}

TEST(EffectPlayerTest, AMissingClipLeavesThePlayerSilent) {
    auto backend = std::make_shared<RecordingAudioBackend>();
    backend->MakeMissing("Audio/points");
    EffectPlayer player("Sound_points", "Audio/points", backend);
    EXPECT_FALSE(player.IsLoaded());
    // With no clip loaded, both calls must pass without an exception and leave no play behind.
    player.SetVolume(0.5f);
    player.Play();
    EXPECT_THAT(backend->Plays(), IsEmpty());
}

}  // namespace
}  // namespace engine
