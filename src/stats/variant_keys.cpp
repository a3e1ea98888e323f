/*
 * Picks the statistics kind for a variant; only reverse is tested for, so a variant added later
 * would be counted as regular.
 */
#include "stats/variant_keys.h"

#include "stats/firebase_storage_type.h"

namespace vorlin {

const std::string& GamesStartedKind(GameType variant) {
    return variant == GameType::reverse ? FirebaseStorageType::GAMES_STARTED_REVERSE
                                        : FirebaseStorageType::GAMES_STARTED_REGULAR;
}

const std::string& EndScoreKind(GameType variant) {
    return variant == GameType::reverse ? FirebaseStorageType::ENDSCORE_REVERSE
                                        : FirebaseStorageType::ENDSCORE_REGULAR;
}

}  // namespace vorlin
