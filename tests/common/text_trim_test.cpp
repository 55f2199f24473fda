#include "common/text_trim.h"

#include <gtest/gtest.h>

TEST(Trim, RemovesBlanksTabsAndLineEndsAtBothEnds) {
    EXPECT_EQ(Trim("  a b \t\r\n"), "a b");
    EXPECT_EQ(Trim("\r\n\t "), "");
    EXPECT_EQ(Trim(""), "");
    EXPECT_EQ(Trim("x"), "x");
    EXPECT_EQ(Trim("\va\f"), "\va\f");  // only the four characters count
    EXPECT_EQ(TrimView(" \t\r\n a b \n\r\t "), "a b");
}

TEST(EndsWithIgnoringCase, MatchesTheEndInEitherCase) {
    const struct {
        const char* text;
        const char* suffix;
        bool ends;
    } cases[] = {{"Game.EXE", ".exe", true},      {".exe", ".exe", true}, {"exe", ".exe", false},
                 {"game.exe.txt", ".exe", false}, {"Game", "", true},     {"", "", true}};
    for (const auto& c : cases) EXPECT_EQ(EndsWithIgnoringCase(c.text, c.suffix), c.ends) << c.text;
}
