/*
 * Holds the app's texts in both languages and finds them by key. One constant table, indexed by
 * the key's number, supplies the fixed texts; a few keys have empty rows and are built on request
 * by the composed-text functions. Each lookup runs in the same order: reject an unknown key, try
 * the composed text, then copy the row's text. The table also carries each key's name, which
 * serves to turn keys into names and back. Nothing here changes at run time, but table order and
 * enumeration order must stay the same.
 */
#include "text/translations.h"

#include <array>

#include "text/composed_texts.h"

namespace vorlin {

namespace {

// One table line. The views point at string literals, which live as long as the program, so rows
// can be constant and own no memory. A new key needs its row at the same position as its
// enumerator: a row inserted elsewhere shifts the ones after it, and their keys would show a
// neighbour's text. Too many rows fail to compile, but too few leave empty ones at the end.
struct Row {
    // The key's name as plain text, not meant for translation; ToString and ParseTranslationKey
    // read it. It has to be unique, because the search stops at the first match.
    std::string_view name;
    // Some texts are fragments to be joined with other words, so their edges matter: "The opponent
    // took " ends in a space, "'s turn" starts without one, and "of clubs" expects the card's
    // value before it. Edits must keep those edges.
    std::string_view english;
    // May differ from the English in its line breaks: the Serbian cantSeeOpponentCards has one in
    // mid-sentence, which GetOpponentLastTakeNote turns into a space.
    std::string_view serbian;  // both empty for the composed keys
};

// One row per key, in key order.
constexpr std::array<Row, Translations::numberOfKeys> kRows{{
    {"title", "VORLIN", "VORLIN"},
    {"regular", "REGULAR", "OBIČAN"},
    {"reverse", "REVERSE", "KONTRA"},
    {"regularGame", "REGULAR", "VORLIN"},
    {"reverseGame", "REVERSE", "KONTRA"},
    {"spades", "of spades", "pik"},
    {"hearts", "of hearts", "herc"},
    {"diamonds", "of diamonds", "karo"},
    {"clubs", "of clubs", "tref"},
    {"exitToHome", "Back to home screen", "Nazad na početni ekran"},
    {"exitToCloseApp", "Close the app", "Zatvori aplikaciju"},
    {"exitCancel", "Cancel", "Odustani"},
    {"shufflingCards", "Shuffling cards...", "Mešanje karata..."},
    {"youAreDealer", "You're the dealer in this game.", "Ti deliš u ovoj partiji."},
    {"dealerIs", "Dealer in this game is", "U ovoj partiji deli"},
    {"deck", "Deck", "Špil"},
    {"dealingsLeft", "Dealings left:", "Preostali broj deljenja:"},
    {"currentDealing", "Current dealing:", "Trenutno deljenje po redu:"},
    {"lastCardInDeck", "Last card in the deck is", "Poslednja karta u špilu je"},
    {"onMove", "'s turn", " na potezu"},
    {"youOnMove", "It's your turn.", "Ti si na potezu."},
    {"opponentTook", "The opponent took ", "Protivnik je odneo "},
    {"opponentPlayed", "The opponent played ", "Protivnik je odigrao "},
    {"newGameTitle", "New game", "Nova igra"},
    {"newGameMessage", "Do you want to quit the current game and start a new one?",
     "Da li želiš da prekineš trenutnu partiju i započneš novu?"},
    {"newGameLongMessage", "Are you sure you want to quit the current game and start a new one?",
     "Da li sigurno želiš da prekineš trenutnu partiju i započneš novu?"},
    {"homePageTitle", "Back to home page", "Povratak na početnu stranu"},
    {"homePageMessage", "Do you want to quit the current game and go back to home page?",
     "Da li sigurno želiš da prekineš trenutnu partiju i vratiš se na početnu stranu?"},
    {"no", "No", "Ne"},
    {"yes", "Yes", "Da"},
    {"opponentCardsTitle", "Opponent's taken cards", "Odnete karte protivnika"},
    {"noOpponentCardsTaken", "The opponent didn't take any cards so far.",
     "Protvnik nije odneo nijednu kartu u trenutnoj partiji."},
    {"cantSeeOpponentCards", "It's not allowed to see all taken cards.",
     "Nije dozvoljeno videti\nsve odnete karte."},
    {"opponentLastMovePrefix", "\n\nLast move:\n", "\n\nPoslednji potez:\n"},
    {"youDidntTakeCardsTitle", "My taken cards", "Moje odnete karte"},
    {"youDidntTakeCardsMessage", "No cards taken so far.",
     "Nema odnetih karata u trenutnoj partiji."},
    {"youCantTake", "It's not allowed to take", "Nije moguće nositi"},
    {"and", "and", "i"},
    {"invalidMoveTitle", "Invalid move", "Nedozvoljen potez"},
    {"invalidMoveSuffix",
     "Remember: For calculating sum, cards have their face value, except: J=12, Q=13, K=14, and "
     "A=1 or A=11 depending on your choice.\n\nWe are notified about this move. If it's a bug, we "
     "will try to fix it ASAP!",
     "Ne zaboravi: Za računanje zbira, karte imaju vrednost broja na njima, osim: J=12, Q=13, "
     "K=14, i A=1 ili A=11 u zavisnosti od tvog izbora.\n\nSistem je obavešten o ovom potezu. "
     "Ukoliko je u pitanju greška potrudićemo se da je rešimo što pre!"},
    {"myNotchPointMessage", "Notch! +1 point", "Tabla! +1 poen"},
    {"opponentNotchPointMessage", "Notch! ", "Tabla! "},
    {"noMoreNotchesMessage", {}, {}},
    {"remainingCardsGoToYou", "Remaining cards go to YOU", "Preostale karte odnosiš TI"},
    {"remainingCardsGoTo", "Remaining cards go to", "Preostale karte odnosi"},
    {"threePointsGoToYou", "+3 points for YOU!", "3 na karte dobijaš TI!"},
    {"threePointsGoTo", "+3 points for", "3 na karte dobija"},
    {"evenCardsTaken", "Even number of cards taken.",
     "Oba igrača su odnela podjednak broj karata."},
    {"winner", "Winner", "Pobednik"},
    {"playAgain", "PLAY AGAIN", "NOVA IGRA"},
    {"dealNewDeck", "DEAL NEW DECK", "SLEDEĆE DELJENJE"},
    {"soundIs", "Sound is", "Zvuk je"},
    {"on", "on", "upaljen"},
    {"off", "off", "ugašen"},
    {"total", "Total", "Ukupno"},
    {"me", "Me", "Ja"},
    {"alertOK", "OK", "OK"},
    {"menuTitle", "MENU", "MENI"},
    {"menuItemNewGame", "NEW GAME", "NOVA IGRA"},
    {"menuItemRules", "RULES", "PRAVILA"},
    {"menuItemFAQ", "FAQ", "ČESTA PITANJA"},
    {"menuItemTurnOnSound", "TURN SOUND ON", "UPALI ZVUK"},
    {"menuItemTurnOffSound", "TURN SOUND OFF", "UGASI ZVUK"},
    {"menuItemTurnOnSorting", "TURN SORTING ON", "UPALI SORTIRANJE"},
    {"menuItemTurnOffSorting", "TURN SORTING OFF", "UGASI SORTIRANJE"},
    {"menuItemContact", "CONTACT", "KONTAKT"},
    {"menuItemHome", "HOME PAGE", "POČETNA STRANA"},
    {"contactMessage", {}, {}},
    {"faqMessage", {}, {}},
    {"rules", {}, {}},
    {"rewardPopupTitle", "Remove the ads", "Ukloni reklame"},
    {"rewardPopupConfirmationMessage",
     "The ads help us to app remains free. Watching one \"rewarded\" ad allows you to play current "
     "and next game with no ads.\n\nDo you want to continue and win this reward?",
     "Reklame nam pomažu da Vorlin zauvek bude besplatan. Gledanje jedne \"nagradne\" reklame "
     "omogućava ti da tekuća i naredna igra budu bez njih.\n\nDa li želiš da nastaviš i osvojiš "
     "ovu nagradu?"},
    {"rewardGainedTitle", "Ad-free", "Ad-free"},
    {"rewardGainedFor1Game", "By watching rewarded video you won Ad-free experience for this game.",
     "Gledanjem nagradnog videa omogućeno je da tekuća igra ne sadrži reklame."},
    {"rewardGainedFor2Games",
     "By watching rewarded video you won Ad-free experience for this and the next game.",
     "Gledanjem nagradnog videa omogućeno je da tekuća i naredna igra ne sadrže reklame."},
    {"rewardNotGainedTitle", "Video interrupted", "Prekinut video"},
    {"rewardNotGainedMessage",
     "In order to win this reward you must watch entire video. That way you help us to remain "
     "free. Thank you!",
     "Za osvajanje ove nagrade potrebno je odgledati ceo video. Na taj način pomažeš nam da "
     "aplikacija zauvek bude besplatna. Hvala!"},
    {"rewardAdNotLoadedTitle", "Unknown error", "Nepoznata greška"},
    {"rewardAdNotLoadedMessage",
     "Unknown rewarded ad error. Please check your internet connection and try again.",
     "Došlo je do greške u prikazivanju nagradne reklame. Molimo te proveri internet konekciju i "
     "pokušaj ponovo."},
    {"sortingTurnedOffTitle", "Sorting is off", "Sortiranje je ugašeno"},
    {"sortingTurnedOnTitle", "Sorting is on", "Sortiranje je upaljeno"},
    {"sortingTurnedOffMessage", "From now on your cards will not be sorted after dealing.",
     "Od sada tvoje karte neće biti sortirane nakon deljenja."},
    {"sortingTurnedOnMessage", "From now on your cards will be sorted after dealing.",
     "Od sada će tvoje karte biti sortirane nakon deljenja."},
    {"gameTypeTitle", "Game type", "Tip igre"},
    {"gameTypeRegularMessage",
     "Selected game type is REGULAR.\n\nDo you want to change it to REVERSE?\n\nIf you click yes, "
     "new\nreverse game will start.",
     "Trenutno je izabran OBIČAN Vorlin.\n\nDa li želiš da promeniš tip\nna KONTRA Vorlin?\n\nAko "
     "izabereš da, biće započeta\nnova kontra igra."},
    {"gameTypeReverseMessage",
     "Selected game type is REVERSE.\n\nDo you want to change it to REGULAR?\n\nIf you click yes, "
     "new\nregular game will start.",
     "Trenutno je izabran KONTRA Vorlin.\n\nDa li želiš da promeniš tip\nna OBIČAN Vorlin?\n\nAko "
     "izabereš da, biće započeta\nnova obična igra."},
    {"onlineGame", "ONLINE GAME", "IGRA PREKO MREŽE"},
    {"lookingForOpponent", "Looking for an opponent...", "Tražimo protivnika..."},
    {"onlineTitle", "Online game", "Igra preko mreže"},
    {"onlineUnavailableMessage",
     "The game server cannot be reached. Check your connection and try again.",
     "Server igre nije dostupan. Proveri vezu i pokušaj ponovo."},
    {"onlineGameOverTitle", "Online game over", "Igra preko mreže je završena"},
    {"opponentLeftMessage", "Your opponent left the game.", "Protivnik je napustio igru."},
    {"opponentLostMessage", "The connection to your opponent was lost.",
     "Veza sa protivnikom je prekinuta."},
    {"opponentIllegalMoveMessage",
     "Your opponent's game sent a move that is not allowed, so the game was stopped.",
     "Protivnikova igra je poslala potez koji nije dozvoljen, pa je igra prekinuta."},
    {"opponentBadDeckMessage",
     "The deck from your opponent's game is not valid, so the game was stopped.",
     "Špil iz protivnikove igre nije ispravan, pa je igra prekinuta."},
    {"moveNotSentMessage", "Your move could not be sent to your opponent, so the game was stopped.",
     "Tvoj potez nije mogao da se pošalje protivniku, pa je igra prekinuta."},
    {"timeLeft", "Time left:", "Preostalo vreme:"},
    {"waitingForDeck", "Waiting for the dealer's cards...", "Čekamo karte od delioca..."},
    {"menuItemFastAnimations", "FAST ANIMATIONS", "BRZE ANIMACIJE"},
    {"menuItemNormalAnimations", "NORMAL ANIMATIONS", "NORMALNE ANIMACIJE"},
    {"fastAnimationsTitle", "Fast animations", "Brze animacije"},
    {"normalAnimationsTitle", "Normal animations", "Normalne animacije"},
    {"fastAnimationsMessage",
     "From the next game on, cards move and the computer plays two and a half times as fast.",
     "Od sledeće igre karte se kreću i računar igra dva i po puta brže."},
    {"normalAnimationsMessage",
     "From the next game on, cards move and the computer plays at the normal pace.",
     "Od sledeće igre karte se kreću i računar igra normalnim tempom."},
    {"menuItemOpponentNormal", "OPPONENT: NORMAL", "PROTIVNIK: NORMALAN"},
    {"menuItemOpponentStrong", "OPPONENT: STRONG", "PROTIVNIK: JAK"},
    {"menuItemOpponentGentle", "OPPONENT: GENTLE", "PROTIVNIK: BLAG"},
    {"menuItemTurnOnFourColours", "TURN FOUR COLOURS ON", "UPALI ČETIRI BOJE"},
    {"menuItemTurnOffFourColours", "TURN FOUR COLOURS OFF", "UGASI ČETIRI BOJE"},
    {"takeHint",
     "To take: touch the table cards you want, then the card in your hand that takes them.",
     "Da odneseš: dodirni karte na stolu koje želiš, pa kartu iz ruke kojom ih nosiš."},
    {"cardPointsInDeck", "Card points", "Poeni od karata"},
    {"mostCardsBonus", "Most cards", "Najviše karata"},
    {"notchesInGame", "Notches", "Table"},
    {"reverseLowerScoreWins", "In the reverse game the lower score wins.",
     "U kontra igri pobeđuje manji broj poena."},
    {"menuItemStatistics", "STATISTICS", "STATISTIKA"},
    {"statisticsTitle", "Your statistics", "Tvoja statistika"},
    {"statisticsGamesPlayed", "Games played", "Odigrane igre"},
    {"statisticsGamesWon", "Games won", "Dobijene igre"},
    {"statisticsWinRate", "Win rate", "Procenat pobeda"},
    {"statisticsBestScore", "Best score", "Najbolji rezultat"},
    {"statisticsWorstScore", "Worst score", "Najlošiji rezultat"},
    {"statisticsLongestStreak", "Longest winning streak:", "Najduži niz pobeda:"},
    {"statisticsCurrentStreak", "Current winning streak:", "Trenutni niz pobeda:"},
    {"statisticsScoresNote",
     "Decided games against the computer. Scores are your final totals: the best is the highest "
     "in the regular game, the lowest in the reverse game.",
     "Odlučene igre protiv računara. Rezultati su tvoji konačni zbirovi: najbolji je najveći u "
     "običnoj igri, a najmanji u kontra igri."},
    {"statisticsReset", "Reset", "Poništi"},
    {"statisticsResetTitle", "Reset statistics", "Poništavanje statistike"},
    {"statisticsResetMessage", "Clear all your statistics on this device? This cannot be undone.",
     "Obrisati svu tvoju statistiku na ovom uređaju? Ovo ne može da se opozove."},
    {"continueGame", "CONTINUE GAME", "NASTAVI IGRU"},
    {"onlineGameNotThisDevicesMessage",
     "The game offered to you is not yours. Still looking for an opponent...",
     "Ponuđena igra nije tvoja. I dalje tražimo protivnika..."},
    {"onlineGameNotFoundMessage", "The game offered to you could not be found. Try again.",
     "Ponuđena igra nije pronađena. Pokušaj ponovo."},
    {"progressNotSavedTitle", "Progress not saved", "Napredak nije sačuvan"},
    {"progressNotSavedMessage",
     "Progress is not being saved: the device's storage cannot be written. You can play on, but "
     "what you do is kept only until the app is closed.",
     "Napredak se ne čuva: memorija uređaja nije dostupna za upis. Možeš da nastaviš da igraš, "
     "ali sve što uradiš ostaje zapamćeno samo dok je aplikacija otvorena."},
    {"opponentStrengthTitle", "Opponent", "Protivnik"},
    {"opponentNormalMessage", "From the next game on, the computer plays at its usual level.",
     "Od sledeće igre računar igra na svom uobičajenom nivou."},
    {"opponentStrongMessage",
     "From the next game on, the computer plays as well as it can and thinks ahead to the end of "
     "the deck.",
     "Od sledeće igre računar igra najbolje što ume i razmišlja unapred, do kraja špila."},
    {"opponentGentleMessage",
     "From the next game on, the computer plays like a beginner: it sometimes misses a take.",
     "Od sledeće igre računar igra kao početnik: ponekad propusti da nosi."},
    {"savedGameReplaceMessage",
     "You have a saved game. Do you want to start a new one? The saved game will be lost.",
     "Imaš sačuvanu igru. Da li želiš da započneš novu? Sačuvana igra će biti izgubljena."},
    {"homePageKeepsGameMessage",
     "Do you want to go back to home page? The game is saved: CONTINUE GAME brings you back to it.",
     "Da li želiš da se vratiš na početnu stranu? Igra je sačuvana: NASTAVI IGRU te vraća u nju."},
    {"endColumnDeck", "Deck", "Špil"},
    {"endColumnNotches", "Notches", "Table"},
    {"endColumnTotal", "Score", "Zbir"},
    {"fromTheDecks", "from the decks", "od špilova"},
    {"fromNotches", "from notches", "od tabli"},
    {"takenCardsCount", "Cards", "Karata"},
    {"takenCardsPoints", "Points", "Poena"},
    {"opponentLastTakeNote", "Here is its last take: the framed card took the others.",
     "Ovde je njegovo poslednje nošenje: uokvirenom kartom su nošene ostale."},
    {"takenPileLabel", "Taken", "Odneto"},
}};

// An enum variable can hold a number that no enumerator has, so the type alone does not protect
// the array. Each path from a key to a row passes this test first.
bool IsKnownKey(TranslationKey key) {
    // Signed, so a value below zero stays negative and is caught by the lower bound instead of
    // turning into a huge index.
    const auto index = static_cast<std::int32_t>(key);
    return index >= 0 && index < Translations::numberOfKeys;
}

// Precondition: IsKnownKey(key) holds. The array's operator[] is not required to check its index,
// so an unknown key here would read outside the table. The reference stays valid for the whole
// program.
const Row& RowOf(TranslationKey key) {
    // The enumerator's number is the row number, counted from 0: "title" is row 0, "spades" is row
    // 5 and "clubs" is row 8.
    return kRows[static_cast<std::size_t>(key)];
}

// The three texts built from pieces at every call, so they follow the current rule values.
std::optional<std::string> ComposedText(TranslationKey key, Language language,
                                        const AppSettings& settings) {
    // Each case needs a row with empty texts in the table, and each such row needs a case. Without
    // the case the lookup would go on to the row and return an empty string.
    switch (key) {
        // Needs only the language, since the limit comes from the game parameters; the settings
        // are left unused for this key and for the rules.
        case TranslationKey::noMoreNotchesMessage:
            return GetNoMoreNotchesMessage(language);
        case TranslationKey::contactMessage:
            return GetContactMessage(language, settings);
        case TranslationKey::faqMessage:
            return GetFaqMessage(language, settings);
        // Composing the rules asks for the words of clubs and diamonds. Each of them comes back
        // into this switch, reaches the default branch and ends at its table row. No text built
        // here may ask for its own key.
        case TranslationKey::rules:
            return GetRulesMessage(language);
        default:
            // No value means "read the table", which is different from a composed text that
            // happens to be empty. The optional keeps the two apart.
            return std::nullopt;
    }
}

}  // namespace

// Chooses the column and leaves checking the key to the chosen function. English is the only
// language tested for, so any other value is answered in Serbian.
std::string Translations::Get(TranslationKey key, Language language, const AppSettings& settings) {
    return language == Language::english ? GetEnglishTranslation(key, settings)
                                         : GetSerbianTranslation(key, settings);
}

// Can be called directly, without Get, as the rules text does for its suit words; therefore it
// checks the key itself. Returns a fresh string that the caller owns.
std::string Translations::GetEnglishTranslation(TranslationKey key, const AppSettings& settings) {
    // Must come first: the switch in ComposedText would let an unknown number through to its
    // default branch, and RowOf would then read out of bounds.
    if (!IsKnownKey(key)) return {};
    // Comes before the table because the composed keys have empty rows; the other way round they
    // would show nothing. For TranslationKey::title it yields no value, and the next line returns
    // "VORLIN".
    if (auto composed = ComposedText(key, Language::english, settings)) return *composed;
    return std::string(RowOf(key).english);
}

// The same three steps for the other column. A change to their order or to the checks belongs in
// the English function as well.
std::string Translations::GetSerbianTranslation(TranslationKey key, const AppSettings& settings) {
    if (!IsKnownKey(key)) return {};
    // The language is fixed here and not taken from a caller, so a composed text is in the same
    // language as the column read below.
    if (auto composed = ComposedText(key, Language::serbian, settings)) return *composed;
    // For TranslationKey::spades this is "pik", the bare suit name, where the English column has
    // "of spades".
    return std::string(RowOf(key).serbian);
}

// Gives the name from the table, not a shown text, so the result does not depend on the language.
// The view refers to a literal and may be kept; an unknown key yields an empty view.
std::string_view ToString(TranslationKey key) {
    return IsKnownKey(key) ? RowOf(key).name : std::string_view();
}

// Reverse of ToString: for a known key, parsing its name gives the key back, as long as the names
// are unique. The match is exact, with case and spaces counting, so "Title" finds nothing. Unlike
// the text lookups, it reports failure as no value and not as empty text.
std::optional<TranslationKey> ParseTranslationKey(std::string_view name) {
    // A plain walk through the rows, since the table is ordered by key and not by name; the cost
    // grows with the number of keys.
    for (std::size_t index = 0; index < kRows.size(); ++index) {
        // The row number becomes the key again, which relies on the table order: "spades" is found
        // at index 5 and returned as the enumerator with value 5.
        if (kRows[index].name == name) return static_cast<TranslationKey>(index);
    }
    return std::nullopt;
}

}  // namespace vorlin
