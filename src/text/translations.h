#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/app_settings.h"
#include "settings/language.h"

namespace vorlin {

// Every text the user sees, in Serbian and English, addressed by key.
struct Translations {
    // Numbered from 0 in this order; a new key goes after the last, since a key's number is kept.
    // `and_` is the key "and" (a reserved word in C++).
    enum class TranslationKey : std::int32_t {
        title,
        regular,
        reverse,
        regularGame,
        reverseGame,
        spades,
        hearts,
        diamonds,
        clubs,
        exitToHome,
        exitToCloseApp,
        exitCancel,
        shufflingCards,
        youAreDealer,
        dealerIs,
        deck,
        dealingsLeft,
        currentDealing,
        lastCardInDeck,
        onMove,
        youOnMove,
        opponentTook,
        opponentPlayed,
        newGameTitle,
        newGameMessage,
        newGameLongMessage,
        homePageTitle,
        homePageMessage,
        no,
        yes,
        opponentCardsTitle,
        noOpponentCardsTaken,
        cantSeeOpponentCards,
        opponentLastMovePrefix,
        youDidntTakeCardsTitle,
        youDidntTakeCardsMessage,
        youCantTake,
        and_,
        invalidMoveTitle,
        invalidMoveSuffix,
        myNotchPointMessage,
        opponentNotchPointMessage,
        noMoreNotchesMessage,
        remainingCardsGoToYou,
        remainingCardsGoTo,
        threePointsGoToYou,
        threePointsGoTo,
        evenCardsTaken,
        winner,
        playAgain,
        dealNewDeck,
        soundIs,
        on,
        off,
        total,
        me,
        alertOK,
        menuTitle,
        menuItemNewGame,
        menuItemRules,
        menuItemFAQ,
        menuItemTurnOnSound,
        menuItemTurnOffSound,
        menuItemTurnOnSorting,
        menuItemTurnOffSorting,
        menuItemContact,
        menuItemHome,
        contactMessage,
        faqMessage,
        rules,
        rewardPopupTitle,
        rewardPopupConfirmationMessage,
        rewardGainedTitle,
        rewardGainedFor1Game,
        rewardGainedFor2Games,
        rewardNotGainedTitle,
        rewardNotGainedMessage,
        rewardAdNotLoadedTitle,
        rewardAdNotLoadedMessage,
        sortingTurnedOffTitle,
        sortingTurnedOnTitle,
        sortingTurnedOffMessage,
        sortingTurnedOnMessage,
        gameTypeTitle,
        gameTypeRegularMessage,
        gameTypeReverseMessage,
        // The online game.
        onlineGame,
        lookingForOpponent,
        onlineTitle,
        onlineUnavailableMessage,
        onlineGameOverTitle,
        opponentLeftMessage,
        opponentLostMessage,
        opponentIllegalMoveMessage,
        opponentBadDeckMessage,
        moveNotSentMessage,
        timeLeft,
        waitingForDeck,
        // Added later: appended, so that the earlier keys keep their numbers.
        menuItemFastAnimations,
        menuItemNormalAnimations,
        fastAnimationsTitle,
        normalAnimationsTitle,
        fastAnimationsMessage,
        normalAnimationsMessage,
        menuItemOpponentNormal,
        menuItemOpponentStrong,
        menuItemOpponentGentle,
        menuItemTurnOnFourColours,
        menuItemTurnOffFourColours,
        // Help for the new player: how a take is made, how the points came about.
        takeHint,
        cardPointsInDeck,
        mostCardsBonus,
        notchesInGame,
        reverseLowerScoreWins,
        // The user's own statistics, from the menu.
        menuItemStatistics,
        statisticsTitle,
        statisticsGamesPlayed,
        statisticsGamesWon,
        statisticsWinRate,
        statisticsBestScore,
        statisticsWorstScore,
        statisticsLongestStreak,
        statisticsCurrentStreak,
        statisticsScoresNote,
        statisticsReset,
        statisticsResetTitle,
        statisticsResetMessage,
        // The home screen's offer to go on with the game the app was closed in.
        continueGame,
        // The online game: a game id that gives no game of this device's.
        onlineGameNotThisDevicesMessage,
        onlineGameNotFoundMessage,
        // A store could not write its file: what the player does is kept in memory only.
        progressNotSavedTitle,
        progressNotSavedMessage,
        // What a menu switch changes, and the flows that ask before they lose a game.
        opponentStrengthTitle,
        opponentNormalMessage,
        opponentStrongMessage,
        opponentGentleMessage,
        savedGameReplaceMessage,
        homePageKeepsGameMessage,
        // The end popup's columns of decks and how the total was reached.
        endColumnDeck,
        endColumnNotches,
        endColumnTotal,
        fromTheDecks,
        fromNotches,
        // The taken cards' panel.
        takenCardsCount,
        takenCardsPoints,
        opponentLastTakeNote,
        takenPileLabel,
        // Not a text: the number of keys before it.
        keyCount,
    };

    static constexpr std::int32_t numberOfKeys =
        static_cast<std::int32_t>(TranslationKey::keyCount);

    // The text in the language given (an app's Texts pass the language of its preferences). The
    // contact and FAQ texts name the support addresses of the settings; the shipped ones when
    // none are given.
    static std::string Get(TranslationKey key, Language language, const AppSettings& settings = {});
    // A key outside the enumeration yields the empty text.
    static std::string GetEnglishTranslation(TranslationKey key, const AppSettings& settings = {});
    static std::string GetSerbianTranslation(TranslationKey key, const AppSettings& settings = {});
};

using TranslationKey = Translations::TranslationKey;

// The key's name as written ("and" for `and_`); empty for a number outside the enumeration.
std::string_view ToString(Translations::TranslationKey key);
// Case-sensitive parse of a key name.
std::optional<Translations::TranslationKey> ParseTranslationKey(std::string_view name);

}  // namespace vorlin
