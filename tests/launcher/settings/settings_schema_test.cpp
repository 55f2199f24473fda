#include "launcher/settings/settings_schema.h"

#include "common/installer_settings_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

size_t written_key_count() {
    size_t count = 0;
    for (const SettingKey& entry : settings_schema()) count += entry.written ? 1 : 0;
    return count;
}

SettingsDocument loaded(const std::string& text) {
    SettingsDocument document;
    document.load_text(text);
    return document;
}

// Every key the reset writes, in its order, with its built-in value.
const char* const builtin_text =
    "monitor = 1\r\n"
    "resolution = \"1920x1080\"\r\n"
    "video_mode_width = 1920\r\n"
    "video_mode_height = 1080\r\n"
    "window_width = 1920\r\n"
    "window_height = 1080\r\n"
    "video_mode_refresh_rate = 60\r\n"
    "fullscreen = true\r\n"
    "vsync = true\r\n"
    "true_vsync = false\r\n"
    "guest_vblank_unlocked = false\r\n"
    "user_language = 1\r\n"
    "mnk_mode = true\r\n"
    "keyboard_preset = 0\r\n"
    "keybind_lstick_up = \"Up\"\r\n"
    "keybind_lstick_down = \"Down\"\r\n"
    "keybind_lstick_left = \"Left\"\r\n"
    "keybind_lstick_right = \"Right\"\r\n"
    "keybind_a = \"S,Space,Return\"\r\n"
    "keybind_b = \"D,Escape\"\r\n"
    "keybind_x = \"A\"\r\n"
    "keybind_y = \"W\"\r\n"
    "keybind_start = \"Return,Space,X\"\r\n"
    "keybind_right_trigger = \"E\"\r\n"
    "keybind_left_trigger = \"Q\"\r\n"
    "keybind_left_shoulder = \"1,C\"\r\n"
    "keybind_right_shoulder = \"3,Z\"\r\n"
    "keybind_back = \"Escape,Backspace,Tab\"\r\n"
    "keybind_dpad_up = \"Up,Shift+Up\"\r\n"
    "keybind_dpad_down = \"Down,Shift+Down\"\r\n"
    "keybind_dpad_left = \"Left,Shift+Left\"\r\n"
    "keybind_dpad_right = \"Right,Shift+Right\"\r\n"
    "round29_xuid_shim = true\r\n"
    "d3d12_debug = false\r\n"
    "log_level = \"info\"\r\n"
    "log_max_files = 5\r\n"
    "d3d12_adapter = -1\r\n"
    "draw_resolution_scale_x = 1\r\n"
    "draw_resolution_scale_y = 1\r\n"
    "draw_resolution_scale_threshold = 640\r\n"
    "native_2x_msaa = false\r\n"
    "swap_post_effect = \"none\"\r\n"
    "anisotropic_override = 16\r\n"
    "readback_resolve = \"some\"\r\n"
    "readback_resolve_half_pixel_offset = false\r\n"
    "readback_resolve_average_color = true\r\n"
    "d3d12_readback_sync_budget_us = 0\r\n"
    "vulkan_readback_sync_budget_us = 0\r\n"
    "readback_some_sync_addrs = \"\"\r\n"
    "readback_some_sync_below = 3145728\r\n"
    "readback_some_sporadic_sync = true\r\n"
    "guest_present_interval_cap = 1\r\n"
    "present_effect = \"fsr\"\r\n"
    "present_fsr_quality_mode = \"quality\"\r\n"
    "present_fsr_sharpness_reduction = 0.0\r\n"
    "d3d12_resolve_readback_max_bytes = 0\r\n"
    "d3d12_none_readback_max_syncs_per_frame = 2\r\n"
    "d3d12_none_readback_adaptive_us = 6000\r\n"
    "d3d12_none_readback_delay_min_bytes = 524288\r\n"
    "d3d12_none_readback_delayed_addrs = \"12948000\"\r\n";

std::string installer_text() {
    std::string text;
    for (std::string_view line : installer_settings_lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

TEST(SettingsSchema, BuiltinDefaultsIntoAnEmptyDocumentGiveExactlyTheBuiltinKeys) {
    SettingsDocument document;
    write_builtin_defaults(document);
    EXPECT_EQ(document.to_text(), builtin_text);
    EXPECT_EQ(document.key_index.size(), written_key_count());
    EXPECT_EQ(document.key_index.count("update_api_host"), 0u) << "a read-only key is never written";
}

TEST(SettingsSchema, BuiltinDefaultsKeepForeignLinesAndRewriteOwnKeysInPlace) {
    SettingsDocument document = loaded(
        "# my tweaks\r\n"
        "Anisotropic_Override = 4  # sharper\r\n"
        "\r\n"
        "game_secret = \"x\"\r\n"
        "[tail]\r\n");
    write_builtin_defaults(document);
    ASSERT_EQ(document.lines.size(), 5u + written_key_count() - 1);
    EXPECT_EQ(document.lines[0], "# my tweaks");
    EXPECT_EQ(document.lines[1], "anisotropic_override = 16");
    EXPECT_EQ(document.lines[2], "");
    EXPECT_EQ(document.lines[3], "game_secret = \"x\"");
    EXPECT_EQ(document.lines[4], "monitor = 1") << "the missing keys come above the table";
    EXPECT_EQ(document.lines.back(), "[tail]");
    EXPECT_EQ(document.get_string("present_effect", ""), "fsr");
}

TEST(SettingsSchema, MissingKeysReadTheirOwnDefaultsNotTheBuiltinOnes) {
    const SettingsDocument empty;
    EXPECT_EQ(read_int(empty, "anisotropic_override"), -1);
    EXPECT_EQ(read_string(empty, "present_effect"), "bilinear");
    EXPECT_EQ(read_string(empty, "present_fsr_quality_mode"), "auto");
    EXPECT_EQ(read_int(empty, "video_mode_refresh_rate"), 0);
    EXPECT_EQ(read_string(empty, "resolution"), "");
    EXPECT_EQ(read_int(empty, "d3d12_adapter"), -1);
    EXPECT_TRUE(read_bool(empty, "fullscreen"));
    EXPECT_EQ(read_string(empty, "d3d12_none_readback_delayed_addrs"), "12948000");
    EXPECT_EQ(read_string(empty, "update_api_host"), "api.github.com");
    EXPECT_EQ(read_string(loaded("update_api_host = \"localhost\"\n"), "update_api_host"), "localhost");

    const SettingsDocument stored = loaded("anisotropic_override = 8\npresent_effect = \"cas\"\nfullscreen = 0\n");
    EXPECT_EQ(read_int(stored, "anisotropic_override"), 8);
    EXPECT_EQ(read_string(stored, "present_effect"), "cas");
    EXPECT_FALSE(read_bool(stored, "fullscreen"));
}

TEST(SettingsSchema, ReadingAKeyTheSchemaDoesNotReadThatWayIsRefused) {
    const SettingsDocument empty;
    EXPECT_THROW(read_int(empty, "video_mode_width"), std::invalid_argument);  // written only
    EXPECT_THROW(read_bool(empty, "monitor"), std::invalid_argument);          // an integer
    EXPECT_THROW(read_string(empty, "keybind_a"), std::invalid_argument);      // depends on the preset
    EXPECT_THROW(read_int(empty, "no_such_key"), std::invalid_argument);
}

TEST(SettingsSchema, BindingDefaultsFollowTheLayoutPreset) {
    const auto rows = key_binding_rows();
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows.front().key, "keybind_lstick_up");
    EXPECT_EQ(rows.back().key, "keybind_dpad_right");
    const KeyBindingRow& x = rows[6];
    EXPECT_EQ(layout_text(x, 0), "A");
    EXPECT_EQ(layout_text(x, 1), "J");
    EXPECT_EQ(layout_text(x, 2), "L");
    EXPECT_EQ(layout_text(x, 3), "A");
    EXPECT_EQ(layout_text(x, -1), "A");

    // A stored empty binding wins over the layout's text.
    const SettingsDocument document = loaded("keyboard_preset = 2\nkeybind_a = \"\"\n");
    EXPECT_EQ(document.get_string(rows[4].key, layout_text(rows[4], read_int(document, "keyboard_preset"))), "");
    EXPECT_EQ(document.get_string(rows[5].key, layout_text(rows[5], read_int(document, "keyboard_preset"))),
              "Quote,Backspace");
}

// The six lines of the Native tuning, in the order a save writes them.
const std::pair<std::string, std::string> native_lines[] = {
    {"readback_resolve", "\"none\""},
    {"d3d12_resolve_readback_max_bytes", "1048576"},
    {"d3d12_none_readback_max_syncs_per_frame", "2"},
    {"d3d12_none_readback_adaptive_us", "6000"},
    {"d3d12_none_readback_delay_min_bytes", "524288"},
    {"d3d12_none_readback_delayed_addrs", "\"12948000\""},
};

// The Native tuning with `key` at `value`, or without its line when there is no value.
std::string native_tuning_with(const std::string& key, const std::optional<std::string>& value) {
    std::string text;
    for (const auto& [name, native] : native_lines) {
        if (name != key) text += name + " = " + native + "\n";
        else if (value) text += name + " = " + *value + "\n";
    }
    return text;
}

TEST(SettingsSchema, NativeReadbackTuning) {
    SettingsDocument builtin;
    write_builtin_defaults(builtin);
    struct Case {
        const char* name;
        std::string text;
        bool native;
    };
    const Case cases[] = {
        {"all six native values", native_tuning_with("", std::nullopt), true},
        {"bare none", native_tuning_with("readback_resolve", "none"), true},
        {"bare delayed addrs", native_tuning_with("d3d12_none_readback_delayed_addrs", "12948000"), true},
        // A missing key counts as Native only where its read default is the Native value.
        {"readback resolve missing", native_tuning_with("readback_resolve", std::nullopt), false},
        {"max bytes missing", native_tuning_with("d3d12_resolve_readback_max_bytes", std::nullopt), false},
        {"syncs per frame missing", native_tuning_with("d3d12_none_readback_max_syncs_per_frame", std::nullopt), true},
        {"adaptive missing", native_tuning_with("d3d12_none_readback_adaptive_us", std::nullopt), false},
        {"delay min bytes missing", native_tuning_with("d3d12_none_readback_delay_min_bytes", std::nullopt), false},
        {"delayed addrs missing", native_tuning_with("d3d12_none_readback_delayed_addrs", std::nullopt), false},
        {"readback some", native_tuning_with("readback_resolve", "\"some\""), false},
        {"readback NONE in capitals", native_tuning_with("readback_resolve", "\"NONE\""), false},
        {"max bytes 0", native_tuning_with("d3d12_resolve_readback_max_bytes", "0"), false},
        {"syncs per frame 3", native_tuning_with("d3d12_none_readback_max_syncs_per_frame", "3"), false},
        {"adaptive 5999", native_tuning_with("d3d12_none_readback_adaptive_us", "5999"), false},
        {"delay min bytes 0", native_tuning_with("d3d12_none_readback_delay_min_bytes", "0"), false},
        {"delayed addrs differ", native_tuning_with("d3d12_none_readback_delayed_addrs", "\"12948001\""), false},
        {"built-in defaults", builtin.to_text(), false},
        {"empty file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(has_native_readback_tuning(loaded(c.text)), c.native);
    }
}

TEST(InstallerSettingsText, HoldsTheBuiltinValuesExceptWindowedMode) {
    const SettingsDocument installed = loaded(installer_text());
    ASSERT_EQ(installed.lines.size(), 29u);
    EXPECT_EQ(installed.lines[11], "");

    SettingsDocument builtin;
    write_builtin_defaults(builtin);
    for (const auto& [key, line] : installed.key_index) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(builtin.key_index.count(key));
        if (key == "fullscreen") continue;
        EXPECT_EQ(installed.lines[line], builtin.lines[builtin.key_index.at(key)]);
    }
    EXPECT_FALSE(read_bool(installed, "fullscreen"));
}

TEST(InstallerSettingsText, ReadsAsTheQualityDefaultsItsCommentPromises) {
    const SettingsDocument installed = loaded(installer_text());
    EXPECT_EQ(read_int(installed, "draw_resolution_scale_x"), 1);  // 1x
    EXPECT_EQ(installed.get_int("draw_resolution_scale_y", 0), 1);
    EXPECT_EQ(read_string(installed, "present_effect"), "fsr");  // + FSR
    EXPECT_EQ(read_string(installed, "present_fsr_quality_mode"), "quality");
    EXPECT_EQ(installed.get_int("guest_present_interval_cap", 0), 1);  // no 30 FPS lock
    EXPECT_EQ(read_string(installed, "readback_resolve"), "some");
    EXPECT_TRUE(installed.get_bool("readback_resolve_average_color", false));
    EXPECT_EQ(read_int(installed, "anisotropic_override"), 16);
    EXPECT_EQ(read_string(installed, "swap_post_effect"), "none");
    EXPECT_EQ(installed.get_string("present_fsr_sharpness_reduction", ""), "0.0");
    EXPECT_FALSE(has_native_readback_tuning(installed));
}

}  // namespace
