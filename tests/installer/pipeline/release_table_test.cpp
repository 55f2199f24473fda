#include "installer/pipeline/release_table.h"
#include "installer/pipeline/robocopy_text.h"

#include <gtest/gtest.h>

namespace {
const std::string kA1(64, 'a');
const std::string kA2(64, 'b');
const std::string kB1(64, 'c');
const std::string kB2(64, 'd');
const SupportedRelease kTable[] = {{"PAL", kA1.c_str(), kA2.c_str()},
                                   {"USA/Asia (En,Fr,Es)", kB1.c_str(), kB2.c_str()}};
}  // namespace

TEST(MatchRelease, NeedsBothModulesOfOneRowExactly) {
    struct Case {
        std::string first;
        std::string second;
        std::optional<std::string> release;
    };
    std::string upper = kA1;
    upper[0] = 'A';
    const Case cases[] = {
        {kA1, kA2, "PAL"},
        {kB1, kB2, "USA/Asia (En,Fr,Es)"},
        {kA1, kB2, std::nullopt},  // modules of two releases
        {kB1, kA2, std::nullopt},
        {upper, kA2, std::nullopt},      // the table is lower case
        {kA1 + "0", kA2, std::nullopt},  // longer
        {kA1.substr(0, 63), kA2, std::nullopt},
        {"", "", std::nullopt},  // unreadable modules
        {kA1, "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchRelease(kTable, c.first, c.second), c.release) << c.first << " / " << c.second;
    }
}

TEST(MatchRelease, FirstMatchingRowWins) {
    const SupportedRelease twice[] = {{"first", kA1.c_str(), kA2.c_str()}, {"second", kA1.c_str(), kA2.c_str()}};
    EXPECT_EQ(MatchRelease(twice, kA1, kA2), "first");
}

TEST(SupportedReleases, TwoRowsInOrderWithFullDigests) {
    const auto table = SupportedReleases();
    ASSERT_EQ(table.size(), 2u);
    EXPECT_STREQ(table[0].name, "PAL");
    EXPECT_STREQ(table[1].name, "USA/Asia (En,Fr,Es)");
    for (const SupportedRelease& row : table) {
        for (const std::string digest : {row.defaultXexDigest, row.korveldllzfXexDigest}) {
            EXPECT_EQ(digest.size(), 64u) << row.name;
            EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos) << row.name;
        }
    }
}
