/*
 * Turns each thing that happens in a match into a clip played on the sounds object the caller
 * passes in. Nothing is remembered between calls, so they can come in any order; the points clip
 * serves both a notch and the count of a single game.
 */
#include "game/match_sounds.h"

#include "shell/sounds.h"

namespace vorlin {

void MatchSounds::OnShuffle(const Sounds& sounds) {
    sounds.Play(Sounds::Clip::shuffle);
}

void MatchSounds::OnTableCardDealt(const Sounds& sounds) {
    sounds.Play(Sounds::Clip::singleDealing);
}

void MatchSounds::OnPacketDealt(const Sounds& sounds) {
    sounds.Play(Sounds::Clip::tripleDealing);
}

void MatchSounds::OnHandSorted(const Sounds& sounds) {
    sounds.Play(Sounds::Clip::sort);
}

void MatchSounds::OnTableCardMarked(const Sounds& sounds) {
    sounds.Play(Sounds::Clip::button);
}

void MatchSounds::OnDiscard(const Sounds& sounds) {
    sounds.Play(Sounds::Clip::move);
}

void MatchSounds::OnTake(const Sounds& sounds, const PlayedCard& take) {
    // The notch is heard over the card that scored it.
    if (take.notch.outcome == NotchOutcome::notch) sounds.Play(Sounds::Clip::points);
    // Played with or without a notch, so a notch plays points and then move.
    sounds.Play(Sounds::Clip::move);
}

void MatchSounds::OnTakeRefused(const Sounds& sounds) {
    sounds.Play(Sounds::Clip::error);
}

void MatchSounds::OnSingleGameCounted(const Sounds& sounds) {
    sounds.Play(Sounds::Clip::points);
}

}  // namespace vorlin
