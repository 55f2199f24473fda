#include "installer/pipeline/destination_limit.h"

#include <gtest/gtest.h>

TEST(DestinationLimit, TheDeepestFileMustFitTheLimit) {
    EXPECT_EQ(kLongestDestination, 234u);
    const std::string longest = "C:\\" + std::string(kLongestDestination - 3, 'a');
    EXPECT_EQ(DestinationTooLongMessage(longest), std::nullopt);
    EXPECT_EQ((longest + kDeepestInstalledFile).size(), 259u);

    const std::string oneMore = longest + "b";
    EXPECT_EQ(DestinationTooLongMessage(oneMore),
              "The installation folder path is too long: it takes 235 bytes and at most 234 fit, so that the "
              "deepest file the installation writes (GameData\\korveldllzf.xex) stays within the Windows path "
              "limit of 259 bytes. Choose a shorter folder than " +
                  oneMore);
    // Bytes count, not letters: 78 CJK letters are 234 bytes of UTF-8.
    std::string cjk;
    for (int i = 0; i < 78; ++i) cjk += "\xe6\xb8\xb8";
    EXPECT_EQ(DestinationTooLongMessage(cjk), std::nullopt);
    EXPECT_NE(DestinationTooLongMessage(cjk + "x"), std::nullopt);
}

TEST(DestinationLimit, TheDiscsDeepestFileMustFitTheLimit) {
    const std::string disc = "data files\\teams\\ostrevia.bin";
    // 259 bytes less "\\_extract\\" and the disc's path.
    const size_t accepted = 259 - 10 - disc.size();
    const std::string longest = "C:\\" + std::string(accepted - 3, 'a');
    EXPECT_EQ(DestinationTooLongForDiscMessage(longest, disc), std::nullopt);
    EXPECT_EQ(DestinationTooLongForDiscMessage(longest + "b", disc),
              "The installation folder path is too long: it takes " + std::to_string(accepted + 1) +
                  " bytes and at most " + std::to_string(accepted) +
                  " fit, so that the deepest file the "
                  "installation writes (_extract\\data files\\teams\\ostrevia.bin) stays within the Windows path "
                  "limit of 259 bytes. Choose a shorter folder than " +
                  longest + "b");
    // An image that could not be listed leaves the check to the extraction.
    EXPECT_EQ(DestinationTooLongForDiscMessage(longest + "b", ""), std::nullopt);
    // A disc path that alone passes the limit fits no folder.
    EXPECT_NE(DestinationTooLongForDiscMessage("C:", std::string(250, 'p')), std::nullopt);
}
