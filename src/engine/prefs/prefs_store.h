#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/prefs/prefs_format.h"

namespace engine {

// A persistent key-value store of integers and texts. Every write replaces the backing file
// atomically; a store without a file keeps its entries in memory only. A write that cannot reach
// the disk is logged and noted for the player (UnsavedWrites), and the value stays in memory;
// nothing here throws to the game.
// What the file holds that this version does not read (see prefs_format.h) is written back with
// every save. Such an entry is invisible to the getters and HasKey, but it is one key with the
// others: setting or deleting its key replaces or removes it, and DeleteAll removes it too.
// Safe to use from several threads (the online mode writes from database callbacks).
class PrefsStore {
  public:
    // Opens the store at file; an unreadable or corrupt file is set aside and the store starts
    // empty, while an entry that is not what its kind says is dropped with one log line and the
    // others are read (see prefs_format.h). A file this process may not read is left as it is
    // and the store keeps its entries in memory only. An empty path keeps the store in memory.
    explicit PrefsStore(std::filesystem::path file = {});

    // Reading a key that holds the other kind answers the default.
    int GetInt(const std::string& key, int defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    // The entry as stored, of either kind; none when the key is missing or of a kind this
    // version does not read.
    std::optional<PrefsValue> Find(const std::string& key) const;
    // Sets these entries and deletes those keys in one write: a reader of the file finds all of
    // the change or none of it.
    void UpdateEntries(const PrefsEntries& set, const std::vector<std::string>& deleted);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file_; }

    // Changes after every change of the entries, from 1 on: a reader may keep what it read for
    // as long as this stays the same. (Read it before reading the entries.)
    std::uint64_t Generation() const;

  private:
    void Load();
    void SetAside(const std::string& reason);
    void Save() const;  // called with mutex_ held
    void NextGeneration();

    std::filesystem::path file_;
    bool saving_ = true;  // false once the file proved out of reach
    mutable std::mutex mutex_;
    PrefsEntries entries_;
    PrefsPreserved preserved_;
    std::atomic<std::uint64_t> generation_{1};
};

// The store file of this user: $VORLIN_PREFS_FILE when set and non-empty, else
// $XDG_DATA_HOME/vorlin/prefs.json when that is an absolute path, else
// $HOME/.local/share/vorlin/prefs.json; empty (an in-memory store) when there is no home.
std::filesystem::path DefaultPrefsPath();

}  // namespace engine
