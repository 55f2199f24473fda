#include "launcher/ui/key_bindings.h"

const std::array<const char*, kKeyBindingCount> key_binding_labels = {
    "Move Up (LS Up):",       "Move Down (LS Down):",  "Move Left (LS Left):", "Move Right (LS Right):",
    "Pass / Confirm (A):",    "Shoot / Clear (B):",    "Cross / Slide (X):",   "Through Ball (Y):",
    "Start / Menu (Start):",  "Sprint / Turbo (RT):",  "Pace / Skill (LT):",   "Change / Chip (LB):",
    "Finesse Shot (RB):",     "Back / Cancel (Back):", "Tactics Up (D-Pad):",  "Tactics Down (D-Pad):",
    "Tactics Left (D-Pad):",  "Tactics Right (D-Pad):",
};
