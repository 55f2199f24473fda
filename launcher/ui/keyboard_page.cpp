#include "launcher/ui/keyboard_page.h"

#include "launcher/ui/key_bindings.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_state.h"

#include <string>

namespace {

// Writes the fields without the change notices counting as typing.
template <typename TextOfRow>
void fill_key_fields(TextOfRow text_of_row) {
    launcher_state.key_edit_guard = true;
    for (int row = 0; row < kKeyBindingCount; ++row) {
        if (launcher_state.controls.key_fields[row])
            SetWindowTextA(launcher_state.controls.key_fields[row], std::string(text_of_row(row)).c_str());
    }
    launcher_state.key_edit_guard = false;
}

}  // namespace

KeyBindingTexts key_field_texts() {
    KeyBindingTexts texts;
    for (int row = 0; row < kKeyBindingCount; ++row) {
        char text[256] = {};
        if (launcher_state.controls.key_fields[row])
            GetWindowTextA(launcher_state.controls.key_fields[row], text, sizeof text);
        texts[row] = text;
    }
    return texts;
}

void apply_key_preset(int layout) {
    if (launcher_state.fields_layout == kLayoutCustom) launcher_state.kept_custom_keys = key_field_texts();
    fill_key_fields([layout](int row) { return layout_text(key_binding_rows()[row], layout); });
    launcher_state.fields_layout = layout;
}

void show_key_bindings(const KeyBindingTexts& texts, int layout) {
    fill_key_fields([&texts](int row) { return std::string_view(texts[row]); });
    launcher_state.fields_layout = layout;
}

void set_layout_preset(int layout) { select_list_item(kIdLayoutPreset, layout); }

void enable_key_binding_controls(bool enabled) {
    for (HWND field : launcher_state.controls.key_fields) EnableWindow(field, enabled);
    for (int id : {kIdLayoutPreset, kIdResetClassicKeys, kIdClearAllKeys}) EnableWindow(control(id), enabled);
}

void on_layout_preset_changed() {
    const int layout = list_selection(kIdLayoutPreset);
    if (layout >= kLayoutClassic && layout <= kLayoutTarnwell) {
        apply_key_preset(layout);
    } else if (layout == kLayoutCustom && launcher_state.fields_layout != kLayoutCustom &&
               launcher_state.kept_custom_keys) {
        show_key_bindings(*launcher_state.kept_custom_keys, kLayoutCustom);
    }
}

void on_reset_classic_keys() {
    set_layout_preset(kLayoutClassic);
    apply_key_preset(kLayoutClassic);
}

void on_clear_all_keys() {
    fill_key_fields([](int) { return std::string_view(); });
    launcher_state.fields_layout = kLayoutCustom;
    set_layout_preset(kLayoutCustom);
}

void on_key_field_changed() {
    if (launcher_state.key_edit_guard) return;
    launcher_state.fields_layout = kLayoutCustom;
    set_layout_preset(kLayoutCustom);
}
