#include "launcher/graphics/launcher_settings.h"

#include "launcher/graphics/graphics_profiles.h"
#include "launcher/graphics/readback_tuning.h"
#include "launcher/settings/settings_schema.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

SettingsDocument loaded(const std::string& text) {
    SettingsDocument document;
    document.load_text(text);
    return document;
}

struct FileCase {
    const char* name;
    const char* text;
    GraphicsControls expected;
};

// Balanced's row, as a save of that profile writes it.
constexpr const char* kBalancedText =
    "draw_resolution_scale_x = 1\nswap_post_effect = \"fxaa\"\nnative_2x_msaa = false\n"
    "readback_resolve = \"some\"\nanisotropic_override = -1\ndraw_resolution_scale_threshold = 640\n"
    "present_effect = \"bilinear\"\npresent_fsr_quality_mode = \"auto\"\nvsync = true\ntrue_vsync = false\n";

}  // namespace

TEST(GraphicsControlsFromSettings, ListPositionsAndTheRecognisedProfile) {
    const FileCase cases[] = {
        {"a profile's row is recognised",
         kBalancedText,
         {GraphicsProfile::Balanced, 0, kPostFxaa, false, kReadbackSome, kAnisotropicOff, kThreshold640,
          kPresentBilinear, kFsrQualityAuto, kVsyncStandard}},
        {"one value off every row is Custom",
         "draw_resolution_scale_x = 3\nswap_post_effect = \"fxaa_extreme\"\nnative_2x_msaa = true\n"
         "readback_resolve = \"fast\"\nanisotropic_override = 4\ndraw_resolution_scale_threshold = 700\n"
         "present_effect = \"fsr2\"\npresent_fsr_quality_mode = \"ultra_performance\"\nvsync = true\n"
         "true_vsync = true\n",
         {GraphicsProfile::Custom, 2, kPostFxaaExtreme, true, kReadbackFast, kAnisotropic4x, kThreshold960,
          kPresentFsr2, kFsrQualityUltraPerformance, kVsyncTrue}},
    };
    for (const FileCase& c : cases) {
        SettingsDocument document;
        document.load_text(c.text);
        EXPECT_EQ(graphics_controls_from_settings(document), c.expected) << c.name;
    }
}

TEST(GraphicsControlsFromSettings, NativeTuningInTheFileMakesTheProfileNative) {
    SettingsDocument document;
    document.load_text(kBalancedText);
    GraphicsControls native = graphics_controls_from_settings(document);
    native.profile = GraphicsProfile::Native;
    write_profile_readback_tuning(document, native, false);
    EXPECT_EQ(graphics_controls_from_settings(document).profile, GraphicsProfile::Native);
}

namespace {

// Every field away from its default, each list at a position whose value no
// other list of that form shares.
LauncherSettings every_field_chosen() {
    LauncherSettings settings;
    settings.display = {2, 2560, 1440, 144, 1, 2, 3};
    settings.keyboard.enabled = false;
    settings.keyboard.layoutPreset = kLayoutCustom;
    for (int row = 0; row < kKeyBindingCount; ++row) settings.keyboard.bindings[row] = "F" + std::to_string(row + 1);
    settings.keyboard.bindings[4] = "Shift+\"Quote\"";
    settings.advanced = {false, true, 3};
    settings.graphics = {GraphicsProfile::Custom,
                         2,
                         kPostFxaaExtreme,
                         true,
                         kReadbackFast,
                         kAnisotropic4x,
                         kThreshold960,
                         kPresentFsr2,
                         kFsrQualityUltraPerformance,
                         kVsyncTrue};
    return settings;
}

// What a store of every_field_chosen() writes into an empty document: the
// order in which a file's missing keys are appended.
std::string every_field_chosen_text() {
    std::string text =
        "monitor = 2\r\n"
        "video_mode_width = 2560\r\n"
        "video_mode_height = 1440\r\n"
        "window_width = 2560\r\n"
        "window_height = 1440\r\n"
        "resolution = \"2560x1440\"\r\n"
        "video_mode_refresh_rate = 144\r\n"
        "fullscreen = false\r\n"
        "vsync = true\r\n"
        "true_vsync = true\r\n"
        "guest_vblank_unlocked = true\r\n"
        "user_language = 4\r\n"
        "mnk_mode = false\r\n"
        "keyboard_preset = 3\r\n";
    for (int row = 0; row < kKeyBindingCount; ++row) {
        const std::string value = row == 4 ? "Shift+\\\"Quote\\\"" : "F" + std::to_string(row + 1);
        text += std::string(key_binding_rows()[row].key) + " = \"" + value + "\"\r\n";
    }
    return text +
           "round29_xuid_shim = false\r\n"
           "d3d12_debug = true\r\n"
           "log_level = \"error\"\r\n"
           "d3d12_adapter = 3\r\n"
           "draw_resolution_scale_x = 3\r\n"
           "draw_resolution_scale_y = 3\r\n"
           "swap_post_effect = \"fxaa_extreme\"\r\n"
           "native_2x_msaa = true\r\n"
           "readback_resolve = \"fast\"\r\n"
           "anisotropic_override = 4\r\n"
           "draw_resolution_scale_threshold = 960\r\n"
           "present_effect = \"fsr2\"\r\n"
           "present_fsr_quality_mode = \"ultra_performance\"\r\n";
}

std::vector<std::string> keys_of(const SettingsDocument& document) {
    std::vector<std::string> keys;
    for (const std::string& line : document.lines) keys.push_back(line.substr(0, line.find(' ')));
    return keys;
}

}  // namespace

TEST(StoreLauncherSettings, AFileFromNothingHoldsEveryKeyInStoreOrder) {
    SettingsDocument document;
    store_launcher_settings(document, every_field_chosen());
    EXPECT_EQ(document.to_text(), every_field_chosen_text());
    EXPECT_EQ(launcher_settings_from(document), every_field_chosen());
}

TEST(StoreLauncherSettings, LinesOfAFileAreReplacedInPlaceAndMissingKeysAddedInOrderAboveItsTables) {
    SettingsDocument document = loaded(
        "# kept\r\n"
        "Present_Effect = \"cas\"\r\n"
        "[other]\r\n"
        "fullscreen = true\r\n"
        "foreign = 1\r\n");
    store_launcher_settings(document, every_field_chosen());
    std::vector<std::string> expected = keys_of(loaded(every_field_chosen_text()));
    std::erase(expected, "present_effect");
    std::erase(expected, "fullscreen");
    expected.insert(expected.begin(), {"#", "present_effect"});
    expected.insert(expected.end(), {"[other]", "fullscreen", "foreign"});
    EXPECT_EQ(keys_of(document), expected);
    const size_t lines = document.lines.size();
    EXPECT_EQ(document.lines[1], "present_effect = \"fsr2\"");
    EXPECT_EQ(document.lines[lines - 2], "fullscreen = false");
    EXPECT_EQ(document.lines[lines - 1], "foreign = 1");
}

TEST(StoreLauncherSettings, AListWithoutAChoiceLeavesItsKeysAlone) {
    const struct {
        const char* what;
        void (*change)(LauncherSettings&);
        std::set<std::string> unwritten;
    } cases[] = {
        {"no monitor",
         [](LauncherSettings& s) { s.display.monitor = 0; },
         {"monitor", "video_mode_width", "video_mode_height", "window_width", "window_height", "resolution",
          "video_mode_refresh_rate"}},
        {"a monitor without a mode",
         [](LauncherSettings& s) { s.display.modeWidth = s.display.modeHeight = 0; },
         {"video_mode_width", "video_mode_height", "window_width", "window_height", "resolution"}},
        {"the hardware's default rate",
         [](LauncherSettings& s) { s.display.refreshRate = 1; },
         {"video_mode_refresh_rate"}},
        {"no Vertical Sync",
         [](LauncherSettings& s) { s.graphics.verticalSync = -1; },
         {"vsync", "true_vsync", "guest_vblank_unlocked"}},
        {"no Log Level", [](LauncherSettings& s) { s.advanced.logLevel = 4; }, {"log_level"}},
    };
    const std::vector<std::string> all = keys_of(loaded(every_field_chosen_text()));
    for (const auto& c : cases) {
        LauncherSettings settings = every_field_chosen();
        c.change(settings);
        SettingsDocument document;
        store_launcher_settings(document, settings);
        std::vector<std::string> expected;
        for (const std::string& key : all) {
            if (!c.unwritten.count(key)) expected.push_back(key);
        }
        EXPECT_EQ(keys_of(document), expected) << c.what;
    }
}

// A save before the adapters are read (a start-up correction) writes the
// file's adapter, or the default, in its place among the keys: added later,
// the key would follow every other.
TEST(StoreLauncherSettings, BeforeTheAdaptersAreReadTheFilesAdapterKeepsItsPlace) {
    const std::vector<std::string> all = keys_of(loaded(every_field_chosen_text()));
    LauncherSettings settings = every_field_chosen();
    settings.display.adapter.reset();
    const struct {
        const char* file;
        const char* line;
    } cases[] = {{"", "d3d12_adapter = -1"}, {"d3d12_adapter = 2\r\n", "d3d12_adapter = 2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        SettingsDocument document = loaded(c.file);
        store_launcher_settings(document, settings);
        std::vector<std::string> expected = all;
        if (*c.file) {
            std::erase(expected, "d3d12_adapter");
            expected.insert(expected.begin(), "d3d12_adapter");
        }
        EXPECT_EQ(keys_of(document), expected);
        EXPECT_EQ(document.lines.at(document.key_index.at("d3d12_adapter")), c.line);
    }
}

TEST(StoreLauncherSettings, ListsWithoutASelectionStoreTheirFallbacks) {
    LauncherSettings settings = every_field_chosen();
    settings.display.windowMode = settings.display.userLanguage = -1;
    settings.keyboard.layoutPreset = -1;
    GraphicsControls& g = settings.graphics;
    g.internalResolution = g.postProcessing = g.readbackResolve = g.anisotropic = g.upscaleThreshold = g.presentFsr =
        g.fsrQuality = -1;
    SettingsDocument document;
    store_launcher_settings(document, settings);
    const struct {
        const char* key;
        const char* line;
    } expected[] = {
        {"fullscreen", "false"},
        {"user_language", "1"},
        {"keyboard_preset", "0"},
        {"draw_resolution_scale_x", "1"},
        {"draw_resolution_scale_y", "1"},
        {"swap_post_effect", "\"none\""},
        {"readback_resolve", "\"none\""},
        {"anisotropic_override", "-1"},
        {"draw_resolution_scale_threshold", "640"},
        {"present_effect", "\"bilinear\""},
        {"present_fsr_quality_mode", "\"auto\""},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(document.lines.at(document.key_index.at(e.key)), std::string(e.key) + " = " + e.line);
    }
}

// The tuning the file held before this store decides, not what the store has written by then.
TEST(StoreLauncherSettings, LeavingNativeClearsItsTuningAndChoosingItWritesIt) {
    SettingsDocument document;
    LauncherSettings settings = every_field_chosen();
    settings.graphics.profile = GraphicsProfile::Native;
    settings.graphics.internalResolution = kScale1x;
    store_launcher_settings(document, settings);
    EXPECT_TRUE(has_native_readback_tuning(document));
    EXPECT_EQ(document.get_string("readback_resolve", ""), "none");

    settings.graphics.profile = GraphicsProfile::Custom;
    settings.graphics.readbackResolve = kReadbackSome;
    store_launcher_settings(document, settings);
    EXPECT_FALSE(has_native_readback_tuning(document));
    EXPECT_EQ(document.get_string("readback_resolve", ""), "some");
    EXPECT_EQ(document.get_int("d3d12_resolve_readback_max_bytes", -1), 0);
    EXPECT_EQ(document.get_bool("readback_resolve_average_color", false), true);
}

TEST(LauncherSettingsFrom, EveryPartAsTheFileSetsIt) {
    const SettingsDocument document = loaded(
        "monitor = 3\nresolution = \"1280x720\"\nvideo_mode_refresh_rate = 75\nfullscreen = false\n"
        "user_language = 5\nd3d12_adapter = 2\nmnk_mode = false\nkeyboard_preset = 2\nkeybind_a = \"K\"\n"
        "round29_xuid_shim = false\nd3d12_debug = true\nlog_level = \"trace\"\n");
    LauncherSettings expected;
    expected.display = {3, 1280, 720, 75, 1, 3, 2};
    expected.keyboard.enabled = false;
    expected.keyboard.layoutPreset = kLayoutTarnwell;
    for (int row = 0; row < kKeyBindingCount; ++row) {
        expected.keyboard.bindings[row] = layout_text(key_binding_rows()[row], kLayoutTarnwell);
    }
    expected.keyboard.bindings[4] = "K";
    expected.advanced = {false, true, 0};
    expected.graphics = graphics_controls_from_settings(document);
    EXPECT_EQ(launcher_settings_from(document), expected);
}

TEST(LauncherSettingsFrom, MissingAndOddValuesTakeTheirDefaults) {
    LauncherSettings empty;
    empty.display = {1, 0, 0, 0, 0, 0, -1};
    empty.keyboard.enabled = true;
    empty.keyboard.layoutPreset = kLayoutClassic;
    for (int row = 0; row < kKeyBindingCount; ++row) empty.keyboard.bindings[row] = key_binding_rows()[row].classic;
    empty.advanced = {true, false, 1};
    empty.graphics = graphics_controls_from_settings(SettingsDocument{});
    EXPECT_EQ(launcher_settings_from(SettingsDocument{}), empty);

    // A preset outside the list shows Classic and its bindings; an unreadable
    // mode text names no mode.
    LauncherSettings odd = empty;
    odd.display.monitor = 0;
    odd.display.userLanguage = 0;
    const SettingsDocument document =
        loaded("monitor = 0\nresolution = \"1920 x 1080\"\nuser_language = 2\nkeyboard_preset = 7\n");
    EXPECT_EQ(launcher_settings_from(document), odd);
}

TEST(StoredDisplayChoiceOfAFile, OnlyAMonitorTheFileNames) {
    const StoredDisplayChoice none = stored_display_choice(SettingsDocument{});
    EXPECT_EQ(none.monitor, 0);
    EXPECT_EQ(none.resolution, "");
    EXPECT_EQ(none.refresh, 0);

    const StoredDisplayChoice named =
        stored_display_choice(loaded("monitor = 2\nresolution = \"2560 x 1080\"\nvideo_mode_refresh_rate = 1\n"));
    EXPECT_EQ(named.monitor, 2);
    EXPECT_EQ(named.resolution, "2560 x 1080");
    EXPECT_EQ(named.refresh, 1);
}
