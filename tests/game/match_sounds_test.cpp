// What happened in the match, and the clips it is heard as, in the order they play.
#include "game/match_sounds.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/prefs/prefs_store.h"
#include "shell/sounds.h"
#include "support/recorded_sounds.h"

namespace vorlin::test {
namespace {

// The base supplies the sounds under test and the backend that records them, so nothing has to be
// played aloud.
class MatchSoundsTest : public ::testing::Test, protected RecordedSounds {};

// Only the notch test's outcome decides what a take sounds like.
PlayedCard TakeWith(NotchOutcome outcome) {
    // The other fields keep their defaults.
    PlayedCard take;
    take.notch.outcome = outcome;
    return take;
}

TEST_F(MatchSoundsTest, EachEventOfTheMatchIsHeardAsItsClips) {
    struct Case {
        const char* event;
        // A std::function, so that the plain MatchSounds functions and the lambdas fit one column.
        // OnTake needs a lambda because it also wants the played card.
        std::function<void(const Sounds&)> tell;
        // In playing order: for a take with a notch, the points must come before the move.
        std::vector<std::string> clips;
    };
    const std::vector<Case> cases = {
        {"shuffle", MatchSounds::OnShuffle, {"Audio/shuffle"}},
        {"a table card dealt", MatchSounds::OnTableCardDealt, {"Audio/singleDealing"}},
        {"a packet dealt", MatchSounds::OnPacketDealt, {"Audio/tripleDealing"}},
        {"the hand sorted", MatchSounds::OnHandSorted, {"Audio/sort"}},
        {"a table card marked", MatchSounds::OnTableCardMarked, {"Audio/button"}},
        {"a discard", MatchSounds::OnDiscard, {"Audio/move"}},
        {"a take",
         [](const Sounds& sounds) { MatchSounds::OnTake(sounds, TakeWith(NotchOutcome::none)); },
         {"Audio/move"}},
        {"a take that scores a notch: the notch first",
         [](const Sounds& sounds) { MatchSounds::OnTake(sounds, TakeWith(NotchOutcome::notch)); },
         {"Audio/points", "Audio/move"}},
        {"a take that ends the notches: no notch to hear",
         [](const Sounds& sounds) {
             // Ending the notches sounds just like a take without one; only NotchOutcome::notch
             // adds the points clip.
             MatchSounds::OnTake(sounds, TakeWith(NotchOutcome::noMoreNotches));
         },
         {"Audio/move"}},
        {"a refused take", MatchSounds::OnTakeRefused, {"Audio/error"}},
        {"a single game counted", MatchSounds::OnSingleGameCounted, {"Audio/points"}},
    };
    for (const Case& c : cases) {
        // All rows share one recording. Without clearing it, the second row would find the shuffle
        // ahead of its own clip and fail.
        audio->ClearPlays();
        c.tell(*sounds);
        // Comparing the whole list catches an extra clip as well as a missing or misplaced one,
        // and the event text tells which row failed.
        EXPECT_EQ(audio->PlayedClips(), c.clips) << c.event;
    }
}

}  // namespace
}  // namespace vorlin::test
