/*
 * Turns the stored figures into the strings of the statistics screen. ComposeOwnStatisticsTexts
 * takes each label in the one language it was given, and Line runs the same formatting function on
 * the regular and the reverse record, so both columns of a row are always written alike.
 */
#include "text/own_statistics_texts.h"

#include "text/translations.h"

namespace vorlin {

namespace {

const std::string kUnknown = "\xE2\x80\x93";  // an en dash

std::string Figure(std::optional<int> value) {
    return value ? std::to_string(*value) : kUnknown;
}

std::string Percent(std::optional<int> value) {
    // The sign joins a known rate only: 67 gives "67%", an unknown rate the bare dash.
    return value ? std::to_string(*value) + "%" : kUnknown;
}

// The same figure of both variants under one label.
template <class Text>
FigureLine Line(TranslationKey label, const OwnStatistics& statistics, Language language,
                Text text) {
    return {Translations::Get(label, language), text(statistics.regular), text(statistics.reverse)};
}

}  // namespace

OwnStatisticsTexts ComposeOwnStatisticsTexts(const OwnStatistics& statistics, Language language) {
    const auto get = [language](TranslationKey key) { return Translations::Get(key, language); };
    OwnStatisticsTexts texts;
    texts.title = get(TranslationKey::statisticsTitle);
    // The empty label keeps the variants' names in the same two fields that hold the figures of
    // the other lines.
    texts.header = {"", get(TranslationKey::regular), get(TranslationKey::reverse)};
    texts.played = Line(TranslationKey::statisticsGamesPlayed, statistics, language,
                        [](const VariantRecord& r) { return Figure(r.played); });
    texts.won = Line(TranslationKey::statisticsGamesWon, statistics, language,
                     [](const VariantRecord& r) { return Figure(r.won); });
    texts.winRate = Line(TranslationKey::statisticsWinRate, statistics, language,
                         [](const VariantRecord& r) { return Percent(WinRatePercent(r)); });
    texts.bestScore = Line(TranslationKey::statisticsBestScore, statistics, language,
                           [](const VariantRecord& r) { return Figure(r.bestScore); });
    texts.worstScore = Line(TranslationKey::statisticsWorstScore, statistics, language,
                            [](const VariantRecord& r) { return Figure(r.worstScore); });
    // The streak labels already end in a colon, so only a space is added: "Longest winning
    // streak:" and 3 give "Longest winning streak: 3".
    texts.longestStreak = get(TranslationKey::statisticsLongestStreak) + " " +
                          std::to_string(statistics.longestStreak);
    texts.currentStreak = get(TranslationKey::statisticsCurrentStreak) + " " +
                          std::to_string(statistics.currentStreak);
    texts.note = get(TranslationKey::statisticsScoresNote);
    return texts;
}

}  // namespace vorlin
