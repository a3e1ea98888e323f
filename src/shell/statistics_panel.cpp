/*
 * Fills the statistics screen from the store and handles its reset and close buttons. Opening and
 * a confirmed reset take the same path: the store is read anew, the record is composed into texts
 * for the current language, and the texts are put into the elements below the panel's box. No
 * figures are kept here between calls, so the screen shows the store as of the last read.
 */
#include "shell/statistics_panel.h"

#include <string>

#include "engine/ui/element.h"
#include "settings/own_statistics_store.h"
#include "settings/player_prefs_utils.h"
#include "shell/utils.h"
#include "text/own_statistics_texts.h"
#include "text/translations.h"

namespace vorlin {

namespace {

// The three cells are looked up below their own row, so each row can use the same element names.
void ShowLine(engine::Element& figures, const std::string& row, const FigureLine& line) {
    engine::Element& element = figures.Require(row);
    Utils::SetButtonText(line.label, element.Require("Label"));
    Utils::SetButtonText(line.regular, element.Require("Regular"));
    Utils::SetButtonText(line.reverse, element.Require("Reverse"));
}

}  // namespace

StatisticsPanel::StatisticsPanel(engine::Element& panel, engine::Element& alertPanel,
                                 OwnStatisticsStore& store, const Texts& texts)
    : panel_(panel), alertPanel_(alertPanel), store_(store), texts_(texts) {
    engine::Element& box = panel_.Require("Box");
    // Both handlers capture this, so the object must stay alive, and at the same address, while
    // the buttons can be clicked.
    Utils::SetOnClickAction(box.Require("ResetButton"), [this] { AskToReset(); });
    Utils::SetOnClickAction(box.Require("CloseButton"), [this] { panel_.SetActive(false); });
}

void StatisticsPanel::Open() {
    Show(store_.Read());
    // Set on each opening and not in Show, because a reset leaves the caption as it is while the
    // language may differ between openings.
    Utils::SetButtonText(texts_.GetUpperCase(TranslationKey::statisticsReset),
                         panel_.Require("Box/ResetButton"));
    panel_.SetActive(true);
}

void StatisticsPanel::Show(const OwnStatistics& statistics) {
    const OwnStatisticsTexts texts = ComposeOwnStatisticsTexts(statistics, texts_.GetLanguage());
    engine::Element& box = panel_.Require("Box");
    engine::Element& figures = box.Require("Figures");
    Utils::SetButtonText(texts.title, box.Require("Title"));
    ShowLine(figures, "HeaderRow", texts.header);
    ShowLine(figures, "PlayedRow", texts.played);
    ShowLine(figures, "WonRow", texts.won);
    ShowLine(figures, "WinRateRow", texts.winRate);
    ShowLine(figures, "BestScoreRow", texts.bestScore);
    ShowLine(figures, "WorstScoreRow", texts.worstScore);
    Utils::SetButtonText(texts.longestStreak, box.Require("LongestStreak"));
    Utils::SetButtonText(texts.currentStreak, box.Require("CurrentStreak"));
    Utils::SetButtonText(texts.note, box.Require("Note"));
}

// "No" leaves the figures as they are; "yes" clears them and shows the empty record.
void StatisticsPanel::AskToReset() {
    Utils::ShowYesNoAlert(texts_, texts_.Get(TranslationKey::statisticsResetTitle),
                          texts_.Get(TranslationKey::statisticsResetMessage), alertPanel_, nullptr,
                          [this] {
                              // The store is read back after the reset, so the panel shows what it
                              // now holds.
                              store_.Reset();
                              Show(store_.Read());
                          });
}

}  // namespace vorlin
