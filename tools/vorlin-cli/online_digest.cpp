/*
 * Writes the state of a match as lines that two devices with opposite seats can compare. Whatever
 * depends on the seat is turned into player ids by IdOf and ById, and cards whose order carries no
 * meaning are sorted by Codes. The match is only read, so printing a line does not affect the
 * game.
 */
#include "online_digest.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace vorlin::cli {

namespace {

std::string Codes(Cards cards, bool sorted) {
    std::vector<std::string> codes;
    for (const Card& card : cards) codes.push_back(card.GetCardString());
    // Sorted by the text of the codes and not by rank; any fixed order does, as long as both
    // devices share it.
    if (sorted) std::sort(codes.begin(), codes.end());
    std::string text;
    for (const std::string& code : codes) text += (text.empty() ? "" : ",") + code;
    return text;
}

const std::string& IdOf(Position seat, const SeatIds& ids) {
    return seat == Position::bottom ? ids.bottom : ids.top;
}

// "id=value" for both players, in the order of their ids.
template <class Value>
std::string ById(const Match& match, const SeatIds& ids, Value value) {
    std::vector<std::pair<std::string, std::string>> players = {
        {ids.bottom, value(match.GetPlayers().bottom)}, {ids.top, value(match.GetPlayers().top)}};
    // Pairs compare by id first, so with p2 at the bottom and p1 at the top the line still begins
    // with p1.
    std::sort(players.begin(), players.end());
    return players[0].first + "=" + players[0].second + " " + players[1].first + "=" +
           players[1].second;
}

}  // namespace

std::string MoveDigest(const Match& match, const SeatIds& ids) {
    // Needs at least one move in the current single game, as back() on an empty list is undefined.
    const Move& move = match.GetMoves().back();
    Cards table;
    for (const TableCard& tableCard : match.GetTableCards()) table.push_back(tableCard.card);
    // Finished single games plus one gives the current one: after one finished game, the 17th move
    // prints as "2.17".
    std::string line = "move " + std::to_string(match.SingleGamesPlayed() + 1) + "." +
                       std::to_string(match.GetMoves().size()) + " " + IdOf(move.player, ids) +
                       ":" + move.card.GetCardString();
    // An unset list and an empty one print alike, without the '>' part.
    if (move.takenCards && !move.takenCards->empty()) {
        // Taken cards keep the move's own order, so a difference in that order between the devices
        // shows as well.
        line += ">" + Codes(*move.takenCards, false);
    }
    line += " table " + Codes(table, true) + " taken " +
            ById(match, ids, [](const Player& p) { return std::to_string(p.cardsTaken.size()); });
    return line;
}

std::string ResultDigest(const Match& match, const SeatIds& ids) {
    const std::string totals = ById(match, ids, [](const Player& p) {
        return std::to_string(p.allGamesPoints) + "/" + std::to_string(p.notches);
    });
    // The user is the bottom player here, so a loss makes the top id the winner. Without a loss
    // the bottom id is named, so the game must already be decided.
    return "result " + totals + " winner " + (match.UserHasLost() ? ids.top : ids.bottom);
}

}  // namespace vorlin::cli
