/*
 * Keeps the one saved game on disk: loads it, replaces it and removes it. Loading goes from file
 * to bytes to JSON to a replayed game, and a failure at any of these steps ends in no saved game.
 * The store holds nothing but the path, so each call works on the file as it is at that moment.
 */
#include "saves/saved_game_store.h"

#include <system_error>
#include <utility>

#include "engine/platform/bounded_json.h"
#include "engine/platform/log.h"
#include "engine/platform/stored_file.h"
#include "engine/prefs/atomic_file.h"
#include "engine/prefs/prefs_store.h"
#include "engine/prefs/unsaved_writes.h"

namespace vorlin {

namespace {

constexpr const char* kOwner = "saved game";

void SetAside(const std::filesystem::path& file, const std::string& reason) {
    engine::SetAsideDamagedFile(file, reason, kOwner, "starting without it");
}

}  // namespace

std::optional<SavedGame> SavedGameStore::Load() const {
    if (file_.empty()) return std::nullopt;
    // Done before the file is looked at, so leftovers go even when there is no save.
    engine::RemoveLeftoverTemporaries(file_);
    const engine::FileRead read = engine::ReadWholeFile(file_);
    if (read.missing) return std::nullopt;
    // Must be asked before the general error below, which would set aside a file that may be
    // intact and merely not readable now.
    if (read.denied) {
        engine::Log::Error(std::string(kOwner) + ": " + read.error + "; left as it is");
        return std::nullopt;
    }
    if (!read.error.empty()) {
        SetAside(file_, read.error);
        return std::nullopt;
    }
    const engine::BoundedJson json = engine::ParseBoundedJson(read.bytes);
    if (!json.error.empty()) {
        SetAside(file_, json.error);
        return std::nullopt;
    }
    SavedGameReading reading = SavedGameFromJson(json.value);
    if (!reading.saved) {
        SetAside(file_, reading.error);
        return std::nullopt;
    }
    // A member of a local is not moved by a plain return, so without std::move the whole match
    // would be copied.
    return std::move(reading.saved);
}

void SavedGameStore::Save(const SavedGame& saved) const {
    if (file_.empty()) return;
    const std::string error =
        engine::ReplaceFileAtomically(file_, SavedGameToJson(saved).dump() + "\n");
    if (error.empty()) return;
    engine::Log::Error(std::string(kOwner) + ": " + error);
    // A failed save does not stop the game; it is logged and noted here for the rest of the app.
    engine::UnsavedWrites::Note();
}

void SavedGameStore::Remove() const {
    if (file_.empty()) return;
    std::error_code code;
    // With an error code the call does not throw, and a file that is already gone is no error.
    std::filesystem::remove(engine::WriteTargetOf(file_), code);
    if (code) {
        engine::Log::Error(std::string(kOwner) + ": could not remove " + engine::Quoted(file_) +
                           " (" + code.message() + ")");
    }
}

SavedGameStore CurrentSavedGame(const engine::PrefsStore& prefsStore) {
    const std::filesystem::path prefs = prefsStore.File();
    // An empty path is passed on as it is: joined with the name it would become a file in the
    // working directory.
    return SavedGameStore(prefs.empty() ? prefs : prefs.parent_path() / "saved_game.json");
}

}  // namespace vorlin
