/*
 * Checks the recording audio backend by playing clips against a clock moved by hand and reading
 * the record back. A mark is a play count taken earlier; the plays after it can be asked for as
 * long as all of them are still kept. Clearing empties the record but leaves the clips loaded,
 * while a released channel is refused from then on.
 */
#include "engine/audio/recording_audio_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::size_t kKept = RecordingAudioBackend::kKeptPlays;

// A long headless run plays far more than is kept: the record holds the latest plays, and the
// counts cover every play.
class RecordingAudioBackendTest : public ::testing::Test {
  protected:
    std::int64_t now = 0;
    // Members are initialised in the order declared, so backend has to stand before the two
    // channels that are loaded from it.
    RecordingAudioBackend backend{[this] { return now; }};
    AudioBackend::Channel move = *backend.Load("Audio/move");
    AudioBackend::Channel button = *backend.Load("Audio/button");

    // Plays move `times` times, one millisecond apart.
    void PlayMoves(std::size_t times) {
        // now moves on after each play, so n plays starting at 0 are stamped 0 to n - 1, and the
        // next play gets n.
        for (std::size_t i = 0; i < times; ++i, ++now) backend.PlayFromStart(move);
    }
};

TEST_F(RecordingAudioBackendTest, KeepsOnlyTheLatestPlaysAndCountsThemAll) {
    PlayMoves(20 * kKept);
    backend.PlayFromStart(button);
    const std::vector<PlayRecord> plays = backend.Plays();
    ASSERT_EQ(plays.size(), kKept);
    // The moves are stamped 0 to 20 * kKept - 1 and the button 20 * kKept, so the last kKept plays
    // begin at 19 * kKept + 1.
    EXPECT_EQ(plays.front().timeMs, static_cast<std::int64_t>(19 * kKept + 1));
    EXPECT_EQ(plays.back(), (PlayRecord{"Audio/button", 1, static_cast<std::int64_t>(20 * kKept)}));
    EXPECT_EQ(backend.PlayCount(), 20 * kKept + 1);
    EXPECT_EQ(backend.PlayCountOf("Audio/move"), 20 * kKept);
    EXPECT_EQ(backend.PlayCountOf("Audio/button"), 1u);
    EXPECT_EQ(backend.PlayCountOf("Audio/sort"), 0u);
}

TEST_F(RecordingAudioBackendTest, ThePlaysSinceAMarkAreThoseAfterIt) {
    PlayMoves(3 * kKept);
    const std::size_t mark = backend.PlayCount();
    EXPECT_THAT(backend.PlaysSince(mark), IsEmpty());
    backend.PlayFromStart(button);
    EXPECT_THAT(backend.PlaysSince(mark),
                ElementsAre(PlayRecord{"Audio/button", 1, static_cast<std::int64_t>(3 * kKept)}));
    // These fill the whole record and push the button's play out: kKept + 1 plays follow the mark
    // but kKept are left, and a throw is demanded instead of a shortened list.
    PlayMoves(kKept);
    EXPECT_THROW(backend.PlaysSince(mark), std::logic_error) << "the button's play is gone";
    EXPECT_THROW(backend.PlaysSince(backend.PlayCount() + 1), std::logic_error);
}

TEST_F(RecordingAudioBackendTest, ClearingStartsTheRecordAndTheCountsAfresh) {
    PlayMoves(2);
    backend.ClearPlays();
    EXPECT_THAT(backend.Plays(), IsEmpty());
    EXPECT_EQ(backend.PlayCount(), 0u);
    EXPECT_EQ(backend.PlayCountOf("Audio/move"), 0u);
    backend.PlayFromStart(button);
    EXPECT_THAT(backend.PlayedClips(), ElementsAre("Audio/button"));
}

TEST_F(RecordingAudioBackendTest, AReleasedChannelIsForgottenAndCannotBeUsed) {
    backend.Release(move);
    EXPECT_THAT(backend.LoadedClips(), ElementsAre("Audio/button"));
    EXPECT_THROW(backend.PlayFromStart(move), std::logic_error);
    EXPECT_THROW(backend.SetVolume(move, 0.5f), std::logic_error);
    EXPECT_THROW(backend.Release(move), std::logic_error);
    EXPECT_NE(*backend.Load("Audio/move"), move) << "a channel is never handed out twice";
}

}  // namespace
}  // namespace engine
