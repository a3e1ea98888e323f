/*
 * Turns a saved game into JSON and back, in either of two formats. Writing picks the format by
 * whether the match still yields a whole record. Reading settles the version first, then the
 * settings common to both, then the game itself, which is either replayed from its record or read
 * as a match and checked. The readers fill a SavedGame handed to them and answer with a problem
 * text, where an empty one means success.
 */
#include "saves/saved_game.h"

#include <string_view>

#include "match/match_json.h"
#include "saves/first_version_bounds.h"
#include "saves/first_version_replay.h"
#include "saves/game_record_json.h"
#include "saves/record_replay.h"

namespace vorlin {

namespace {

using nlohmann::json;

// The name held in field, when the object has it as a text.
std::optional<std::string> TextField(const json& object, const char* field) {
    const auto found = object.find(field);
    // A missing field and one of another type look the same to the caller, who refuses both with
    // one message.
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<int> Version(const json& stored) {
    const auto version = stored.find("version");
    // The number must be stored as an integer: 2 passes, 2.0 and "2" do not.
    if (version == stored.end() || !version->is_number_integer()) return std::nullopt;
    // Compared as long long before it is narrowed: 4294967298 cut down to 32 bits would pass for
    // version 2.
    const auto number = version->get<long long>();
    if (number != savedGameFormatVersion && number != firstSavedGameFormatVersion) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// What both versions hold beside the game: the save point, the strength and the pace.
std::string ReadSettings(const json& stored, SavedGame& saved) {
    const std::optional<std::string> point = TextField(stored, "point");
    const std::optional<SavePoint> savePoint = point ? ParseSavePoint(*point) : std::nullopt;
    if (!savePoint) return "no save point";
    // Has to be set before the game is read, because both game readers judge the match against
    // this point.
    saved.point = *savePoint;
    const std::optional<std::string> strength = TextField(stored, "strength");
    const auto opponent = strength ? ParseOpponentStrength(*strength) : std::nullopt;
    if (!opponent) return "no opponent strength";
    saved.strength = *opponent;
    const std::optional<std::string> speed = TextField(stored, "speed");
    const auto pace = speed ? ParseAnimationSpeed(*speed) : std::nullopt;
    if (!pace) return "no animation speed";
    saved.speed = *pace;
    return {};
}

std::string ReadRecordedGame(const json& stored, SavedGame& saved) {
    const auto game = stored.find("game");
    if (game == stored.end()) return "no game";
    GameRecordReading reading = GameRecordFromJson(*game);
    if (!reading.record) return "game: " + reading.error;
    ReplayedGame replayed = ReplayRecord(*reading.record, saved.point);
    // The replay's match is the only source of the hands, points and notches in this version; the
    // file's record holds none of them.
    if (!replayed.match) return "the game does not replay: " + replayed.error;
    saved.match = std::move(*replayed.match);
    return {};
}

std::string ReadFirstVersionMatch(const json& stored, SavedGame& saved) {
    const auto match = stored.find("match");
    if (match == stored.end()) return "no match";
    MatchReading reading = MatchFromJson(*match);
    if (!reading.match) return "match: " + reading.error;
    saved.match = std::move(*reading.match);
    // The bounds come first because the deck check below counts on a match that already keeps
    // them.
    if (std::string problem = ImpossibleFirstVersionMatch(saved.match, saved.point);
        !problem.empty()) {
        return problem;
    }
    // Only a check: the match stays as it was read, and the answer, empty or not, becomes this
    // function's own.
    return UnplayableFirstVersionDeck(saved.match, saved.point);
}

json Settings(const SavedGame& saved, int version) {
    return {{"version", version},
            {"point", ToString(saved.point)},
            {"strength", ToString(saved.strength)},
            {"speed", ToString(saved.speed)}};
}

}  // namespace

json SavedGameToJson(const SavedGame& saved) {
    // The match decides the version, not the file it came from. One without a whole record goes
    // out as version 1, so that continuing and saving it again loses nothing to a record that
    // could not be made.
    if (const std::optional<GameRecord> record = RecordOf(saved.match)) {
        json stored = Settings(saved, savedGameFormatVersion);
        stored["game"] = GameRecordToJson(*record);
        return stored;
    }
    json stored = Settings(saved, firstSavedGameFormatVersion);
    stored["match"] = MatchToJson(saved.match);
    return stored;
}

SavedGameReading SavedGameFromJson(const json& stored) {
    if (!stored.is_object()) return {std::nullopt, "not an object"};
    const std::optional<int> version = Version(stored);
    if (!version) {
        const auto found = stored.find("version");
        // dump writes the value as JSON, so a version stored as the text "2" shows its quotes in
        // the message and can be told from the number.
        return {std::nullopt, "unsupported version " +
                                  (found == stored.end() ? std::string("(none)") : found->dump())};
    }
    SavedGame saved;
    std::string problem = ReadSettings(stored, saved);
    if (problem.empty()) {
        problem = *version == savedGameFormatVersion ? ReadRecordedGame(stored, saved)
                                                     : ReadFirstVersionMatch(stored, saved);
    }
    // By now saved may be partly filled; it is dropped here and only the reason goes back.
    if (!problem.empty()) return {std::nullopt, problem};
    return {std::move(saved), {}};
}

}  // namespace vorlin
