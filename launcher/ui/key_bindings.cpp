#include "launcher/ui/key_bindings.h"

const std::array<KeyBindingRow, kKeyBindingCount> key_binding_rows = {{
    {"keybind_lstick_up", "Move Up (LS Up):", {"Up", "W", "W"}},
    {"keybind_lstick_down", "Move Down (LS Down):", {"Down", "S", "S"}},
    {"keybind_lstick_left", "Move Left (LS Left):", {"Left", "A", "A"}},
    {"keybind_lstick_right", "Move Right (LS Right):", {"Right", "D", "D"}},
    {"keybind_a", "Pass / Confirm (A):", {"S,Space,Return", "Space,K,Return", "Semicolon,Space"}},
    {"keybind_b", "Shoot / Clear (B):", {"D,Escape", "L,Escape", "Quote,Backspace"}},
    {"keybind_x", "Cross / Slide (X):", {"A", "J", "L"}},
    {"keybind_y", "Through Ball (Y):", {"W", "I", "P"}},
    {"keybind_start", "Start / Menu (Start):", {"Return,Space,X", "Return,Space,P", "X,Return"}},
    {"keybind_right_trigger", "Sprint / Turbo (RT):", {"E", "O", "E,O"}},
    {"keybind_left_trigger", "Pace / Skill (LT):", {"Q", "U", "Q,I"}},
    {"keybind_left_shoulder", "Change / Chip (LB):", {"1,C", "1", "1"}},
    {"keybind_right_shoulder", "Finesse Shot (RB):", {"3,Z", "3", "3"}},
    {"keybind_back", "Back / Cancel (Back):", {"Escape,Backspace,Tab", "Escape,Backspace,Tab", "Z,Tab"}},
    {"keybind_dpad_up", "Tactics Up (D-Pad):", {"Up,Shift+Up", "Shift+W", "Shift+Up"}},
    {"keybind_dpad_down", "Tactics Down (D-Pad):", {"Down,Shift+Down", "Shift+S", "Shift+Down"}},
    {"keybind_dpad_left", "Tactics Left (D-Pad):", {"Left,Shift+Left", "Shift+A", "Shift+Left"}},
    {"keybind_dpad_right", "Tactics Right (D-Pad):", {"Right,Shift+Right", "Shift+D", "Shift+Right"}},
}};

int default_binding_layout(int keyboard_preset) {
    return keyboard_preset == kLayoutWasd || keyboard_preset == kLayoutTarnwell ? keyboard_preset : kLayoutClassic;
}
