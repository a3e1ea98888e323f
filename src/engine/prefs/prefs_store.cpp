#include "engine/prefs/prefs_store.h"

#include <system_error>

#include "engine/platform/log.h"
#include "engine/prefs/atomic_file.h"

namespace engine {

namespace fs = std::filesystem;

PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) {
    if (!file_.empty()) Load();
}

void PrefsStore::Load() {
    RemoveLeftoverTemporaries(file_);
    const FileRead read = ReadWholeFile(file_);
    if (read.missing) return;
    if (!read.error.empty()) {
        SetAside(read.error);
        return;
    }
    ParsedPrefs parsed = ParsePrefs(read.bytes);
    if (!parsed.error.empty()) {
        SetAside(parsed.error);
        return;
    }
    entries_ = std::move(parsed.entries);
    if (!parsed.skippedKeys.empty()) KeepCopyOfSkipped(parsed.skippedKeys);
}

void PrefsStore::SetAside(const std::string& reason) {
    SetAsideDamagedFile(file_, reason, "prefs", "starting from defaults");
}

// The next write would drop entries of unknown kinds, so a copy of the file as it was is kept
// and the file is rewritten at once with what this version understands.
void PrefsStore::KeepCopyOfSkipped(const std::vector<std::string>& skippedKeys) {
    for (const std::string& key : skippedKeys) {
        Log::Info("prefs: skipped entry \"" + key + "\" of an unknown kind");
    }
    const fs::path aside = SetAsidePathFor(file_);
    std::error_code code;
    fs::copy_file(file_, aside, code);
    const std::string fate =
        code ? "could not keep a copy (" + code.message() + ")" : "kept a copy as " + Quoted(aside);
    Log::Error("prefs: " + Quoted(file_) + " holds " + std::to_string(skippedKeys.size()) +
               " entries of unknown kinds; " + fate);
    if (!code) Save();
}

void PrefsStore::Save() const {
    if (file_.empty()) return;
    const std::string error = ReplaceFileAtomically(file_, SerializePrefs(entries_));
    if (!error.empty()) {
        Log::Error("prefs: " + error + "; the values stay in memory only");
    }
}

int PrefsStore::GetInt(const std::string& key, int defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&found->second)) return *value;
    return defaultValue;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return defaultValue;
    if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
    return defaultValue;
}

void PrefsStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    entries_[key] = value;
    Save();
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    entries_[key] = value;
    Save();
}

bool PrefsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return entries_.count(key) != 0;
}

void PrefsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
    Save();
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    Save();
}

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

void SetDefaultPrefs(std::unique_ptr<PrefsStore> store) {
    Instance() = std::move(store);
}

}  // namespace engine
