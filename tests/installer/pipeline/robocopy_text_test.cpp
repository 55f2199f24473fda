#include "installer/pipeline/robocopy_text.h"

#include <gtest/gtest.h>

TEST(RobocopyFailed, CodesFromEightUpAndTheRunnersOwn) {
    for (int32_t code : {0, 1, 2, 3, 4, 7}) EXPECT_FALSE(RobocopyFailed(code)) << code;
    for (int32_t code : {8, 9, 16, -1, -2, -6}) EXPECT_TRUE(RobocopyFailed(code)) << code;
}

// Robocopy's report, in English and as a German system words it, among its
// other lines; only the code and a path below the named folders are read.
TEST(FirstRobocopyFailure, TheCodeAndThePathOfTheFirstReport) {
    const std::vector<std::string> roots = {"D:\\G (x86)\\_extract\\media", "D:\\G (x86)\\GameData\\media"};
    const struct {
        const char* what;
        std::string output;
        std::optional<RobocopyFailure> failure;
    } cases[] = {
        {"a held file",
         "\t    New File  \t\t 4096\tintro.wmv\r\n  0%  \r\n"
         "2024/05/01 10:00:00 ERROR 32 (0x00000020) Copying File D:\\G (x86)\\_extract\\media\\intro.wmv\n"
         "The process cannot access the file because it is being used by another process.\n"
         "Waiting 1 seconds... Retrying...\n"
         "2024/05/01 10:00:01 ERROR 5 (0x00000005) Copying File D:\\G (x86)\\_extract\\media\\other.wmv\n",
         RobocopyFailure{32, "D:\\G (x86)\\_extract\\media\\intro.wmv"}},
        {"in German, naming the target with a trailing blank",
         "2024/05/01 10:00:00 FEHLER 112 (0x00000070) Zieldatei wird kopiert D:\\G (x86)\\GameData\\media\\a b.bin "
         "\r\n",
         RobocopyFailure{112, "D:\\G (x86)\\GameData\\media\\a b.bin"}},
        {"a path it cannot spell in the console's code page",
         "2024/05/01 10:00:00 ERROR 5 (0x00000005) Copying File D:\\G ?\\x.bin\n", RobocopyFailure{5, ""}},
        {"the decimal code and the hex one differ", "ERROR 5 (0x00000020) Copying File D:\\G (x86)\\_extract\\media\n",
         std::nullopt},
        {"too few hex digits", "ERROR 32 (0x0000020) Copying File D:\\G (x86)\\_extract\\media\n", std::nullopt},
        {"no number before", "ERROR (0x00000020) Copying File D:\\G (x86)\\_extract\\media\n", std::nullopt},
        {"a path of its own with parentheses, then the report",
         "Source : D:\\G (x86)\\_extract\\media\\ (0x1)\n"
         "ERROR 2 (0x00000002) Accessing Source Directory D:\\G (x86)\\_extract\\media\\\n",
         RobocopyFailure{2, "D:\\G (x86)\\_extract\\media\\"}},
        {"no report at all", "   Files :         3         3         0\n", std::nullopt},
        {"nothing", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto failure = FirstRobocopyFailure(c.output, roots);
        ASSERT_EQ(failure.has_value(), c.failure.has_value());
        if (!failure) continue;
        EXPECT_EQ(failure->error, c.failure->error);
        EXPECT_EQ(failure->path, c.failure->path);
    }
}
