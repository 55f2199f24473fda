#include "launcher/ui/keyboard_page.h"

#include "launcher/ui/key_bindings.h"
#include "launcher/ui/launcher_controls.h"

#include <array>
#include <optional>
#include <string>

bool key_edit_guard = false;

namespace {

// The layout whose bindings the fields hold. The fields are the only copy of
// a custom set: while a preset shows, the player's set waits here, so that
// stepping through the list with the arrow keys and back to Custom loses
// nothing.
int fields_layout = kLayoutCustom;
std::optional<std::array<std::string, kKeyBindingCount>> kept_custom_keys;

std::array<std::string, kKeyBindingCount> key_field_texts() {
    std::array<std::string, kKeyBindingCount> texts;
    for (int row = 0; row < kKeyBindingCount; ++row) {
        char text[256] = {};
        if (window_controls.key_fields[row]) GetWindowTextA(window_controls.key_fields[row], text, sizeof text);
        texts[row] = text;
    }
    return texts;
}

// Writes the fields without the change notices counting as typing.
template <typename TextOfRow>
void fill_key_fields(TextOfRow text_of_row) {
    key_edit_guard = true;
    for (int row = 0; row < kKeyBindingCount; ++row) {
        if (window_controls.key_fields[row]) SetWindowTextA(window_controls.key_fields[row], std::string(text_of_row(row)).c_str());
    }
    key_edit_guard = false;
}

}  // namespace

void apply_key_preset(int layout) {
    if (fields_layout == kLayoutCustom) kept_custom_keys = key_field_texts();
    fill_key_fields([layout](int row) { return layout_text(key_binding_rows()[row], layout); });
    fields_layout = layout;
}

void show_key_bindings(const std::array<std::string, kKeyBindingCount>& texts, int layout) {
    fill_key_fields([&texts](int row) { return std::string_view(texts[row]); });
    fields_layout = layout;
}

void set_layout_preset(int layout) { select_list_item(kIdLayoutPreset, layout); }

void enable_key_binding_controls(bool enabled) {
    for (HWND field : window_controls.key_fields) EnableWindow(field, enabled);
    for (int id : {kIdLayoutPreset, kIdResetClassicKeys, kIdClearAllKeys}) EnableWindow(control(id), enabled);
}

void on_layout_preset_changed() {
    const int layout = list_selection(kIdLayoutPreset);
    if (layout >= kLayoutClassic && layout <= kLayoutTarnwell) {
        apply_key_preset(layout);
    } else if (layout == kLayoutCustom && fields_layout != kLayoutCustom && kept_custom_keys) {
        show_key_bindings(*kept_custom_keys, kLayoutCustom);
    }
}

void on_reset_classic_keys() {
    set_layout_preset(kLayoutClassic);
    apply_key_preset(kLayoutClassic);
}

void on_clear_all_keys() {
    fill_key_fields([](int) { return std::string_view(); });
    fields_layout = kLayoutCustom;
    set_layout_preset(kLayoutCustom);
}

void on_key_field_changed() {
    if (key_edit_guard) return;
    fields_layout = kLayoutCustom;
    set_layout_preset(kLayoutCustom);
}
