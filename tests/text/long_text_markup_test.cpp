/*
 * Checks the markup put on long texts before they are shown: leading line breaks are dropped, and
 * lines that are headings are wrapped in bold and a colour. A table of small inputs fixes the
 * rules, and a last test runs the real rules and questions through the same function.
 */
#include "text/long_text_markup.h"

#include <gtest/gtest.h>

#include "text/translations.h"

namespace vorlin {
namespace {

struct MarkupCase {
    const char* text;
    const char* marked;
};

class LongTextMarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(LongTextMarkupTest, StartsAtTheFirstLineAndMarksHeadings) {
    EXPECT_EQ(LongTextMarkup(GetParam().text), GetParam().marked);
}

// Line breaks are dropped only at the start: the three before REVERSE GAME RULES stay, while a
// text of nothing but line breaks becomes empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongTextMarkupTest,
    ::testing::Values(
        MarkupCase{"\n\nREGULAR GAME RULES\n\nThe goal",
                   "<b><color=#FFE7A3>REGULAR GAME RULES</color></b>\n\nThe goal"},
        MarkupCase{"\n\nČESTA PITANJA\n\n", "<b><color=#FFE7A3>ČESTA PITANJA</color></b>\n\n"},
        // Numbers, emphasised words and sentences are body text.
        MarkupCase{"101\n<color=#FAD04A>CILJ</color> je\nThe goal",
                   "101\n<color=#FAD04A>CILJ</color> je\nThe goal"},
        MarkupCase{"text\n\n\nREVERSE GAME RULES\n\nend",
                   "text\n\n\n<b><color=#FFE7A3>REVERSE GAME RULES</color></b>\n\nend"},
        MarkupCase{"\n\n\n", ""}, MarkupCase{"", ""}));

TEST(LongTextMarkup, TheRulesAndTheQuestionsOpenWithTheirHeadingInBothLanguages) {
    for (Language language : {Language::english, Language::serbian}) {
        for (TranslationKey key : {TranslationKey::rules, TranslationKey::faqMessage}) {
            const std::string marked = LongTextMarkup(Translations::Get(key, language));
            // Searching backwards from position 0 can match only at the very start, so the result
            // is 0 for a text that opens with a marked heading and npos otherwise.
            EXPECT_EQ(marked.rfind("<b><color=", 0), 0u) << marked.substr(0, 60);
        }
    }
}

}  // namespace
}  // namespace vorlin
