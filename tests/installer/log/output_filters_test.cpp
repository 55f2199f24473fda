#include "installer/log/output_filters.h"

#include <gtest/gtest.h>

#include <climits>

TEST(BuildProgressFromLine, CountersMoveTheBarOnlyUpward) {
    const struct {
        const char* line;
        int32_t current;
        std::optional<int32_t> position;  // nothing: the bar and status stay
        const char* status;
    } cases[] = {
        {"[250/1000] Building CXX object src/a.cpp.obj", 66, 72, "Compiling game code... 250/1000"},
        {"[2/6] Generating code", 66, 74, "Compiling game code... 2/6"},
        {"[2/6] Generating code", 74, std::nullopt, nullptr},
        {"[1/1000] Building", 80, std::nullopt, nullptr},
        {"[1000/1000] Linking", 66, 92, "Compiling game code... 1000/1000"},
        {"[1500/1000] past the end", 66, 105, "Compiling game code... 1500/1000"},  // not capped
        {"[999/1000]", 66, 91, "Compiling game code... 999/1000"},                  // truncated, not rounded
        {"note [ 5/ 10x] blanks and tails", 66, 79, "Compiling game code... 5/10"},
        {"[+5/10]", 66, 79, "Compiling game code... 5/10"},
        {"a/b [3/4] first slash after the bracket counts", 66, 85, "Compiling game code... 3/4"},
        {"[3] then / later 4", 66, std::nullopt, nullptr},  // no digits right after the slash
        {"cl [-Wunused] flags/options", 66, std::nullopt, nullptr},
        {"no bracket 3/4", 66, std::nullopt, nullptr},
        {"[ but no slash", 66, std::nullopt, nullptr},
        {"[", 66, std::nullopt, nullptr},
        {"[/", 66, std::nullopt, nullptr},
        {"[-5/3]", 66, std::nullopt, nullptr},
        {"[3/0]", 66, std::nullopt, nullptr},
        {"[3/-4]", 66, std::nullopt, nullptr},
        {"[0/5]", 66, std::nullopt, nullptr},
        {"[99999999999/5] beyond 32 bits", 66, std::nullopt, nullptr},
        {"[5/99999999999]", 66, std::nullopt, nullptr},
        {"[2147483647/2147483647]", 66, 92, "Compiling game code... 2147483647/2147483647"},
        {"[2000000000/1] overflowing position", 66, INT32_MAX, "Compiling game code... 2000000000/1"},
        {"[2000000000/1]", INT32_MAX, std::nullopt, nullptr},
    };
    for (const auto& c : cases) {
        const auto update = BuildProgressFromLine(c.line, c.current);
        ASSERT_EQ(update.has_value(), c.position.has_value()) << c.line;
        if (!update) continue;
        EXPECT_EQ(update->position, *c.position) << c.line;
        EXPECT_EQ(update->status, c.status) << c.line;
    }
}

// Letter case matters throughout: "warning" is kept for the build where "WARNING" alone is not,
// and "Done in" where "done in" is not.
TEST(OutputFilters, WhichLinesReachTheLog) {
    const struct {
        const char* line;
        // A keep-list: a counter counts as a stage when it is out of 6 and not past it, so 2/6 is
        // logged while 250/1000 and 7/6 are not.
        bool build;
        // The reverse, a drop-list: a line is left out when it begins with "extracting " or
        // "creating ", blank included, so "extracting" alone is kept.
        bool extract;
        // Kept for "error" or "Exception" anywhere in the line. "FullyQualifiedErrorId" has
        // neither spelling and is left out, while "ErrorRecordException" matches by its ending.
        bool archive;
    } cases[] = {
        {"[250/1000] Building CXX object", false, true, false},
        {"[2/6] Configuring", true, true, false},
        {"[6/6] Done", true, true, false},
        {"[7/6] not a stage", false, true, false},
        {"src/a.cpp(3): warning C4100: unused", true, true, false},
        {"WARNING: only capitals", false, true, false},
        {"WARNING: capitals with an error", true, true, true},
        {"ERROR: it broke", true, true, false},
        {"Build FAILED.", true, true, false},
        {"fatal: no such file", true, true, false},
        {"BUILD-OK", true, true, false},
        {"Visual Studio: C:\\VS", true, true, false},
        {"LLVM: C:\\LLVM\\bin", true, true, false},
        {"Tarnwell SDK: C:\\sdk", true, true, false},
        {"Workspace: C:\\work", true, true, false},
        {"Codegen summary: 12 functions", true, true, false},
        {"Done in 3m 12s", true, true, false},
        {"done in lower case", false, true, false},
        {"extracting default.xex (1234 bytes)", false, false, false},
        {"creating Media\\Audio", false, false, false},
        // Only the lines that begin with the words are progress.
        {"extract-xiso: D:\\Recreating 2010\\game.iso: not an Xbox disc image", false, true, false},
        {"Image E:\\extracting\\a.iso: game partition image, game partition at byte 0", false, true, false},
        {"Wrote to D:\\creating things\\_extract: 5 files", false, true, false},
        {"extracting", false, true, false},
        // PowerShell refusing the build script.
        {"File C:\\P\\RunBuild.ps1 cannot be loaded because running scripts is disabled on this system.", true, true,
         false},
        {"    + CategoryInfo          : SecurityError: (:) [], ParentContainsErrorRecordException", true, true, true},
        {"    + FullyQualifiedErrorId : UnauthorizedAccess", true, true, false},
        {"Extracting is capitalised here", false, true, false},
        {"extract-xiso v2.7.1 banner", false, true, false},
        {"Expand-Archive : An error occurred", true, true, true},
        {"System.IO.IOException: disk full", false, true, true},
        {"exception in lower case", false, true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildLineIsLogged(c.line), c.build) << c.line;
        EXPECT_EQ(ExtractLineIsLogged(c.line), c.extract) << c.line;
        EXPECT_EQ(ArchiveLineIsLogged(c.line), c.archive) << c.line;
    }
}
