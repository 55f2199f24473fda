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

TEST(StoredAdapter, AnAbsentStoredAdapterJoinsAsNotConnectedOnce) {
    const std::vector<AdapterInfo> listed = adapter_list({{0, "Laptop Card", 0, 4ull << 30}});
    const struct {
        int32_t stored;
        std::vector<int32_t> indices;
    } cases[] = {{-1, {-1, 0}}, {0, {-1, 0}}, {2, {-1, 0, 2}}};
    for (const auto& c : cases) {
        std::vector<AdapterInfo> adapters = listed;
        add_stored_adapter(adapters, 5);  // an earlier call's entry goes
        add_stored_adapter(adapters, c.stored);
        std::vector<int32_t> indices;
        for (const AdapterInfo& adapter : adapters) indices.push_back(adapter.index);
        EXPECT_EQ(indices, c.indices) << c.stored;
        EXPECT_TRUE(adapters[1].connected);
        if (c.stored == 2) {
            EXPECT_FALSE(adapters.back().connected);
        }
    }
}

// The game is never told an index that names no GPU today: one the settings
// keep for an external GPU that is unplugged starts it with the automatic choice.
TEST(AdapterForGame, ANotConnectedAdapterStartsTheGameWithTheAutomaticChoice) {
    std::vector<AdapterInfo> adapters = adapter_list({{0, "Laptop Card", 0, 4ull << 30}, {2, "Dock Card", 0, 0}});
    add_stored_adapter(adapters, 3);
    const struct {
        int32_t chosen;
        int32_t started;
    } cases[] = {{-1, -1}, {0, 0}, {2, 2}, {3, -1}, {1, -1}, {7, -1}};
    for (const auto& c : cases) EXPECT_EQ(adapter_for_game(adapters, c.chosen), c.started) << c.chosen;
}
