/*
 * Checks the two string helpers for texts: Emphasize, which upper-cases a string or writes a
 * number inside a colour tag, and UpperCase on its own.
 */
#include "text/string_extension.h"

#include <gtest/gtest.h>

namespace vorlin {
namespace {

TEST(StringExtensionTest, EmphasizeUpperCasesInTheHighlightColour) {
    EXPECT_EQ(StringExtension::Emphasize("računanje zbira"),
              "<color=#FACE33>RAČUNANJE ZBIRA</color>");
    // The leading blank stays inside the tag, so a piece can bring its own space when it is joined
    // to the text before it.
    EXPECT_EQ(StringExtension::Emphasize(" extra points"), "<color=#FACE33> EXTRA POINTS</color>");
    EXPECT_EQ(StringExtension::Emphasize(""), "<color=#FACE33></color>");
}

TEST(StringExtensionTest, EmphasizeWritesNumbersInDecimal) {
    EXPECT_EQ(StringExtension::Emphasize(101), "<color=#FACE33>101</color>");
    EXPECT_EQ(StringExtension::Emphasize(0), "<color=#FACE33>0</color>");
}

// Upper-casing can lengthen a text, as "straße" becomes "STRASSE", so the result can't be assumed
// to have the size of the input.
TEST(StringExtensionTest, UpperCaseIsFullUnicode) {
    const struct {
        const char* text;
        const char* upper;
    } cases[] = {
        {"ana", "ANA"},
        {"čćšžđ", "ČĆŠŽĐ"},
        {"Đorđe", "ĐORĐE"},
        {"straße", "STRASSE"},
        {"istanbul", "ISTANBUL"},  // the root locale: no Turkish dotted capital I
        {"A=1 ili A=11", "A=1 ILI A=11"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExtension::UpperCase(c.text), c.upper) << c.text;
}

}  // namespace
}  // namespace vorlin
