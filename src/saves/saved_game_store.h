#pragma once

#include <filesystem>
#include <optional>

#include "saves/saved_game.h"

namespace engine {
class PrefsStore;
}

namespace vorlin {

// The running game against the computer, kept in one file beside the preferences so that the
// app can continue it after it was closed or killed. Every save replaces the file atomically,
// as the preferences are written: a reader finds the previous save or the new one, never a
// part. A file that cannot be read as a saved game is set aside with one log line and counts as
// no saved game. Nothing here throws to the game.
class SavedGameStore {
  public:
    // An empty path keeps nothing: preferences held in memory outlive no process either.
    explicit SavedGameStore(std::filesystem::path file) : file_(std::move(file)) {}

    std::optional<SavedGame> Load() const;
    void Save(const SavedGame& saved) const;
    void Remove() const;

    const std::filesystem::path& File() const { return file_; }

  private:
    std::filesystem::path file_;
};

// The saved game of the app with these preferences: saved_game.json in the folder of their file,
// so that whatever chooses the preferences (VORLIN_PREFS_FILE, XDG_DATA_HOME) chooses it too;
// none kept for preferences in memory.
SavedGameStore CurrentSavedGame(const engine::PrefsStore& prefs);

}  // namespace vorlin
