#include "saves/first_version_replay.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "rules/game_params.h"
#include "saves/game_record.h"
#include "saves/record_replay.h"

namespace vorlin {

namespace {

constexpr std::size_t kHand = GameParams::numberOfCardsPerPlayer;
constexpr std::size_t kPacket = kHand / 2;
constexpr std::size_t kMovesPerDealing = 2 * kHand;

bool Holds(const Cards& cards, const Card& card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// The six cards the seat was dealt at the dealing: those it played in the dealing, then those it
// still holds when the dealing is the current one.
Cards DealtTo(const Match& match, Position seat, int dealing) {
    Cards dealt;
    const std::size_t from = kMovesPerDealing * static_cast<std::size_t>(dealing - 1);
    const std::size_t to = std::min(match.GetMoves().size(), from + kMovesPerDealing);
    for (std::size_t i = from; i < to; ++i) {
        if (match.GetMoves()[i].player == seat) dealt.push_back(match.GetMoves()[i].card);
    }
    if (dealing == match.GetCurrentDealing()) {
        const Cards& hand = match.At(seat).cards;
        dealt.insert(dealt.end(), hand.begin(), hand.end());
    }
    return dealt;
}

// The deck from its fourth card on: each dealing's four packets, then the cards not yet dealt.
std::optional<Cards> DealtPart(const Match& match, Position first) {
    Cards deck;
    const Position second = GetNextPositionOnTurn(first);
    for (int dealing = 1; dealing <= match.GetCurrentDealing(); ++dealing) {
        const Cards toFirst = DealtTo(match, first, dealing);
        const Cards toSecond = DealtTo(match, second, dealing);
        if (toFirst.size() != kHand || toSecond.size() != kHand) return std::nullopt;
        for (std::size_t packet = 0; packet < kHand; packet += kPacket) {
            const auto at = static_cast<std::ptrdiff_t>(packet);
            const auto end = static_cast<std::ptrdiff_t>(packet + kPacket);
            deck.insert(deck.end(), toFirst.begin() + at, toFirst.begin() + end);
            deck.insert(deck.end(), toSecond.begin() + at, toSecond.begin() + end);
        }
    }
    deck.insert(deck.end(), match.GetDeck().begin(), match.GetDeck().end());
    return deck;
}

// The first table cards: those still on the table lead in the table's order (later cards only
// join at its end); the ones taken since may have stood in any order among them.
std::pair<Cards, Cards> FirstTableCards(const Match& match, const Cards& dealtPart) {
    Cards standing;
    for (const TableCard& tableCard : match.GetTableCards()) {
        if (!Holds(dealtPart, tableCard.card)) standing.push_back(tableCard.card);
    }
    Cards taken;
    for (const Player* player : match.GetPlayers().allPlayers()) {
        for (const Card& card : player->cardsTaken) {
            if (!Holds(dealtPart, card) && !Holds(standing, card)) taken.push_back(card);
        }
    }
    std::sort(taken.begin(), taken.end(),
              [](const Card& a, const Card& b) { return a.GetCardString() < b.GetCardString(); });
    return {standing, taken};
}

// What the moves lead to is what the save holds, the earlier single games and notches aside.
bool SamePosition(const Match& replayed, const Match& saved) {
    const auto tableCards = [](const Match& match) { return match.GetMappedTableCards(); };
    for (Position seat : {Position::top, Position::bottom}) {
        const Player& a = replayed.At(seat);
        const Player& b = saved.At(seat);
        if (a.cards != b.cards || a.cardsTaken != b.cardsTaken) return false;
        if (!a.singleGamePoints.empty() &&
            (b.singleGamePoints.empty() ||
             a.singleGamePoints.back() != b.singleGamePoints.back())) {
            return false;
        }
    }
    return tableCards(replayed) == tableCards(saved) && replayed.GetDeck() == saved.GetDeck() &&
           replayed.GetMoves() == saved.GetMoves() &&
           replayed.GetLastTakenBy() == saved.GetLastTakenBy() &&
           replayed.GetPlayerOnMoveTurn() == saved.GetPlayerOnMoveTurn() &&
           replayed.GetCurrentDealing() == saved.GetCurrentDealing() &&
           replayed.GetPlayers().playerWithMoreCardsTakenPosition ==
               saved.GetPlayers().playerWithMoreCardsTakenPosition;
}

}  // namespace

std::string UnplayableFirstVersionDeck(const Match& match, SavePoint point) {
    if (!match.GetPlayerOnGameTurn()) return "nobody led the single game";
    const std::optional<Cards> dealtPart = DealtPart(match, *match.GetPlayerOnGameTurn());
    if (!dealtPart) return "the dealings' cards are not six to each seat";
    auto [standing, taken] = FirstTableCards(match, *dealtPart);
    if (standing.size() + taken.size() != GameParams::numberOfInitialTableCards) {
        return "the table did not start with four cards";
    }
    GameRecord record;
    record.variant = match.GetVariant();
    record.firstLeader = *match.GetPlayerOnGameTurn();
    // In the reverse game the order of the table can decide which of two equal cards a take
    // takes: every order of the cards taken since is tried.
    std::string error;
    do {
        Cards deck = standing;
        deck.insert(deck.end(), taken.begin(), taken.end());
        deck.insert(deck.end(), dealtPart->begin(), dealtPart->end());
        record.singleGames = {{std::move(deck), match.GetMoves()}};
        const ReplayedGame replayed = ReplayRecord(record, point);
        if (replayed.match && SamePosition(*replayed.match, match)) return {};
        // The record holds the current single game alone: it is the first one there.
        constexpr std::string_view kAlone = "single game 1: ";
        error = !replayed.match
                    ? replayed.error.substr(replayed.error.starts_with(kAlone) ? kAlone.size() : 0)
                    : "its moves do not lead to the hands, the table and the taken "
                      "cards it holds";
    } while (std::next_permutation(taken.begin(), taken.end(), [](const Card& a, const Card& b) {
        return a.GetCardString() < b.GetCardString();
    }));
    return "the current single game does not replay: " + error;
}

}  // namespace vorlin
