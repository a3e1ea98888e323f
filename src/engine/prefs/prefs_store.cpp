// Minimal in-memory version; file persistence comes next.
#include "engine/prefs/prefs_store.h"

namespace engine {

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) {}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&found->second)) return *value;
    return defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
    return defaultValue;
}

void PrefsStore::SetInt(const std::string& key, int value) { entries_[key] = value; }
void PrefsStore::SetString(const std::string& key, const std::string& value) { entries_[key] = value; }
bool PrefsStore::HasKey(const std::string& key) const { return entries_.count(key) != 0; }
void PrefsStore::DeleteKey(const std::string& key) { entries_.erase(key); }
void PrefsStore::DeleteAll() { entries_.clear(); }
void PrefsStore::Load() {}
void PrefsStore::Save() const {}

std::filesystem::path DefaultPrefsPath() { return {}; }

namespace {
std::unique_ptr<PrefsStore>& Instance() {
    static std::unique_ptr<PrefsStore> store;
    return store;
}
}  // namespace

PrefsStore& DefaultPrefs() {
    if (!Instance()) Instance() = std::make_unique<PrefsStore>(DefaultPrefsPath());
    return *Instance();
}

void SetDefaultPrefs(std::unique_ptr<PrefsStore> store) { Instance() = std::move(store); }

}  // namespace engine
