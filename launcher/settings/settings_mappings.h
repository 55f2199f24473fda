#pragma once
// Stored settings values <-> positions in the launcher's lists.
//
// Positions count from 0 in the order the window fills each list; a position
// outside a list (such as CB_ERR for no selection) is "invalid". Each *_position
// function turns a stored value into the position to select; its partner turns
// the selected position back into the value to store. Where an invalid position
// must leave the keys unwritten the result is optional. Typical use:
//
//   select(anisotropic_list, anisotropic_position(read_int(document, "anisotropic_override")));
//   document.set_raw("anisotropic_override", std::to_string(anisotropic_value(selected)));

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// "Window Mode:": 0 borderless fullscreen (true), 1 windowed (false).
int window_mode_position(bool fullscreen);
bool window_mode_fullscreen(int position);

// "Vertical Sync:": 0 off / unlocked, 1 standard, 2 true VSync.
struct VsyncKeys {
    bool vsync;
    bool true_vsync;
    bool guest_vblank_unlocked;
};
int vsync_position(bool vsync, bool true_vsync);
std::optional<VsyncKeys> vsync_keys(int position);  // nothing: write none of the three

// "User Language:": English, German, French, Spanish, Italian = codes 1, 3, 4, 5, 6.
int language_position(int32_t code);
int32_t language_code(int position);

// "Layout Preset:": the keyboard_preset value itself, 0 to 3.
int keyboard_preset_position(int32_t preset);
int32_t keyboard_preset_value(int position);

// "Log Level:": trace, info, warn, error (case-sensitive).
int log_level_position(std::string_view level);
std::optional<std::string_view> log_level_value(int position);  // nothing: leave the key alone

// "GPU / Graphics Card:": position 0 is the automatic choice (-1); position
// k + 1 is the adapter whose DXGI index is adapter_indices[k].
int adapter_position(int32_t stored_index, std::span<const int> adapter_indices);
int32_t adapter_value(int position, std::span<const int> adapter_indices);

// "Internal Resolution:": scales 1x to 4x; the value is written to both
// draw_resolution_scale_x and draw_resolution_scale_y.
int resolution_scale_position(int32_t scale);
int32_t resolution_scale_value(int position);

// "Post-Processing:": none, fxaa, fxaa_extreme.
int post_effect_position(std::string_view effect);
std::string_view post_effect_value(int position);

// "Readback Resolve:": full, some, fast, none.
int readback_resolve_position(std::string_view mode);
std::string_view readback_resolve_value(int position);

// "Anisotropic Filter:": -1 (the game's choice), 2, 4, 8, 16.
int anisotropic_position(int32_t level);
int32_t anisotropic_value(int position);

// "Upscale Threshold:": 0, 160, 320, 640, 960, 1280 pixels; other stored
// values select the bucket they fall in.
int upscale_threshold_position(int32_t pixels);
int32_t upscale_threshold_value(int position);

// "Present / FSR:": bilinear, cas, fsr, fsr2, fsr3.
int present_effect_position(std::string_view effect);
std::string_view present_effect_value(int position);

// "FSR Quality:": auto, nativeaa, quality, balanced, performance, ultra_performance.
int fsr_quality_position(std::string_view mode);
std::string_view fsr_quality_value(int position);
