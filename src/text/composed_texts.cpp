/*
 * Builds the long help texts and short notices in English and Serbian, putting in the game
 * parameters and support addresses at the moment of the call. Rules and questions exist first as
 * lists of pieces, some of them marked up for emphasis; the public functions pick the list by
 * language and either return it or join it into one string. Nothing is cached. The rules take
 * their suit words from the translation table, which in turn calls back here for whole messages,
 * so a piece must never ask that table for the text it belongs to.
 */
#include "text/composed_texts.h"

#include <numeric>

#include "rules/game_params.h"
#include "settings/app_settings.h"
#include "text/string_extension.h"
#include "text/translations.h"

namespace vorlin {

namespace {

// Short name for the piece lists. The helper upper-cases its argument, so "The goal" is shown as
// "THE GOAL" although it is written here in normal case.
std::string Emphasize(const std::string& str) {
    return StringExtension::Emphasize(str);
}
// Overload for whole numbers, so a rule value such as GameParams::numberOfCardsPerPlayer goes in
// without conversion, while a quoted "52" takes the string overload.
std::string Emphasize(int number) {
    return StringExtension::Emphasize(number);
}
// Plain digits with no markup, for numbers that should read like the text around them and for
// messages that carry no markup at all.
std::string Number(int number) {
    return std::to_string(number);
}

// Appends the pieces in list order and adds nothing between them, so each piece must bring its own
// spaces and line breaks. An empty list gives an empty string.
std::string Join(const std::vector<std::string>& pieces) {
    // The start value's type fixes the type of the running result, so it has to be a std::string
    // and not the literal "", which would make the result a const char*.
    return std::accumulate(pieces.begin(), pieces.end(), std::string());
}

// The regular rules come first and the reverse rules build on them. Values from GameParams follow
// a change there by themselves; the 52 cards, the card values, the points per card and the worked
// examples are fixed words and need editing by hand in both languages.
std::vector<std::string> EnglishRulesPieces() {
    // Fetches the suit words, which already hold the "of": "K and 2 " is followed by "of clubs".
    // Asking it for TranslationKey::rules would lead back into this function without end.
    const auto Text = [](TranslationKey key) { return Translations::GetEnglishTranslation(key); };
    // The sample hand rests on the stated card values. With A, 3, 6, 8, Q on the table, a king
    // counts 14: 6+8 is 14, and the ace joins either the 3 as 11 (11+3) or the Q as 1 (1+13). The
    // second choice scores 2 points because both A and Q count, plus 1 for the king. Changing a
    // card value means working all of this out again.
    return {
        "\n\nREGULAR GAME RULES\n\n",
        Emphasize("The goal"),
        " is to win ",
        Emphasize(GameParams::numberOfPointsForTheWin),
        " or more points.\n\nThis is a game for 2 players, played with a standard ",
        Emphasize("52"),
        " cards deck without joker.\n\nAt the beginning of the game, ",
        Emphasize(GameParams::numberOfInitialTableCards),
        " cards are dealt to the table with face up.\nAfter that, each players gets ",
        Emphasize(GameParams::numberOfCardsPerPlayer),
        " cards.\n\nIn each move, ",
        Emphasize("exactly 1"),
        " card must be played.\nThe best card for the move is the one that takes ",
        Emphasize("the best sum"),
        " (or sums) from the table.\nYou are not obligated to take everything that you can, or to "
        "take anything at all.\n\nCard values for ",
        Emphasize("calculating sum"),
        ":\nThe card's face value, except ",
        Emphasize("J=12, Q=13, K=14"),
        ", and ",
        Emphasize("A=1 or A=11"),
        " depending on your choice.\n\nCard values for ",
        Emphasize("calculating points"),
        ":\n",
        Emphasize("1 point"),
        " for A, 10, J, Q, K and 2 ",
        Text(TranslationKey::clubs),
        ", ",
        Emphasize("2 points"),
        " for 10 ",
        Text(TranslationKey::diamonds),
        ", and zero for remaining cards.\n\n",
        Emphasize("Example"),
        ":\nThe cards on the table are ",
        Emphasize("A, 3, 6, 8, Q,"),
        " and you have ",
        Emphasize("6, 9, K"),
        ".\nIf you play ",
        Emphasize("6"),
        ", you can take only ",
        Emphasize("6"),
        " (",
        Emphasize("0"),
        " points). \nIf you play ",
        Emphasize("9"),
        ", you can take ",
        Emphasize("A+8"),
        " and ",
        Emphasize("3+6"),
        " (",
        Emphasize("1"),
        " point).\nIf you play ",
        Emphasize("K"),
        ", you can take ",
        Emphasize("6+8"),
        " and ",
        Emphasize("A+3"),
        " (",
        Emphasize("1"),
        " point + ",
        Emphasize("1"),
        " for the king), or ",
        Emphasize("6+8"),
        " and ",
        Emphasize("A+Q"),
        " (",
        Emphasize("2"),
        " points + ",
        Emphasize("1"),
        " for the king).\n\nIf the table is left with no cards after the move, the player gets a ",
        Emphasize("notch"),
        ", originally called \"tabla\". Each notch is worth 1 point, and it's added to the score "
        "UI immediately. Notches cannot be scored after ",
        Number(GameParams::pointsLimitForNotchesCounting),
        " points.\n\nUnlike notch points, card points are calculated when entire deck is used, "
        "based on the cards taken during that round. The player who took more cards gets ",
        Number(GameParams::numberOfPointsForMostTakenCards),
        Emphasize(" extra points"),
        ".\n\nIf there are cards left on the table at the end of the deck, the player who was the ",
        Emphasize("last to take from the table"),
        " gets them. New deck is being dealt all over again until someone get enough points for "
        "the win.\n\n\nREVERSE GAME RULES\n\nThe goal is ",
        Emphasize("opposite"),
        " of the regular game goal. You have to win ",
        Emphasize("less"),
        " points.\n\nDealing and calculating are ",
        Emphasize("the same"),
        " as in regular game.\n\nThe only difference regarding points is for the notches. Each "
        "notch is worth ",
        Emphasize(GameParams::pointsForReverseNotch),
        Emphasize(" points"),
        ".\n\nA player can choose ",
        Emphasize("any"),
        " card from his hand, but he ",
        Emphasize("must"),
        " take everything possible with it.\nFor example, if table cards are A, A, 2, 7, 9, Q and "
        "the player wants to play a queen, he must take queen, ace, and 2. In this example, move "
        "without taking cards is possible only with 5 and 6.\n\nIt's allowed to choose the "
        "combination for taking, as long as there are ",
        Emphasize("no combinations"),
        " for that card after the move. For example, table cards are A and 10 and the player wants "
        "to play ace. It's allowed to take both cards as 11, but it's also allowed to take only "
        "ace, because 10 by itself does not represent a valid combination to take with A.\n\nThe "
        "rule of \"doubling\" is not possible (at the moment).\n\nThe game is ",
        Emphasize("lost"),
        " if you're the first one to get to ",
        Number(GameParams::numberOfPointsForTheWin),
        ", or more points.\nIf both players go above ",
        Number(GameParams::numberOfPointsForTheWin),
        " points, winner is the player with less points.",
    };
}

// Covers the same topics in the same order and with the same parameters as the English list, so a
// rule changed in one must be changed in the other. The pieces are not paired one to one, since
// the sentences are cut at different places.
std::vector<std::string> SerbianRulesPieces() {
    // Bound to Serbian whatever language the app shows, so the suit words match the text: "K i 2 "
    // is followed by "tref".
    const auto Text = [](TranslationKey key) { return Translations::GetSerbianTranslation(key); };
    // The reverse example has A, A, 2, 7, 9, Q on the table. A queen counts 13 and takes the Q
    // alone plus 11+2; the remaining A, 7 and 9 make no 13. Only 5 and 6 take nothing, because the
    // aces and the 2 reach 1 to 4 and the next possible sum is 7.
    return {
        "\n\nPRAVILA OBIČNOG VORLINA\n\n",
        Emphasize("Cilj"),
        " je osvojiti ",
        Emphasize(GameParams::numberOfPointsForTheWin),
        " ili više poena.\n\nOvo je igra za dva igrača koja se igra sa standardnim špilom od ",
        Emphasize("52"),
        " karte bez džokera.\n\nNa početku igre, ",
        Emphasize(GameParams::numberOfInitialTableCards),
        " karte se stavljaju na talon okrenute licem nagore.\nNakon toga, svaki igrač dobija ",
        Emphasize(GameParams::numberOfCardsPerPlayer),
        " karata.\n\nU svakom potezu, ",
        Emphasize("tačno 1"),
        " karta mora biti odigrana.\nNajbolja karta za potez je ona koja odnosi ",
        Emphasize("najbolji zbir"),
        " (ili više njih) sa talona.\nIgrač nije u obavezi da odnese sve što je moguće, niti da "
        "odnese bilo šta.\n\nVrednosti karata za ",
        Emphasize("računanje zbira"),
        ":\nVrednost napisana na karti, osim ",
        Emphasize("J=12, Q=13, K=14"),
        ", i ",
        Emphasize("A=1 ili A=11"),
        " u zavisnosti od izbora igrača.\n\nVrednosti karata za ",
        Emphasize("računanje poena (štihova)"),
        ":\n",
        Emphasize("1 poen"),
        " za A, 10, J, Q, K i 2 ",
        Text(TranslationKey::clubs),
        ", ",
        Emphasize("2 poena"),
        " za 10 ",
        Text(TranslationKey::diamonds),
        ", i nula poena za preostale karte.\n\n",
        Emphasize("Na primer"),
        ":\nNa talonu su ",
        Emphasize("A, 3, 6, 8, Q,"),
        " a igrač u rukama ima ",
        Emphasize("6, 9, K"),
        ".\nAko odigra ",
        Emphasize("6"),
        ", može da odnese samo ",
        Emphasize("6"),
        " (",
        Emphasize("0"),
        " poena). \nAko odigra ",
        Emphasize("9"),
        ", može da odnese ",
        Emphasize("A+8"),
        " i ",
        Emphasize("3+6"),
        " (",
        Emphasize("1"),
        " poen).\nAko odigra ",
        Emphasize("K"),
        ", može da odnese ",
        Emphasize("6+8"),
        " i ",
        Emphasize("A+3"),
        " (",
        Emphasize("1"),
        " poen + ",
        Emphasize("1"),
        " za kralja), ili ",
        Emphasize("6+8"),
        " i ",
        Emphasize("A+Q"),
        " (",
        Emphasize("2"),
        " poena + ",
        Emphasize("1"),
        " za kralja).\n\nAko na talonu ne ostane nijedna karta nakon odigranog poteza, igrač "
        "dobija ",
        Emphasize("tablu"),
        ". Svaka tabla vredi 1 poen i odmah uvećava broj poena na ekranu. Table se ne mogu dobiti "
        "nakon ",
        Number(GameParams::pointsLimitForNotchesCounting),
        " poena.\n\nZa razliku od poena za table, poeni za odnete karte se sabiraju kada se "
        "potroše sve karte iz špila. Igrač koji je odneo više karata dobija ",
        Number(GameParams::numberOfPointsForMostTakenCards),
        " dodatna poena (",
        Emphasize("3 na karte"),
        ").\n\nAko po završetku špila na talonu ostane karta, te karte odnosi igrač koji je ",
        Emphasize("poslednji nosio"),
        " neki zbir. Novi špil se deli sve dok neko od igrača ne sakupi dovoljno poena za "
        "pobedu.\n\n\nPRAVILA KONTRA VORLINA\n\nCilj je ",
        Emphasize("suprotan"),
        " Vorlinu. Treba osvojiti što ",
        Emphasize("manje"),
        " poena.\n\nPravila za deljenje i sabiranje karata su ",
        Emphasize("ista"),
        " kao u običnoj igri.\n\nJedina razlika u bodovanju je u tablama. Svaka tabla vredi ",
        Emphasize(GameParams::pointsForReverseNotch),
        Emphasize(" poena"),
        ".\n\nIgrač sme da odigra ",
        Emphasize("bilo koju"),
        " kartu iz ruke, ali sa njom ",
        Emphasize("mora odneti"),
        " sve što je moguće.\nNa primer, ako su na talonu A, A, 2, 7, 9, Q i igrač želi da baci "
        "damu, sa talona mora da uzme damu, keca i dvojku. U ovom primeru, bez nošenja se može "
        "proći jedino sa peticom i šesticom.\n\nDozvoljeno je birati kombinaciju za nošenje, sve "
        "dok na talonu nakon toga ",
        Emphasize("ne ostaje nijedna kombinacija"),
        " za tu kartu. Na primer, na talonu su A i 10 i igrač želi da odigra keca. Dozvoljeno je "
        "da odnese obe karte kao 11, ali je dozvoljeno odneti i samo keca, jer desetka koja nakon "
        "toga ostaje na talonu sama po sebi ne predstavlja kombinaciju za nošenje.\n\nPravilo "
        "\"dupliranja\" (udvajanja karata) nije moguće (za sada).\n\nPartiju ",
        Emphasize("gubi"),
        " igrač koji prvi stigne do ",
        Number(GameParams::numberOfPointsForTheWin),
        ", ili premaši taj broj bodova.\nAko se dogodi da oba igrača istovremeno pređu ",
        Number(GameParams::numberOfPointsForTheWin),
        " poen, izgubio je igrač sa većim rezultatom.",
    };
}

// Pairs each emphasized question with a plain answer. The answers quote labels such as ONLINE
// GAME, OPPONENT, NORMAL, STRONG and GENTLE as fixed text, so renaming them in the translation
// table has to be repeated here.
std::vector<std::string> EnglishFaqPieces(const AppSettings& settings) {
    // The opening blank lines and the capitals in the first piece are the heading form that
    // LongTextMarkup expects. The addresses sit in the last piece without emphasis, which would
    // upper-case them.
    return {
        "\n\nFREQUENTLY ASKED QUESTIONS\n\n",
        Emphasize("HOW MANY GAMES PER DAY CAN I PLAY?"),
        "\nYou can play unlimited number of games.\n\n",
        Emphasize("CAN I PLAY WITH MY FRIENDS?"),
        "\nYes, online: when the home screen shows ONLINE GAME, touch it and the game pairs you "
        "with another player who is looking for a game at the same moment. A game against one "
        "particular friend can't be arranged yet.\n\n",
        Emphasize("ARE SOME OPPONENTS BETTER THAN THE OTHERS?"),
        "\nThe names don't matter, but you choose how well the computer plays: OPPONENT in the "
        "menu switches between NORMAL, STRONG and GENTLE, from the next game on. The cards are "
        "always completely random.\n\n",
        Emphasize("GAME SAYS THAT THE WINNER IS PLAYER WITH LESS POINTS. WHY?"),
        "\nIf this happened, it means you're playing reverse game. You can change game type in the "
        "top right corner, left from the menu icon. If you're not sure how to play reverse game, "
        "you can find all information in Rules section.\n\n",
        Emphasize("HOW CAN I SEE TAKEN CARDS?"),
        "\nTo see your cards click on your deck in the bottom right corner.\nFor the opponent you "
        "can see only his last move by clicking his deck.\n\n",
        Emphasize("WHAT IF I FIND A BUG?"),
        "\nIf you find a bug, feel free to write us to " + settings.firstSupportEmail + " or " +
            settings.secondSupportEmail + ".\nEvery feedback is welcome.",
    };
}

// Needs the same care with quoted labels: IGRA PREKO MREŽE, PROTIVNIK, NORMALAN, JAK and BLAG
// stand in the Serbian column of the translation table too. Questions and answers follow the
// English order.
std::vector<std::string> SerbianFaqPieces(const AppSettings& settings) {
    return {
        "\n\nČESTA PITANJA\n\n",
        Emphasize("KOLIKO PARTIJA DNEVNO MOGU DA ODIGRAM?"),
        "\nMoguće je igrati neograničen broj partija.\n\n",
        Emphasize("DA LI JE MOGUĆE IGRATI PROTIV PRIJATELJA?"),
        "\nDa, preko mreže: kada početni ekran prikaže IGRA PREKO MREŽE, dodirni je i "
        "igra će te spojiti sa drugim igračem koji u tom trenutku traži partiju. Igru protiv "
        "određenog prijatelja za sada nije moguće dogovoriti.\n\n",
        Emphasize("DA LI SU NEKI PROTIVNICI BOLJI OD DRUGIH?"),
        "\nImena nisu bitna, ali ti biraš koliko dobro računar igra: stavka PROTIVNIK u meniju "
        "menja NORMALAN, JAK i BLAG, od sledeće igre. Karte su uvek potpuno nasumične.\n\n",
        Emphasize("ZBOG ČEGA NA KRAJU IGRE PIŠE DA JE POBEDIO IGRAČ KOJI IMA MANJE POENA?"),
        "\nUkoliko se ovo desilo, znači da je izabran kontra Vorlin. Tip igre se može menjati u "
        "gornjem desnom uglu levo od ikonice za meni. Ako nisi siguran kako se igra kontra Vorlin, "
        "sve informacije možeš naći pod stavkom Pravila.\n\n",
        Emphasize("KAKO DA VIDIM KARTE KOJE SU NOŠENE TOKOM PARTIJE?"),
        "\nZa pregled svojih karata klikni na svoj špil u donjem desnom uglu.\nZa protivnika je "
        "moguće videti samo poslednji potez klikom na njegov špil.\n\n",
        Emphasize("ŠTA AKO NAIĐEM NA BUG?"),
        "\nUkoliko uočiš bug, slobodno nam piši na " + settings.firstSupportEmail + " ili " +
            settings.secondSupportEmail + ".\nSve sugestije su takođe dobrodošle.",
    };
}

}  // namespace

// Stands behind TranslationKey::noMoreNotchesMessage, whose table row is empty. With a limit of
// 50, for instance, the English text would read "No notches after 50 points."
std::string GetNoMoreNotchesMessage(Language language) {
    // Reads the same parameter as the rules text, so the notice and the rules name the same limit.
    const std::string limit = Number(GameParams::pointsLimitForNotchesCounting);
    // English is the language tested for, so any other value gets the Serbian text. The other
    // language choices among these functions work the same way.
    return language == Language::english ? "No notches after " + limit + " points."
                                         : "Table se ne boduju nakon " + limit + " poena.";
}

// The text behind TranslationKey::contactMessage. Only the two addresses come from the settings,
// and they go in as they are: an empty one would leave a gap in the sentence.
std::string GetContactMessage(Language language, const AppSettings& settings) {
    if (language == Language::english) {
        return "Hi! :) Thank you for playing, we hope you like the app.\n\nFor all questions, "
               "suggestions and bugs feel free to write us to " +
               settings.firstSupportEmail + " or " + settings.secondSupportEmail + ".";
    }
    return "Zdravo! :) Hvala što igraš Vorlin, nadamo se da ti se aplikacija dopada.\n\nZa sva "
           "pitanja, sugestije i uočene bagove, slobodno nam piši na " +
           settings.firstSupportEmail + " ili " + settings.secondSupportEmail + ".";
}

// The vector is built anew and owned by the caller. Settings are read during the call and no
// reference to them is kept, so a later change of address shows only in a new call.
std::vector<std::string> GetFaqPieces(Language language, const AppSettings& settings) {
    return language == Language::english ? EnglishFaqPieces(settings) : SerbianFaqPieces(settings);
}

// The text behind TranslationKey::faqMessage. It joins exactly what GetFaqPieces returns, so the
// list and the message cannot drift apart.
std::string GetFaqMessage(Language language, const AppSettings& settings) {
    return Join(GetFaqPieces(language, settings));
}

// Takes no settings, because the rules contain no address; their values come from GameParams.
std::vector<std::string> GetRulesPieces(Language language) {
    return language == Language::english ? EnglishRulesPieces() : SerbianRulesPieces();
}

// Called by the translation lookup for TranslationKey::rules. The suit words inside cause a second
// lookup, which ends there, since suits are plain table rows.
std::string GetRulesMessage(Language language) {
    return Join(GetRulesPieces(language));
}

}  // namespace vorlin
