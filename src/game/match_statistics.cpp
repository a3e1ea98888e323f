/*
 * Sends what happens in a match to the usage database as counters and text records. The start of a
 * game and its decision arrive in separate calls from the game flow, and the decision also raises
 * the stored count of finished games. Outside a multiplayer session it feeds the user's own
 * statistics too.
 */
#include "game/match_statistics.h"

#include "game/invalid_move.h"
#include "multiplayer/session.h"
#include "settings/own_statistics_store.h"
#include "settings/player_prefs_utils.h"
#include "shell/utils.h"
#include "stats/end_score_record.h"
#include "stats/fb_database_manager.h"
#include "stats/firebase_storage_type.h"
#include "stats/variant_keys.h"

namespace vorlin {

void MatchStatistics::OnGameStarted(GameType variant) {
    database_.IncrementFirebaseValue(GamesStartedKind(variant));
    if (!Utils::HasInternetConnection()) {
        // Comes on top of the variant's counter: an offline start raises both.
        database_.IncrementFirebaseValue(FirebaseStorageType::GAMES_STARTED_NOINTERNET);
    }
}

void MatchStatistics::OnTakeRefused(const Card& played, const Cards& selectedTableCards) {
    if (selectedTableCards.size() < 3) return;
    database_.SaveToFirebase(FirebaseStorageType::INVALIDMOVE,
                             GetInvalidMoveRecordText(played, selectedTableCards));
}

void MatchStatistics::OnGameDecided(const Match& match) {
    const bool userLost = match.UserHasLost();
    // Incremented before the record is built, because the record reads this count back: with 4
    // games finished so far, it carries 5.
    prefs_.IncrementGamesFinishedCount();
    database_.SaveToFirebase(
        EndScoreKind(match.GetVariant()),
        GetEndScoreRecordText(userLost, match.GetPlayers(), prefs_.GetGamesFinishedCount(),
                              prefs_.GetGamesPlayedCount()));
    database_.IncrementFirebaseValue(userLost ? FirebaseStorageType::GAMES_ENDED_LOSS
                                              : FirebaseStorageType::GAMES_ENDED_WIN);
    // The user's own record is of the games against the computer: an online opponent is
    // another person every time, playing at a strength of their own.
    if (!session_.IsMPGame()) {
        ownStatistics_.RecordDecidedGame(
            {match.GetVariant(), !userLost, match.GetPlayers().bottom.allGamesPoints});
    }
}

}  // namespace vorlin
