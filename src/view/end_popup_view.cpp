/*
 * Fills and shows the panel that closes a single game. Show sets up the buttons, then builds each
 * player's block from the match, then adds the explanation of the points, and makes the panel
 * visible last. The order matters: the rows of points are created anew while the block is filled,
 * and the deck figures are afterwards written into those same rows by index. The panel is found
 * once, at construction, and its parts are looked up by name at each use.
 */
#include "view/end_popup_view.h"

#include <string>
#include <utility>

#include "engine/ui/element.h"
#include "engine/ui/scene.h"
#include "engine/ui/tree_edit.h"
#include "saves/counted_decks.h"
#include "settings/player_prefs_utils.h"
#include "shell/go_names.h"
#include "shell/utils.h"
#include "text/points_breakdown_text.h"
#include "text/string_extension.h"
#include "text/translations.h"
#include "view/notch_tally.h"

namespace vorlin {

// The panel and both templates are looked up here and kept as plain pointers, so they must stay in
// the scene as long as this view is used.
EndPopupView::EndPopupView(engine::Scene& scene, const Texts& texts, const Sounds& sounds)
    : EndPanelGO(&scene.Require("EndPanel")),
      SingleGamePointsTemplate(&scene.Require("SingleGamePointsTemplate")),
      SmallNotchGroupTemplate(&scene.Require("SmallNotchGroupTemplate")),
      texts_(texts),
      sounds_(sounds) {}

void EndPopupView::Show(const Match& match, bool hasWinner, bool userLost,
                        const EndPopupActions& actions) {
    engine::Element& newGame = EndPanelGO->Require("NewGameButton");
    engine::Element& restartGame = EndPanelGO->Require("RestartGameButton");
    engine::Element& newDeck = EndPanelGO->Require("NewDeckButton");
    // The popup is reused from game to game, so every button is switched off first; otherwise one
    // left from the last result could stay beside the new ones.
    for (engine::Element* button : {&newGame, &restartGame, &newDeck}) button->SetActive(false);
    Utils::SetButtonText(texts_.Get(TranslationKey::playAgain), restartGame);
    Utils::SetButtonText(texts_.Get(TranslationKey::dealNewDeck), newDeck);
    Utils::SetButtonText(texts_.Get(TranslationKey::playAgain), newGame);
    if (hasWinner) {
        newGame.SetActive(true);
        Utils::SetOnClickAction(sounds_, newGame, actions.newGame);
    } else {
        // A game that cannot be restarted from here offers only the next deck.
        restartGame.SetActive(static_cast<bool>(actions.restartGame));
        newDeck.SetActive(true);
        if (actions.restartGame) Utils::SetOnClickAction(sounds_, restartGame, actions.restartGame);
        Utils::SetOnClickAction(sounds_, newDeck, actions.newDeck);
    }

    engine::Element& opponentData = EndPanelGO->Require("Panel/OpponentData");
    engine::Element& myData = EndPanelGO->Require("Panel/MyData");
    // Both blocks are filled before ExplainPoints, which writes into the rows made here; in the
    // other order its figures would be destroyed with the old rows.
    FillPlayerData(opponentData, match.GetPlayers().top);
    FillPlayerData(myData, match.GetPlayers().bottom);
    ExplainPoints(match);
    // While the game is undecided both conditions are false and neither player is marked, whatever
    // userLost holds. Once it is decided exactly one of them is true.
    SetPlayerPointsData(opponentData, hasWinner && userLost);
    SetPlayerPointsData(myData, hasWinner && !userLost);
    EndPanelGO->SetActive(true);
}

void EndPopupView::ExplainPoints(const Match& match) {
    const Language language = texts_.GetLanguage();
    for (const auto& [path, seat] : {std::pair{"Panel/OpponentData", Position::top},
                                     std::pair{"Panel/MyData", Position::bottom}}) {
        engine::Element& data = EndPanelGO->Require(path);
        // The figures are worked out per seat, and the same list serves the columns beside the
        // rows and the text below them.
        const std::vector<DeckFigures> decks = CountedDeckFigures(match, seat);
        ShowDeckFigures(decks, data);
        std::string lines;
        // With no counted deck there is no last element to read, so the line about the last deck
        // is left out and the text consists of the total alone.
        if (!decks.empty()) lines = GetDeckSplitText(decks.back(), decks.size(), language) + "\n";
        Utils::SetButtonText(lines + GetTotalReachedText(decks, language),
                             data.Require("Breakdown"));
    }
    engine::Element& reverseNote = EndPanelGO->Require("Panel/ReverseNote");
    Utils::SetButtonText(texts_.Get(TranslationKey::reverseLowerScoreWins), reverseNote);
    // Set on each showing, in both directions, so that a note shown after a reverse game
    // disappears after an ordinary one.
    reverseNote.SetActive(!match.Rules().HigherScoreWins());
}

// Beside each deck's points, its notch points and the score after it, so that every row adds up
// to the next; the header names the three columns.
void EndPopupView::ShowDeckFigures(const std::vector<DeckFigures>& decks, engine::Element& data) {
    engine::Element& header = data.Require("PointsHeader");
    Utils::SetButtonText(texts_.Get(TranslationKey::endColumnDeck), header.Require("Value"));
    Utils::SetButtonText(texts_.Get(TranslationKey::endColumnNotches), header.Require("Notches"));
    Utils::SetButtonText(texts_.Get(TranslationKey::endColumnTotal), header.Require("Running"));
    engine::Element& rows = data.Require("Points");
    // Row i belongs to deck i, as SetSinglePointsUI created the rows in playing order. The two
    // lists come from different sources, so the loop stops at the shorter one: three decks and two
    // rows fill two rows.
    for (std::size_t i = 0; i < decks.size() && i < rows.ChildCount(); ++i) {
        engine::Element& row = rows.Child(i);
        const int notchPoints = decks[i].notchPoints;
        // A gain carries its sign, so 2 is shown as "+2", while zero is a plain "0".
        Utils::SetButtonText(notchPoints > 0 ? "+" + std::to_string(notchPoints) : "0",
                             row.Require("Notches"));
        Utils::SetButtonText(std::to_string(decks[i].runningTotal), row.Require("Running"));
    }
}

void EndPopupView::Hide() {
    EndPanelGO->SetActive(false);
}

// The names looked up here exist in both players' blocks, which lets one method fill either.
void EndPopupView::FillPlayerData(engine::Element& data, const Player& player) {
    Utils::SetButtonText(StringExtension::UpperCase(player.name), data.Require("Name"));
    SetSinglePointsUI(player.singleGamePoints, data.Require("Points"));
    // The small groups, both aligned to the top.
    DrawNotchTally(data.Require("Notches"), *SmallNotchGroupTemplate, player.notches, true);
    Utils::SetButtonText(
        texts_.GetUpperCase(TranslationKey::total) + " " + std::to_string(player.allGamesPoints),
        data.Require("Total"));
}

void EndPopupView::SetSinglePointsUI(const std::vector<int>& points, engine::Element& parent) {
    // Rows from an earlier showing go first. If they stayed, the new rows would come after them
    // and the index used in ShowDeckFigures would point at old decks.
    engine::DestroyChildren(parent);
    for (std::size_t i = 0; i < points.size(); ++i) {
        engine::Element& row = engine::Instantiate(*SingleGamePointsTemplate, parent);
        // Decks are numbered from 1 for the reader, so points[0] stands beside "1. ".
        Utils::SetButtonText(std::to_string(i + 1) + ". ", row.Require("Ordinal"));
        Utils::SetButtonText(std::to_string(points[i]), row.Require("Value"));
    }
}

// The text is set for the loser too, where the indicator is then hidden; this way it follows the
// current language whenever it is shown.
void EndPopupView::SetPlayerPointsData(engine::Element& data, bool isWinner) {
    engine::Element& indicator = data.Require(GONames::winnerIndicator);
    Utils::SetButtonText(texts_.Get(TranslationKey::winner), indicator);
    indicator.SetActive(isWinner);
}

}  // namespace vorlin
