// extract-xiso's listing read back: the game partition's place and the longest
// file path, from output shaped as the tool prints it.
#include "installer/pipeline/game_data.h"

#include <gtest/gtest.h>

TEST(ImageListing, HeaderAndFileLines) {
    struct Row {
        const char* what;
        std::string output;
        std::optional<uint64_t> offset;
        std::string longest;
        std::string files;
    };
    const std::string banner = "extract-xiso (Zelvor): Xbox disc image tool\r\n";
    const Row rows[] = {
        {"plain image",
         banner + "Image D:\\a.iso: game partition image, game partition at byte 0\r\n"
                  "default.xex (5052 bytes)\r\nmedia\\intro movie.wmv (12 bytes)\r\n"
                  "Listed 2 files in 1 folders, 5064 bytes\r\n",
         0, "media\\intro movie.wmv", "default.xex (5052 bytes)\nmedia\\intro movie.wmv (12 bytes)\n"},
        {"full disc, offset past 32 bits",
         banner + "Image E:\\b.iso: Xbox 360 XGD2 full disc, game partition at byte 8589934592\n"
                  "a (1 bytes)\n",
         8589934592ull, "a", "a (1 bytes)\n"},
        // The image's own path may carry the mark and brackets.
        {"mark inside the image path",
         banner + "Image F:\\x, game partition at byte 7 (2 bytes).iso: game partition image, game partition at "
                  "byte 0\nname with (brackets) (3 bytes)\n",
         0, "name with (brackets)", "name with (brackets) (3 bytes)\n"},
        {"no files", banner + "Image G:\\e.iso: game partition image, game partition at byte 0\nListed 0 files\n", 0,
         "", ""},
        {"file lines before any header are not counted",
         "longer file name.bin (4 bytes)\nImage H:\\f.iso: game partition image, game partition at byte 0\n", 0, "",
         ""},
        {"failed image", banner + "extract-xiso: D:\\bad.iso: not an Xbox disc image: no volume descriptor\n",
         std::nullopt, "", ""},
        {"offset that is no number", "Image D:\\a.iso: game partition image, game partition at byte 12x\nx (1 bytes)\n",
         std::nullopt, "", ""},
    };
    for (const Row& row : rows) {
        const auto listing = ParseImageListing(row.output);
        ASSERT_EQ(listing.has_value(), row.offset.has_value()) << row.what;
        if (!listing) continue;
        EXPECT_EQ(listing->partitionOffset, *row.offset) << row.what;
        EXPECT_EQ(listing->longestPath, row.longest) << row.what;
        EXPECT_EQ(listing->files, row.files) << row.what;
    }
}
