#pragma once

// A seeded game played headless in the order the game screen's flow plays it, halting at each
// of its save points: after each dealing, after each move and after each count that does not
// decide the game. A game can be copied at a save point and gone on from, random engine and all,
// as the app goes on from a saved game.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

#include "ai/opponent_move.h"
#include "ai/whole_game.h"
#include "match/match.h"
#include "rules/deck.h"
#include "rules/random_source.h"
#include "saves/saved_game.h"

namespace vorlin::test {

class HeadlessSavingGame {
  public:
    // At the first save point: the first single game dealt, the leader on move.
    HeadlessSavingGame(GameType variant, const Seating& seating, Position firstLeader,
                       std::uint64_t seed)
        : random_(seed), seating_(seating) {
        match_.StartGame(variant, "Me", "Marko");
        match_.SetPlayerOnGameTurn(GetNextPositionOnTurn(firstLeader));
        StartSingleGame();
    }

    // The same game taken over from a save, with the chances as they stood when it was made.
    HeadlessSavingGame(const SavedGame& saved, const Seating& seating, const RandomEngine& random)
        : match_(saved.match), point_(saved.point), random_(random), seating_(seating) {}

    // On to the next save point; false when the count decided the game instead.
    bool Step() {
        switch (point_) {
            case SavePoint::dealt:
                PlayTurn();
                return true;
            case SavePoint::moved:
                return AfterAMove();
            case SavePoint::counted:
                StartSingleGame();
                return true;
        }
        return false;
    }

    // The end of the game: its last count.
    const Match& PlayToTheEnd() {
        while (Step()) {
        }
        return match_;
    }

    SavedGame Save() const { return {match_, point_, seating_.top, AnimationSpeed::normal}; }
    const Match& GetMatch() const { return match_; }
    const RandomEngine& Random() const { return random_; }

  private:
    void StartSingleGame() {
        match_.StartSingleGame(1);
        match_.UseDeck(GetNewDeck(random_));
        match_.DealTableCards();
        match_.SetPlayerOnMove(match_.DealPlayerCards(true).first);
        point_ = SavePoint::dealt;
    }

    void PlayTurn() {
        const Position seat = *match_.GetPlayerOnMoveTurn();
        const ChosenMove move =
            ChooseOpponentMove(seat == Position::top ? seating_.top : seating_.bottom, match_, seat,
                               random_, seating_.search);
        if (!IsLegalMove(match_, move)) {
            throw std::logic_error("an illegal move by the " + std::string(ToString(seat)));
        }
        const Card card = match_.At(seat).cards.at(move.handIndex);
        const PlayedCard played =
            move.take ? *match_.Take(card, *move.take) : match_.Discard(seat, card);
        match_.RecordMove(played.move);
        point_ = SavePoint::moved;
    }

    bool AfterAMove() {
        if (!match_.AreHandCardsUsed()) {
            match_.SetPlayerOnMove(match_.NextPlayerOnTurn());
            PlayTurn();
            return true;
        }
        if (match_.GetDeck().empty()) {
            if (match_.CountSingleGame().hasWinner) return false;
            point_ = SavePoint::counted;
            return true;
        }
        match_.SetPlayerOnMove(match_.DealPlayerCards(false).first);
        point_ = SavePoint::dealt;
        return true;
    }

    Match match_;
    SavePoint point_ = SavePoint::dealt;
    RandomEngine random_;
    Seating seating_;
};

// The first save point of a seeded game (trying the next seeds if that game has none) at which
// the condition holds: a save the game itself would have written.
inline SavedGame SaveOfAGame(std::uint64_t seed,
                             const std::function<bool(const SavedGame&)>& condition,
                             GameType variant = GameType::regular,
                             Position firstLeader = Position::bottom, const Seating& seating = {}) {
    for (std::uint64_t game = seed; game < seed + 50; ++game) {
        HeadlessSavingGame played(variant, seating, firstLeader, game);
        do {
            SavedGame saved = played.Save();
            if (condition(saved)) return saved;
        } while (played.Step());
    }
    throw std::logic_error("no such save point");
}

}  // namespace vorlin::test
