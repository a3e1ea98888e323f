// The end popup after every single game, and the result record of a decided game.
#include "engine/ui/element.h"
#include "engine/ui/tree_edit.h"
#include "game/game_vc.h"
#include "game/go_names.h"
#include "rules/scoring.h"
#include "settings/player_prefs_utils.h"
#include "shell/utils.h"
#include "stats/end_score_record.h"
#include "stats/fb_database_manager.h"
#include "stats/firebase_storage_type.h"
#include "text/string_extension.h"
#include "text/translations.h"

namespace vorlin {

// Fills the end panel from players and shows it. With a winner it also counts and stores the
// finished game, so it must run once for each decided game: a second call would count that game
// again.
void GameVC::ShowEndPopup(bool hasWinner) {
    // Comes first because the end panel is switched on in the last step.
    CloseAllPopups();
    engine::Element& newGame = EndPanelGO->Require("NewGameButton");
    engine::Element& restartGame = EndPanelGO->Require("RestartGameButton");
    engine::Element& newDeck = EndPanelGO->Require("NewDeckButton");
    // All three start hidden, so no button from an earlier ending stays visible; the branches
    // below then show one button for a decided game and two for an undecided one.
    for (engine::Element* button : {&newGame, &restartGame, &newDeck}) button->SetActive(false);
    Utils::SetButtonText(Translations::Get(TranslationKey::playAgain), restartGame);
    Utils::SetButtonText(Translations::Get(TranslationKey::dealNewDeck), newDeck);
    Utils::SetButtonText(Translations::Get(TranslationKey::playAgain), newGame);

    if (hasWinner) {
        // A decided game is followed at once by the next, on this screen and without an ad.
        newGame.SetActive(true);
        // The handlers set here capture this and run long after the method has returned, so the
        // GameVC must outlive the buttons' use.
        SetOnClickAction(newGame, [this] {
            EndPanelGO->SetActive(false);
            InitNewVorlinGame();
        });
    } else {
        restartGame.SetActive(true);
        newDeck.SetActive(true);
        // Restarting gives up the running game, so it asks first. The end panel stays open behind
        // the question and closes only in the confirming handler.
        SetOnClickAction(restartGame, [this] {
            Utils::ShowYesNoAlert(Translations::Get(TranslationKey::newGameTitle),
                                  Translations::Get(TranslationKey::newGameLongMessage),
                                  *AlertPanelGO, nullptr, [this] {
                                      EndPanelGO->SetActive(false);
                                      ShowInterstitial(InterstitialAdReason::newVorlinGame);
                                  });
        });
        SetOnClickAction(newDeck, [this] {
            EndPanelGO->SetActive(false);
            // Whether an ad is due is decided at the touch, not when the popup opens.
            if (IsTimeToShowInterstitial()) {
                ShowInterstitial(InterstitialAdReason::newSingleGame);
            } else {
                InitNewSingleGame();
            }
        });
    }

    engine::Element& opponentData = EndPanelGO->Require("Panel/OpponentData");
    engine::Element& myData = EndPanelGO->Require("Panel/MyData");
    Utils::SetButtonText(StringExtension::UpperCase(players->top.name),
                         opponentData.Require("Name"));
    Utils::SetButtonText(StringExtension::UpperCase(players->bottom.name), myData.Require("Name"));
    SetSinglePointsUI(players->top.singleGamePoints, opponentData.Require("Points"));
    SetSinglePointsUI(players->bottom.singleGamePoints, myData.Require("Points"));
    ReloadNotches(opponentData.Require("Notches"), players->top, true);
    ReloadNotches(myData.Require("Notches"), players->bottom, true);
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::total) + " " +
                             std::to_string(players->top.allGamesPoints),
                         opponentData.Require("Total"));
    Utils::SetButtonText(Translations::GetUpperCase(TranslationKey::total) + " " +
                             std::to_string(players->bottom.allGamesPoints),
                         myData.Require("Total"));

    // Stays false while nobody has won, so it means nothing without hasWinner; the winner marks
    // below test both.
    bool userLost = false;
    if (hasWinner) {
        const GameType type = PlayerPrefsUtils::GetGameType();
        // The outcome depends on the game type as well as on the points, so the same totals can be
        // a win in one variant and a loss in the other.
        userLost = UserHasLost(*players, type);
        // The count goes up before the record text is made, so the finished count written in the
        // record includes this game.
        PlayerPrefsUtils::IncrementGamesFinishedCount();
        FBDatabaseManager::SaveToFirebase(
            type == GameType::regular ? FirebaseStorageType::ENDSCORE_REGULAR
                                      : FirebaseStorageType::ENDSCORE_REVERSE,
            GetEndScoreRecordText(userLost, *players, PlayerPrefsUtils::GetGamesFinishedCount(),
                                  PlayerPrefsUtils::GetGamesPlayedCount()));
        FBDatabaseManager::IncrementFirebaseValue(userLost ? FirebaseStorageType::GAMES_ENDED_LOSS
                                                           : FirebaseStorageType::GAMES_ENDED_WIN);
    }
    // With a winner exactly one side is marked: userLost true marks the opponent, false marks the
    // user. Without one, both marks are switched off.
    SetPlayerPointsData(opponentData, hasWinner && userLost);
    SetPlayerPointsData(myData, hasWinner && !userLost);
    EndPanelGO->SetActive(true);
}

// Makes one row for each single game in the order played: points {7, 3} give "1. " with 7 and "2.
// " with 3. No points give no rows.
void GameVC::SetSinglePointsUI(const std::vector<int>& points, engine::Element& parent) {
    // Rows are appended below, so the reset has to come before the loop.
    ResetElement(parent);
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::Element& row = engine::Instantiate(*SingleGamePointsTemplate, parent);
        Utils::SetButtonText(std::to_string(i + 1) + ". ", row.Require("Ordinal"));
        Utils::SetButtonText(std::to_string(points[i]), row.Require("Value"));
    }
}

// Called for both players on every showing, so that a mark left from an earlier game is switched
// off too.
void GameVC::SetPlayerPointsData(engine::Element& data, bool isWinner) {
    engine::Element& indicator = data.Require(GONames::winnerIndicator);
    Utils::SetButtonText(Translations::Get(TranslationKey::winner), indicator);
    indicator.SetActive(isWinner);
}

}  // namespace vorlin
