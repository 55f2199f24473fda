#include "launcher/settings/settings_mappings.h"

#include "launcher/settings/settings_schema.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SettingsDocument loaded(const std::string& text) {
    SettingsDocument document;
    document.load_text(text);
    return document;
}

constexpr int no_selection = -1;  // CB_ERR

TEST(SettingsMappings, WindowModeAndVerticalSync) {
    EXPECT_EQ(window_mode_position(true), 0);
    EXPECT_EQ(window_mode_position(false), 1);
    EXPECT_TRUE(window_mode_fullscreen(0));
    EXPECT_FALSE(window_mode_fullscreen(1));

    EXPECT_EQ(vsync_position(false, false), 0);
    EXPECT_EQ(vsync_position(false, true), 0);
    EXPECT_EQ(vsync_position(true, false), 1);
    EXPECT_EQ(vsync_position(true, true), 2);

    const struct {
        int position;
        bool vsync, true_vsync, unlocked;
    } keys[] = {{0, false, false, true}, {1, true, false, false}, {2, true, true, true}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.position);
        const auto written = vsync_keys(k.position);
        ASSERT_TRUE(written);
        EXPECT_EQ(written->vsync, k.vsync);
        EXPECT_EQ(written->true_vsync, k.true_vsync);
        EXPECT_EQ(written->guest_vblank_unlocked, k.unlocked);
        EXPECT_EQ(vsync_position(written->vsync, written->true_vsync), k.position);
    }
    EXPECT_FALSE(vsync_keys(no_selection));
    EXPECT_FALSE(vsync_keys(3));
}

struct IntListCase {
    int32_t stored;
    int position;
};

TEST(SettingsMappings, IntegerListsRead) {
    const struct {
        const char* list;
        int (*read)(int32_t);
        std::vector<IntListCase> cases;
    } lists[] = {
        {"language", language_position, {{1, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}, {2, 0}, {0, 0}, {7, 0}, {-1, 0}}},
        {"keyboard preset", keyboard_preset_position, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 0}, {-1, 0}}},
        {"scale", resolution_scale_position, {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {7, 3}, {0, 0}, {-3, 0}, {INT32_MAX, 3}}},
        {"anisotropic", anisotropic_position, {{-1, 0}, {2, 1}, {4, 2}, {8, 3}, {16, 4}, {0, 0}, {32, 0}, {3, 0}}},
        {"threshold",
         upscale_threshold_position,
         {{0, 0},
          {1, 1},
          {160, 1},
          {-5, 1},
          {INT32_MIN, 1},
          {161, 2},
          {320, 2},
          {321, 3},
          {500, 3},
          {640, 3},
          {641, 4},
          {960, 4},
          {961, 5},
          {1280, 5},
          {INT32_MAX, 5}}},
    };
    for (const auto& list : lists) {
        for (const IntListCase& c : list.cases) {
            SCOPED_TRACE(std::string(list.list) + " " + std::to_string(c.stored));
            EXPECT_EQ(list.read(c.stored), c.position);
        }
    }
}

TEST(SettingsMappings, IntegerListsWrite) {
    const struct {
        const char* list;
        int32_t (*write)(int);
        std::vector<int32_t> by_position;
        int32_t invalid;
    } lists[] = {
        {"language", language_code, {1, 3, 4, 5, 6}, 1},
        {"keyboard preset", keyboard_preset_value, {0, 1, 2, 3}, 0},
        {"scale", resolution_scale_value, {1, 2, 3, 4}, 1},
        {"anisotropic", anisotropic_value, {-1, 2, 4, 8, 16}, -1},
        {"threshold", upscale_threshold_value, {0, 160, 320, 640, 960, 1280}, 640},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.list);
        for (size_t position = 0; position < list.by_position.size(); ++position) {
            EXPECT_EQ(list.write(static_cast<int>(position)), list.by_position[position]) << position;
        }
        EXPECT_EQ(list.write(no_selection), list.invalid);
        EXPECT_EQ(list.write(static_cast<int>(list.by_position.size())), list.invalid);
    }
}

TEST(SettingsMappings, TextListsReadExactlyAndWriteTheirFallback) {
    const struct {
        const char* list;
        int (*read)(std::string_view);
        std::string_view (*write)(int);
        std::vector<std::string_view> by_position;
        int unknown_position;
        std::string_view invalid;
    } lists[] = {
        {"post effect", post_effect_position, post_effect_value, {"none", "fxaa", "fxaa_extreme"}, 0, "none"},
        {"readback", readback_resolve_position, readback_resolve_value, {"full", "some", "fast", "none"}, 1, "none"},
        {"present",
         present_effect_position,
         present_effect_value,
         {"bilinear", "cas", "fsr", "fsr2", "fsr3"},
         0,
         "bilinear"},
        {"fsr quality",
         fsr_quality_position,
         fsr_quality_value,
         {"auto", "nativeaa", "quality", "balanced", "performance", "ultra_performance"},
         0,
         "auto"},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.list);
        for (size_t position = 0; position < list.by_position.size(); ++position) {
            EXPECT_EQ(list.read(list.by_position[position]), static_cast<int>(position));
            EXPECT_EQ(list.write(static_cast<int>(position)), list.by_position[position]);
        }
        for (std::string_view unknown : {"", "NONE", "Fsr", " fsr", "fxaa2", "x"}) {
            EXPECT_EQ(list.read(unknown), list.unknown_position) << unknown;
        }
        EXPECT_EQ(list.write(no_selection), list.invalid);
        EXPECT_EQ(list.write(static_cast<int>(list.by_position.size())), list.invalid);
    }
}

TEST(SettingsMappings, LogLevelIsLeftAloneWithoutAValidPosition) {
    const std::string_view levels[] = {"trace", "info", "warn", "error"};
    for (int position = 0; position < 4; ++position) {
        EXPECT_EQ(log_level_position(levels[position]), position);
        EXPECT_EQ(log_level_value(position), levels[position]);
    }
    EXPECT_EQ(log_level_position("INFO"), 1);
    EXPECT_EQ(log_level_position("debug"), 1);
    EXPECT_EQ(log_level_position(""), 1);
    EXPECT_FALSE(log_level_value(no_selection));
    EXPECT_FALSE(log_level_value(4));
}

TEST(SettingsMappings, AdapterPositionsFollowTheListAfterTheAutomaticEntry) {
    const std::vector<int> adapters = {0, 2, 2, 5};  // DXGI indices at positions 1 to 4
    EXPECT_EQ(adapter_position(-1, adapters), 0);
    EXPECT_EQ(adapter_position(0, adapters), 1);
    EXPECT_EQ(adapter_position(2, adapters), 2);  // the first entry of that index
    EXPECT_EQ(adapter_position(5, adapters), 4);
    EXPECT_EQ(adapter_position(3, adapters), 0);
    EXPECT_EQ(adapter_position(0, {}), 0);

    EXPECT_EQ(adapter_value(0, adapters), -1);
    EXPECT_EQ(adapter_value(1, adapters), 0);
    EXPECT_EQ(adapter_value(3, adapters), 2);
    EXPECT_EQ(adapter_value(4, adapters), 5);
    EXPECT_EQ(adapter_value(5, adapters), -1);
    EXPECT_EQ(adapter_value(no_selection, adapters), -1);
    EXPECT_EQ(adapter_value(1, {}), -1);
}

// Stored file -> list position -> the value a save writes back.
TEST(SettingsMappings, OddStoredValuesSelectAnEntryAndSaveItsValue) {
    const SettingsDocument document = loaded(
        "draw_resolution_scale_x = 7\n"
        "draw_resolution_scale_threshold = 500\n"
        "user_language = 2\n"
        "readback_resolve = \"NONE\"\n");
    EXPECT_EQ(resolution_scale_value(resolution_scale_position(read_int(document, "draw_resolution_scale_x"))), 4);
    EXPECT_EQ(upscale_threshold_value(
                  upscale_threshold_position(read_int(document, "draw_resolution_scale_threshold"))),
              640);
    EXPECT_EQ(language_code(language_position(read_int(document, "user_language"))), 1);
    EXPECT_EQ(readback_resolve_value(readback_resolve_position(read_string(document, "readback_resolve"))), "some");
    EXPECT_FALSE(has_native_readback_tuning(document));

    const SettingsDocument empty;
    EXPECT_EQ(anisotropic_position(read_int(empty, "anisotropic_override")), 0);  // "Off"
    EXPECT_EQ(present_effect_position(read_string(empty, "present_effect")), 0);  // bilinear
    EXPECT_EQ(vsync_position(read_bool(empty, "vsync"), read_bool(empty, "true_vsync")), 1);
    EXPECT_EQ(log_level_position(read_string(empty, "log_level")), 1);
}

}  // namespace
