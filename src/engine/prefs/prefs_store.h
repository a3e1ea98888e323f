#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// A persistent key-value store of integers and texts. Every write replaces the backing file
// atomically; a store without a file keeps its entries in memory only.
class PrefsStore {
public:
    // Opens the store at file; an unreadable or corrupt file is set aside and the store starts
    // empty. An empty path keeps the store in memory.
    explicit PrefsStore(std::filesystem::path file = {});

    int GetInt(const std::string& key, int defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::filesystem::path& File() const { return file_; }

private:
    using Value = std::variant<int, std::string>;
    void Load();
    void Save() const;

    std::filesystem::path file_;
    std::map<std::string, Value> entries_;
};

// The store file of this user: $VORLIN_PREFS_FILE when set, else $XDG_DATA_HOME/vorlin/prefs.json,
// else ~/.local/share/vorlin/prefs.json.
std::filesystem::path DefaultPrefsPath();

// The process-wide store, opened at DefaultPrefsPath() on first use.
PrefsStore& DefaultPrefs();
// Replaces the process-wide store (tests install an in-memory one).
void SetDefaultPrefs(std::unique_ptr<PrefsStore> store);

}  // namespace engine
