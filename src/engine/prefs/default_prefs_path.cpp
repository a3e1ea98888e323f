#include <cstdlib>
#include <string>

#include "engine/platform/log.h"
#include "engine/prefs/prefs_store.h"

namespace engine {

namespace {
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
}  // namespace

std::filesystem::path DefaultPrefsPath() {
    if (std::string file = Environment("VORLIN_PREFS_FILE"); !file.empty()) return file;
    const std::filesystem::path dataHome = Environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (dataHome.is_absolute()) return dataHome / "vorlin" / "prefs.json";
    if (std::string home = Environment("HOME"); !home.empty()) {
        return std::filesystem::path(home) / ".local" / "share" / "vorlin" / "prefs.json";
    }
    Log::Info("prefs: no HOME, so the preferences are kept in memory only");
    return {};
}

}  // namespace engine
