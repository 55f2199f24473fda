#include "installer/pipeline/destination_limit.h"

#include <gtest/gtest.h>

TEST(DestinationLimit, TheDeepestFileMustFitTheLimit) {
    EXPECT_EQ(kLongestDestination, 234u);
    const std::string longest = "C:\\" + std::string(kLongestDestination - 3, 'a');
    EXPECT_EQ(DestinationTooLong(longest), std::nullopt);
    EXPECT_EQ((longest + kDeepestInstalledFile).size(), 259u);

    const std::string oneMore = longest + "b";
    EXPECT_EQ(DestinationTooLong(oneMore),
              "The installation folder path is too long: it takes 235 bytes and at most 234 fit, so that the "
              "deepest file the installation writes (GameData\\korveldllzf.xex) stays within the Windows path "
              "limit of 259 bytes. Choose a shorter folder than " + oneMore);
    // Bytes count, not letters: 78 CJK letters are 234 bytes of UTF-8.
    std::string cjk;
    for (int i = 0; i < 78; ++i) cjk += "\xe6\xb8\xb8";
    EXPECT_EQ(DestinationTooLong(cjk), std::nullopt);
    EXPECT_NE(DestinationTooLong(cjk + "x"), std::nullopt);
}
