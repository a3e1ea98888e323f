#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/card.h"
#include "model/move.h"
#include "model/position.h"
#include "model/table_card.h"
#include "rules/game_type.h"
#include "rules/players.h"
#include "rules/scoring.h"
#include "rules/variant_rules.h"

namespace vorlin {

// What a played card did: the move as recorded and, for a take, the notch test's result.
struct PlayedCard {
    Move move;
    NotchTestResult notch;  // none for a discard
};

// The two players' packets of one dealing: the first player receives cards first and moves first.
struct Dealing {
    Position first = Position::bottom;
    Position second = Position::top;
};

// What counting a finished single game found.
struct DeckCount {
    bool cardsWereLeftOnTable = false;  // they went to the last taker (or the last mover)
    bool hasWinner = false;             // the game is decided
};

// How the user's chosen card is to be played, judged by the variant's rule on the marked cards.
struct UserPlay {
    enum class Kind { discard, take, refused };
    Kind kind = Kind::discard;
    Cards selection;   // the marked table cards, in table order
    Cards completion;  // what the reverse rule adds to them (marked before it is taken)
    // The cards the move takes: the selection followed by the completion.
    Cards Take() const;
};

// A single game as it was dealt and played: its deck as shuffled and every move made on it.
struct PlayedDeck {
    Cards shuffled;
    Moves moves;

    friend bool operator==(const PlayedDeck&, const PlayedDeck&) = default;
};

// The parts a match is made of, as its JSON and a position set up by hand give them:
// Match::FromParts checks them before they become a match.
struct MatchParts {
    GameType variant = GameType::regular;
    Players players;
    Cards deck;
    TableCards tableCards;
    Moves moves;
    std::optional<Position> lastTakenBy;
    std::optional<Position> playerOnGameTurn;
    std::optional<Position> playerOnMoveTurn;
    int currentDealing = 0;
};

// One match as a value: everything the game is played on, with no clock, no screen and no
// files. The operations apply the rules and answer what happened; whoever runs the match shows
// it, sounds it and paces it. Copied and compared whole; it keeps its own record, from which
// the saved game plays it again. Only its operations change it, so it always holds the cards
// of one deck at most.
class Match {
  public:
    // A match at the position of the parts, keeping no record; none, with the reason in error,
    // when a card is in two places (or twice in one) or the dealing is out of range.
    static std::optional<Match> FromParts(MatchParts parts, std::string* error = nullptr);
    // The position, as FromParts takes it.
    MatchParts Parts() const;

    friend bool operator==(const Match&, const Match&) = default;

    // --- what it holds ---
    GameType GetVariant() const { return variant_; }  // fixed for the whole game
    const Players& GetPlayers() const { return players_; }
    const Cards& GetDeck() const { return deck_; }                   // the front is dealt first
    const TableCards& GetTableCards() const { return tableCards_; }  // in the order they arrived
    const Moves& GetMoves() const { return moves_; }                 // of the current single game
    // (Const, so that a seat read is never taken for one set.)
    const std::optional<Position> GetLastTakenBy() const { return lastTakenBy_; }
    // Deals first and moves first in this single game.
    const std::optional<Position> GetPlayerOnGameTurn() const { return playerOnGameTurn_; }
    const std::optional<Position> GetPlayerOnMoveTurn() const { return playerOnMoveTurn_; }
    // 0 before the first dealing of a single game, then 1 to 4.
    int GetCurrentDealing() const { return currentDealing_; }
    // The game's record, from which it can be played again: the earlier single games of this
    // game, and the current one's deck as it was before the first card left it. Only a match
    // whose game StartGame started keeps it whole (one read from its position alone does not).
    bool KeepsRecord() const { return keepsRecord_; }
    const std::vector<PlayedDeck>& GetEarlierDecks() const { return earlierDecks_; }
    const Cards& GetShuffledDeck() const { return shuffledDeck_; }

    // --- a game and its single games ---
    // A new game of the variant: new players with these names, nobody on move, an empty table
    // and an empty record. The first player keeps alternating from the previous game.
    void StartGame(GameType gameVariant, std::string userName, std::string opponentName);
    // Who led the single game before the next one: StartSingleGame moves the lead on from it
    // (both devices of an online game agree so on who leads the first).
    void SetPlayerOnGameTurn(Position seat);
    // Clears the table, the hands and the taken cards for the next single game and moves the
    // first player on; gamesPlayedCount decides it on a fresh screen. The single game before, if
    // any, joins the record's earlier decks.
    void StartSingleGame(int gamesPlayedCount);
    // The shuffled deck of the single game, before its first dealing; the record keeps it.
    void UseDeck(Cards shuffled);
    // The deck the dealer's device published, read whole: the first deck of a game brings the
    // game's variant, later ones keep it.
    void UseDealersDeck(Cards shuffled, GameType dealersVariant);
    // The first cards of the deck face up to the table: the start of the first dealing.
    Cards DealTableCards();
    // Three cards to the first player, three to the second, three and three again. The first
    // dealing starts with playerOnGameTurn, later ones with the player after the last mover.
    Dealing DealPlayerCards(bool initial);
    // After the twelfth move of a dealing, or with no move yet.
    bool AreHandCardsUsed() const;
    // Puts the seat's hand in the order of the rules.
    void SortCards(Position seat);

    // --- turns ---
    void SetPlayerOnMove(std::optional<Position> seat);
    // The seat after the one on move.
    Position NextPlayerOnTurn() const;
    // Marks the first table card equal to each card (marks are set, never cleared).
    void SelectTableCards(const Cards& cards);
    // The user's touch on a table card: inverts the mark of the first equal one.
    void ToggleTableCardSelection(const Card& card);
    // Lets go of every mark on the table.
    void ClearTableSelection();
    // How the card of the user's hand would be played with the cards marked now.
    UserPlay JudgeUserCard(const Card& card) const;

    // --- moves ---
    // The seat puts the card on the table without taking. Cards are taken by value: the caller
    // may name a card of the very hand it leaves.
    PlayedCard Discard(Position seat, Card card);
    // The player on move takes the cards with the card, then the notch test; nothing without a
    // player on move. The take is not judged: callers pass a judged or computed one.
    std::optional<PlayedCard> Take(Card card, const Cards& cardsToTake);
    // The move joins the single game's moves once its pauses are over.
    void RecordMove(const Move& move);

    // --- the end of a single game and of the game ---
    // The cards left on the table go to the last taker, then the single game is counted.
    DeckCount CountSingleGame();
    // Whether the user (bottom) lost the decided game, by the variant's rule.
    bool UserHasLost() const;
    // How many single games this game has counted so far.
    std::size_t SingleGamesPlayed() const { return players_.bottom.singleGamePoints.size(); }

    // What the game's variant makes of the rules.
    const VariantRules& Rules() const { return RulesOf(variant_); }
    Cards GetMappedTableCards() const;
    const Player& At(Position seat) const { return players_.At(seat); }

  private:
    Player& Seat(Position seat) { return players_.At(seat); }

    GameType variant_ = GameType::regular;
    Players players_;
    Cards deck_;
    TableCards tableCards_;
    Moves moves_;
    std::optional<Position> lastTakenBy_;
    std::optional<Position> playerOnGameTurn_;
    std::optional<Position> playerOnMoveTurn_;
    int currentDealing_ = 0;
    bool keepsRecord_ = false;
    std::vector<PlayedDeck> earlierDecks_;
    Cards shuffledDeck_;
};

}  // namespace vorlin
