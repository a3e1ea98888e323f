/*
 * Holds the text constants that name what is counted or recorded; since the text doubles as a
 * database path, changing one moves its data to another node.
 */
#pragma once

#include <string>

namespace vorlin {

// The kinds of statistics; each kind's text is its own name, split at "_" into the node path.
struct FirebaseStorageType {
    static inline const std::string ENDSCORE_REGULAR = "ENDSCORE_REGULAR";
    static inline const std::string ENDSCORE_REVERSE = "ENDSCORE_REVERSE";
    // Split at the underscores this becomes GAMES / ENDED / WIN, so it sits beside LOSS under one
    // shared ENDED node.
    static inline const std::string GAMES_ENDED_WIN = "GAMES_ENDED_WIN";
    static inline const std::string GAMES_ENDED_LOSS = "GAMES_ENDED_LOSS";
    static inline const std::string GAMES_STARTED_REGULAR = "GAMES_STARTED_REGULAR";
    static inline const std::string GAMES_STARTED_REVERSE = "GAMES_STARTED_REVERSE";
    static inline const std::string GAMES_STARTED_NOINTERNET = "GAMES_STARTED_NOINTERNET";
    // Without an underscore there is nothing to split, so the kind is a single node.
    static inline const std::string INVALIDMOVE = "INVALIDMOVE";
    static inline const std::string ADERR_MESSAGE = "ADERR_MESSAGE";
    static inline const std::string ADERR_INTLOAD = "ADERR_INTLOAD";
    static inline const std::string ADERR_RWLOAD = "ADERR_RWLOAD";
    static inline const std::string ADERR_NOTWATCHED = "ADERR_NOTWATCHED";
};

}  // namespace vorlin
