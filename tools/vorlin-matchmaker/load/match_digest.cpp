/*
 * Reduces a match to one line of text in which neither seat nor the order of cards in a pile
 * shows, so that comparing two strings compares two devices' matches. Every group of cards passes
 * through SortedCodes, and MatchDigest joins the move count, the table and the two player texts.
 */
#include "load/match_digest.h"

#include <algorithm>
#include <vector>

namespace vorlin::matchmaker {

namespace {

// The codes are sorted as text, so cards 9-H and 2-D give "2-D,9-H" however they lay; no cards
// give an empty string.
std::string SortedCodes(const Cards& cards) {
    std::vector<std::string> codes;
    for (const Card& card : cards) codes.push_back(card.GetCardString());
    std::sort(codes.begin(), codes.end());
    std::string text;
    for (const std::string& code : codes) text += (text.empty() ? "" : ",") + code;
    return text;
}

std::string PlayerDigest(const Player& player) {
    std::string points;
    for (int single : player.singleGamePoints) points += " " + std::to_string(single);
    return player.name + " taken " + std::to_string(player.cardsTaken.size()) + " [" +
           SortedCodes(player.cardsTaken) + "] hand [" + SortedCodes(player.cards) + "] points" +
           points + " total " + std::to_string(player.allGamesPoints) + " notches " +
           std::to_string(player.notches);
}

}  // namespace

std::string MatchDigest(const Match& match) {
    Cards table;
    for (const TableCard& tableCard : match.GetTableCards()) table.push_back(tableCard.card);
    std::vector<std::string> players = {PlayerDigest(match.GetPlayers().bottom),
                                        PlayerDigest(match.GetPlayers().top)};
    // Each text begins with the player's name, so this sort puts the players in name order and
    // drops who sat at the bottom.
    std::sort(players.begin(), players.end());
    return std::to_string(match.GetMoves().size()) + " moves; table " + SortedCodes(table) + "; " +
           players[0] + "; " + players[1];
}

}  // namespace vorlin::matchmaker
