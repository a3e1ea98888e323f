/*
 * Turns what the match reports into sounds; a played card that makes a notch starts two, points
 * first and then the move.
 */
#include "game/match_sounds.h"

#include "shell/sounds.h"

namespace vorlin {

void MatchSounds::OnCardPlayed(const PlayedCard& played) {
    if (played.notch.outcome == NotchOutcome::notch) Sounds::PlaySound(Sounds::pointsAudio);
    Sounds::PlaySound(Sounds::moveAudio);
}

void MatchSounds::OnTakeRefused() {
    Sounds::PlaySound(Sounds::errorAudio);
}

void MatchSounds::OnSingleGameCounted() {
    Sounds::PlaySound(Sounds::pointsAudio);
}

}  // namespace vorlin
