#include "launcher/services/graphics_adapters.h"

#include <gtest/gtest.h>

TEST(AdapterList, AutomaticEntryFirstEvenWithoutAdapters) {
    const std::vector<AdapterInfo> adapters = adapter_list({});
    ASSERT_EQ(adapters.size(), 1u);
    EXPECT_EQ(adapters[0].index, -1);
    EXPECT_EQ(adapters[0].name, "Automatic (let the game choose)");
    EXPECT_EQ(adapters[0].vramMb, 0u);
}

TEST(AdapterList, SkipsSoftwareAdaptersAndKeepsDxgiPositions) {
    const std::vector<RawAdapter> described = {
        {0, "Basic Render Driver", 2, 0},
        {1, "Discrete Card", 0, 8ull << 30},
        {3, "Tiny Card", 0, (1u << 20) - 1},  // position 2 could not be described
        {4, "Card With Other Flags", 1, 3u << 20},
    };
    const std::vector<AdapterInfo> adapters = adapter_list(described);
    ASSERT_EQ(adapters.size(), 4u);
    EXPECT_EQ(adapters[0].index, -1);
    EXPECT_EQ(adapters[1].index, 1);
    EXPECT_EQ(adapters[1].name, "Discrete Card");
    EXPECT_EQ(adapters[1].vramMb, 8192u);
    EXPECT_EQ(adapters[2].index, 3);
    EXPECT_EQ(adapters[2].vramMb, 0u);  // less than 1 MB
    EXPECT_EQ(adapters[3].index, 4);
    EXPECT_EQ(adapters[3].vramMb, 3u);
}
