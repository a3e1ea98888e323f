#include "game/match_sounds.h"

#include "shell/sounds.h"

namespace vorlin {

void MatchSounds::OnShuffle() {
    Sounds::PlaySound(Sounds::shuffleAudio);
}

void MatchSounds::OnTableCardDealt() {
    Sounds::PlaySound(Sounds::singleDealingAudio);
}

void MatchSounds::OnPacketDealt() {
    Sounds::PlaySound(Sounds::tripleDealingAudio);
}

void MatchSounds::OnHandSorted() {
    Sounds::PlaySound(Sounds::sortAudio);
}

void MatchSounds::OnTableCardMarked() {
    Sounds::PlaySound(Sounds::buttonAudio);
}

void MatchSounds::OnDiscard() {
    Sounds::PlaySound(Sounds::moveAudio);
}

void MatchSounds::OnTake(const PlayedCard& take) {
    // The notch is heard over the card that scored it.
    if (take.notch.outcome == NotchOutcome::notch) Sounds::PlaySound(Sounds::pointsAudio);
    Sounds::PlaySound(Sounds::moveAudio);
}

void MatchSounds::OnTakeRefused() {
    Sounds::PlaySound(Sounds::errorAudio);
}

void MatchSounds::OnSingleGameCounted() {
    Sounds::PlaySound(Sounds::pointsAudio);
}

}  // namespace vorlin
