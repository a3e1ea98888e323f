/*
 * Changes a player's hand and notch score and picks opponent names. Dealt cards are appended as
 * they come, so the hand is in canonical order again only after SortCards.
 */
#include "rules/player.h"

namespace vorlin {

const std::vector<std::string_view> Player::domesticPlayerNames = {
    "Marko",   "Luka",   "Stefan", "Nikola",  "Milica",   "Ana",   "Jovan", "Petar",
    "Aleksa",  "Filip",  "Lazar",  "Nemanja", "Miloš",    "Dušan", "Vuk",   "Đorđe",
    "Jelena",  "Marija", "Jovana", "Teodora", "Katarina", "Sara",  "Ivana", "Tijana",
    "Dragana", "Nina",   "Mina",   "Snežana", "Branko",   "Zoran"};

const std::vector<std::string_view> Player::foreignPlayerNames = {
    "John",   "Mike",    "Kate",   "James", "David", "Luke",   "Emma",  "Oliver",
    "Sophie", "Thomas",  "Lucy",   "Harry", "Grace", "George", "Alice", "Jack",
    "Emily",  "William", "Hannah", "Peter", "Sarah", "Daniel", "Laura", "Paul"};

void Player::DealCards(const Cards& dealt) {
    cards.insert(cards.end(), dealt.begin(), dealt.end());
}

void Player::SortCards() {
    cards = Card::SortCards(cards);
}

// The running score rises at once; CountSingleGame later rebuilds it from notches, so the notch is
// not counted twice.
void Player::AddNotch(int notchPoints) {
    notches += 1;
    allGamesPoints += notchPoints;
}

// The list must not be empty, because RandomIndex divides by its size.
std::string Player::GetRandomOpponentName(const std::vector<std::string_view>& names,
                                          RandomEngine& random) {
    return std::string(names[RandomIndex(random, names.size())]);
}

}  // namespace vorlin
