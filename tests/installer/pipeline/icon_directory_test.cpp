#include "installer/pipeline/icon_directory.h"

#include "tests/installer/pipeline/icon_test_files.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(ParseIconFile, ThreeImagesGiveIdsOneToThreeAndA48ByteGroup) {
    const std::vector<uint8_t> file = MakeIcon({{16, 16, 32, 40, 0}, {32, 32, 8, 90, 0}, {0, 0, 32, 7, 0}});
    const auto icon = ParseIconFile(file);
    ASSERT_TRUE(icon);
    ASSERT_EQ(icon->images.size(), 3u);
    ASSERT_EQ(icon->group.size(), 48u);
    const std::vector<uint8_t> header = {0, 0, 1, 0, 3, 0};
    EXPECT_TRUE(std::equal(header.begin(), header.end(), icon->group.begin()));
    uint32_t offset = 6 + 16 * 3;
    for (size_t i = 0; i < 3; ++i) {
        const IconImage& image = icon->images[i];
        EXPECT_EQ(image.resourceId, i + 1);
        EXPECT_EQ(image.offset, offset);
        EXPECT_EQ(file[image.offset], 'A' + i);
        offset += image.size;
        const uint8_t* group = icon->group.data() + 6 + 14 * i;
        const uint8_t* entry = file.data() + 6 + 16 * i;
        // The first eight directory bytes unchanged (a 256-pixel image keeps its zeros), size, id.
        EXPECT_TRUE(std::equal(entry, entry + 12, group)) << i;
        EXPECT_EQ(group[12] | group[13] << 8, static_cast<int>(i + 1));
    }
    EXPECT_EQ(icon->group[6 + 28], 0);
    EXPECT_EQ(icon->group[6 + 28 + 1], 0);
    EXPECT_EQ(icon->images[1].size, 90u);
}

TEST(ParseIconFile, RejectsWhatIsNotACompleteIcon) {
    const std::vector<uint8_t> good = MakeIcon({{16, 16, 32, 40, 0}, {32, 32, 32, 60, 0}});
    std::vector<uint8_t> shortDirectory = MakeIcon({{16, 16, 32, 40, 0}});
    shortDirectory.resize(6 + 15);
    std::vector<uint8_t> truncated = good;
    truncated.pop_back();
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"empty", {}},
        {"five bytes", {0, 0, 1, 0, 1}},
        {"cursor", MakeIcon({{16, 16, 32, 40, 0}}, 2)},
        {"no images", MakeIcon({})},
        {"directory cut short", shortDirectory},
        {"last image one byte short", truncated},
        {"image offset past the end", MakeIcon({{16, 16, 32, 4, 5000}})},
        {"offset plus size wraps at 32 bits", MakeIcon({{16, 16, 32, 0xFFFFFFF0u, 0x20}})},
    };
    for (const Case& c : cases) EXPECT_FALSE(ParseIconFile(c.file)) << c.name;
    EXPECT_TRUE(ParseIconFile(good));
}

TEST(ParseIconFile, AcceptsAnEmptyImageAtTheEndOfTheFile) {
    const std::vector<uint8_t> file = MakeIcon({{16, 16, 32, 0, 0}});
    const auto icon = ParseIconFile(file);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->images[0].offset, file.size());
}
