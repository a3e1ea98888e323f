#pragma once

#include <optional>
#include <string_view>

namespace vorlin {

// Where in its flow a game was when it was saved: each is a point at which nothing is half
// done, and each says where the flow goes on.
enum class SavePoint {
    dealt,    // a dealing has just ended: the first player of the dealing moves next
    moved,    // a move has just been recorded: the next turn, the next dealing or the count
    counted,  // the deck was counted and the game goes on: the next deck is dealt
};

constexpr std::string_view ToString(SavePoint point) {
    switch (point) {
        case SavePoint::dealt:
            return "dealt";
        case SavePoint::moved:
            return "moved";
        case SavePoint::counted:
            return "counted";
    }
    return {};
}

constexpr std::optional<SavePoint> ParseSavePoint(std::string_view name) {
    for (SavePoint point : {SavePoint::dealt, SavePoint::moved, SavePoint::counted}) {
        if (ToString(point) == name) return point;
    }
    return std::nullopt;
}

}  // namespace vorlin
