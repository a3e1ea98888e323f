/*
 * Chooses where the preferences live, with VORLIN_PREFS_FILE as the override, and logs when an
 * empty path means memory only.
 */
#include <cstdlib>
#include <string>

#include "engine/platform/log.h"
#include "engine/platform/user_files.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

std::filesystem::path DefaultPrefsPath() {
    std::filesystem::path file = UserFile(UserFolder::data, "VORLIN_PREFS_FILE", "prefs.json");
    if (file.empty()) Log::Info("prefs: no HOME, so the preferences are kept in memory only");
    return file;
}

}  // namespace engine
