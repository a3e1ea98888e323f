/*
 * Keeps the preferences in memory, where every read is answered, and writes them all to the file
 * on each change. The file is read once, by the constructor, and only written after that. A change
 * takes the mutex, updates the entries, drops what was preserved under the same keys, raises the
 * generation and saves, all under one lock. A failed save leaves memory ahead of the file until a
 * later save succeeds.
 */
#include "engine/prefs/prefs_store.h"

#include <atomic>

#include "engine/platform/log.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/unsaved_writes.h"

namespace engine {

namespace fs = std::filesystem;

std::uint64_t PrefsStore::Generation() const {
    // A reader that sees 2 here and then calls GetInt waits for the setter's lock and gets the new
    // value. In the other order it could pair the old value with 2 and keep it until the next
    // change.
    return generation_.load(std::memory_order_acquire);
}

// After the change: a reader that saw the old generation reads again.
void PrefsStore::NextGeneration() {
    generation_.fetch_add(1, std::memory_order_acq_rel);
}

PrefsStore::PrefsStore(fs::path file) : file_(std::move(file)) {
    if (!file_.empty()) Load();
}

void PrefsStore::Load() {
    RemoveLeftoverTemporaries(file_);
    const FileRead read = ReadWholeFile(file_);
    if (read.missing) return;
    if (read.denied) {
        // Not damaged, only out of reach: a save would replace what could not be read.
        Log::Error("prefs: " + read.error +
                   "; left as it is, starting from defaults kept in memory only");
        // Nothing sets this back, so every later Save returns at once and the single note below
        // stands for all of them.
        saving_ = false;
        UnsavedWrites::Note();
        return;
    }
    if (!read.error.empty()) {
        SetAside(read.error);
        return;
    }
    ParsedPrefs parsed = ParsePrefs(read.bytes);
    if (!parsed.error.empty()) {
        SetAside(parsed.error);
        return;
    }
    for (const std::string& problem : parsed.dropped) {
        Log::Error("prefs: " + Quoted(file_) + ": " + problem + "; dropped, the rest is read");
    }
    // No lock is needed: Load runs only from the constructor, before another thread can have the
    // store.
    entries_ = std::move(parsed.entries);
    preserved_ = std::move(parsed.preserved);
    if (preserved_.version > prefsFormatVersion) {
        Log::Info("prefs: " + Quoted(file_) + " was written by a newer version (format " +
                  std::to_string(preserved_.version) + "); reading what this version knows");
    }
    for (const auto& entry : preserved_.entries) {
        Log::Info("prefs: entry \"" + entry.first +
                  "\" is of a kind this version does not read; it is kept as written");
    }
    // Written again at once without what was dropped, so that it is reported only once.
    if (!parsed.dropped.empty()) {
        std::lock_guard lock(mutex_);
        Save();
    }
}

// Leaves entries_ empty and saving_ true, so the next change writes a new file at the old path.
void PrefsStore::SetAside(const std::string& reason) {
    SetAsideDamagedFile(file_, reason, "prefs", "starting from defaults");
}

// Writing under the caller's lock keeps the files in the order of the changes, but getters on
// other threads wait for the disk meanwhile.
void PrefsStore::Save() const {
    if (file_.empty() || !saving_) return;
    const std::string error = ReplaceFileAtomically(file_, SerializePrefs(entries_, preserved_));
    if (!error.empty()) {
        Log::Error("prefs: " + error + "; the values stay in memory only");
        UnsavedWrites::Note();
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
    // A key is in at most one of the two maps.
    preserved_.entries.erase(key);
    NextGeneration();
    Save();
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    entries_[key] = value;
    preserved_.entries.erase(key);
    NextGeneration();
    Save();
}

std::optional<PrefsValue> PrefsStore::Find(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(key);
    if (found == entries_.end()) return std::nullopt;
    return found->second;
}

void PrefsStore::UpdateEntries(const PrefsEntries& set, const std::vector<std::string>& deleted) {
    std::lock_guard lock(mutex_);
    // Deletions come first, so a key in both arguments ends up set: deleting "a" while setting it
    // to 5 stores 5.
    for (const std::string& key : deleted) {
        entries_.erase(key);
        preserved_.entries.erase(key);
    }
    for (const auto& [key, value] : set) {
        entries_[key] = value;
        preserved_.entries.erase(key);
    }
    NextGeneration();
    Save();
}

bool PrefsStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return entries_.count(key) != 0;
}

void PrefsStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    entries_.erase(key);
    preserved_.entries.erase(key);
    NextGeneration();
    Save();
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    entries_.clear();
    // The preserved top-level members and version stay, and are written back even now.
    preserved_.entries.clear();
    NextGeneration();
    Save();
}

}  // namespace engine
