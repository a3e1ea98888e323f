#pragma once

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "match/match.h"
#include "model/card.h"

namespace vorlin::test {

// The match with its parts changed as a test sets up a position: what comes out must still be
// the cards of one deck at most, or the test itself is wrong.
template <class Change>
Match Edited(const Match& match, Change change) {
    MatchParts parts = match.Parts();
    change(parts);
    std::string error;
    std::optional<Match> edited = Match::FromParts(std::move(parts), &error);
    if (!edited) throw std::logic_error("not a position of one deck: " + error);
    return *std::move(edited);
}

// A match made from parts alone, held to the same check.
inline Match FromParts(MatchParts parts) {
    return Edited(Match(), [&](MatchParts& edited) { edited = std::move(parts); });
}

// Puts the cards in the hands and on the table, unmarked. The cards placed leave the deck and
// the piles of taken cards; in the deck the cards they displaced from the hands and the table
// take their places, so the deck keeps its size while there are enough of them.
inline void PlaceCards(MatchParts& parts, const Cards& userHand, const Cards& computerHand,
                       const Cards& table) {
    Cards placed = userHand;
    placed.insert(placed.end(), computerHand.begin(), computerHand.end());
    placed.insert(placed.end(), table.begin(), table.end());
    const auto isPlaced = [&](const Card& card) {
        return std::find(placed.begin(), placed.end(), card) != placed.end();
    };
    Cards displaced;
    for (const Player* player : parts.players.allPlayers()) {
        for (const Card& card : player->cards) {
            if (!isPlaced(card)) displaced.push_back(card);
        }
    }
    for (const TableCard& tableCard : parts.tableCards) {
        if (!isPlaced(tableCard.card)) displaced.push_back(tableCard.card);
    }
    Cards deck;
    for (const Card& card : parts.deck) {
        if (!isPlaced(card)) {
            deck.push_back(card);
        } else if (!displaced.empty()) {
            deck.push_back(displaced.front());
            displaced.erase(displaced.begin());
        }
    }
    parts.deck = std::move(deck);
    for (Player* player : parts.players.allPlayers()) std::erase_if(player->cardsTaken, isPlaced);
    parts.players.bottom.cards = userHand;
    parts.players.top.cards = computerHand;
    parts.tableCards.clear();
    for (const Card& card : table) parts.tableCards.emplace_back(card, false);
}

// A pile of taken cards as the count of a deck sees it: how many cards, worth how many points.
struct PileOf {
    int cards = 0;
    int points = 0;
};

// Two piles of taken cards of one deck, none of them in keepOut: each has its points in cards
// that count (a point each, then the two of clubs, then the ten of diamonds' two) and the rest
// in cards that count nothing. A pile one deck cannot hold is an error in the test.
inline std::pair<Cards, Cards> TakenPiles(PileOf first, PileOf second, const Cards& keepOut) {
    const auto kept = [&](const Card& card) {
        return std::find(keepOut.begin(), keepOut.end(), card) != keepOut.end();
    };
    Cards counting;
    Cards blank;
    for (CardValue value : kAllCardValues) {
        for (CardSuit suit : kAllCardSuits) {
            const Card card(value, suit);
            if (kept(card)) continue;
            (card.GetPointsValue() == 0 ? blank : counting).push_back(card);
        }
    }
    // The cards that count more than a point come last.
    std::stable_partition(counting.begin(), counting.end(), [](const Card& card) {
        return card.GetPointsValue() == 1 && card.value != CardValue::two;
    });
    const auto pile = [&](PileOf of) {
        Cards cards;
        int points = 0;
        while (points < of.points) {
            const auto fits = std::find_if(counting.begin(), counting.end(), [&](const Card& c) {
                return points + c.GetPointsValue() <= of.points;
            });
            if (fits == counting.end()) throw std::logic_error("no such pile in one deck");
            points += fits->GetPointsValue();
            cards.push_back(*fits);
            counting.erase(fits);
        }
        while (static_cast<int>(cards.size()) < of.cards) {
            if (blank.empty()) throw std::logic_error("no such pile in one deck");
            cards.push_back(blank.front());
            blank.erase(blank.begin());
        }
        if (static_cast<int>(cards.size()) != of.cards) {
            throw std::logic_error("more counting cards than the pile holds");
        }
        return cards;
    };
    Cards firstPile = pile(first);
    return {std::move(firstPile), pile(second)};
}

}  // namespace vorlin::test
