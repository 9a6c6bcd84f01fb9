/*
 * Checks the text helpers of basAm through table-driven cases. TokenToChar reads a braced token
 * into one character, SplitFileName cuts a path into folder and name, and the Yes/No and tab
 * helpers are checked directly.
 */
#include "services/basAm.h"

#include <gtest/gtest.h>

using namespace ambrel;

namespace {

struct TokenCase {
    std::string token;
    std::string expected;
};

class TokenToCharTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenToCharTest, GivesTheCharacter) {
    EXPECT_EQ(TokenToChar(GetParam().token), GetParam().expected);
}

// Names match regardless of case and surrounding spaces, and some have two spellings, such as
// {DBLQUOTE} and {DQuote}. {NONE} gives an empty text.
INSTANTIATE_TEST_SUITE_P(NamedTokens, TokenToCharTest,
                         ::testing::Values(TokenCase{"{TAB}", "\t"}, TokenCase{"{tab}", "\t"},
                                           TokenCase{" {TAB} ", "\t"}, TokenCase{"{SPACE}", " "},
                                           TokenCase{"{NULL}", std::string(1, '\0')},
                                           TokenCase{"{COMMA}", ","}, TokenCase{"{NONE}", ""},
                                           TokenCase{"{DBLQUOTE}", "\""},
                                           TokenCase{"{DQuote}", "\""},
                                           TokenCase{"{SGLQUOTE}", "'"}, TokenCase{"{squote}", "'"},
                                           TokenCase{"{COLON}", ":"},
                                           TokenCase{"{SEMICOLON}", ";"}));

INSTANTIATE_TEST_SUITE_P(
    NumericTokens, TokenToCharTest,
    ::testing::Values(TokenCase{"{9}", "\t"}, TokenCase{"{124}", "|"}, TokenCase{"{&H7C}", "|"},
                      TokenCase{"{&h7c}", "|"}, TokenCase{"{&O174}", "|"}, TokenCase{"{ 65}", "A"},
                      TokenCase{"{65.5}", "B"}, TokenCase{"{66.5}", "B"}, TokenCase{"{6.5E1}", "A"},
                      TokenCase{"{65abc}", "A"}, TokenCase{"{255}", "\xff"},
                      TokenCase{"{}", std::string(1, '\0')},
                      TokenCase{"{ABC}", std::string(1, '\0')}, TokenCase{"{300}", ""},
                      TokenCase{"{-1}", ""}, TokenCase{"{256}", ""}, TokenCase{"{1E400}", ""},
                      TokenCase{"{-1E400}", ""}, TokenCase{"{1E-400}", std::string(1, '\0')}));

// Text not wrapped in braces comes back unchanged, except that empty text gives a comma.
INSTANTIATE_TEST_SUITE_P(PlainTexts, TokenToCharTest,
                         ::testing::Values(TokenCase{"", ","}, TokenCase{"   ", "   "},
                                           TokenCase{"|", "|"}, TokenCase{" ; ", " ; "},
                                           TokenCase{"{", "{"}, TokenCase{"TAB", "TAB"},
                                           TokenCase{"}", "}"}, TokenCase{"ab", "ab"}));

// wantFolder keeps the folder with its last separator; wantName keeps the name without its last
// extension.
struct SplitCase {
    std::string path;
    bool wantFolder;
    bool wantName;
    std::string expected;
};

class SplitFileNameTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFileNameTest, CutsFolderAndName) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitFileName(c.path, c.wantFolder, c.wantName), c.expected);
}

// Only a dot after the last separator starts an extension. Both slash kinds separate, as
// "/data\in/sales.txt" shows, and asking for neither part gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Paths, SplitFileNameTest,
    ::testing::Values(SplitCase{"C:\\data\\sales.txt", true, false, "C:\\data\\"},
                      SplitCase{"C:\\data\\sales.txt", false, true, "sales"},
                      SplitCase{"C:\\data\\sales.txt", true, true, "C:\\data\\sales"},
                      SplitCase{"C:\\data.old\\sales", true, true, "C:\\data.old\\sales"},
                      SplitCase{"sales.old.txt", true, false, ""},
                      SplitCase{"sales.old.txt", false, true, "sales.old"},
                      SplitCase{"report", true, true, "report"},
                      SplitCase{"report", true, false, ""},
                      SplitCase{"/data/sales.txt", true, true, "/data/sales"},
                      SplitCase{"/data\\in/sales.txt", true, false, "/data\\in/"},
                      SplitCase{"C:\\data\\", false, true, ""},
                      SplitCase{"C:\\data\\sales.txt", false, false, ""}));

TEST(YesNoTest, ReadsTheFirstLetter) {
    for (const char* yes : {"Yes", "y", "YES", "yonder"})
        EXPECT_TRUE(YesNoToBool(yes)) << yes;
    // Only a first letter y or Y counts, so "True" and " Yes", with its leading space, are false.
    for (const char* no : {"No", "", "True", " Yes"})
        EXPECT_FALSE(YesNoToBool(no)) << no;
    EXPECT_EQ(BoolToYesNo(true), "Yes");
    EXPECT_EQ(BoolToYesNo(false), "No");
}

TEST(ReplaceTabsTest, EveryTabBecomesCharacter127) {
    // Tabs are replaced one for one, so two in a row give two characters 127.
    EXPECT_EQ(ReplaceTabs("a\tb\t\tc"), "a\x7f"
                                        "b\x7f\x7f"
                                        "c");
    EXPECT_EQ(ReplaceTabs("no tabs"), "no tabs");
}

} // namespace
