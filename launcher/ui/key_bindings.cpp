#include "launcher/ui/key_bindings.h"

const std::array<const char*, kKeyBindingCount> key_binding_labels = {
    "Mo&ve Up (LS Up):",      "Move &Down (LS Down):",   "Move Le&ft (LS Left):", "Move Ri&ght (LS Right):",
    "Pass / Co&nfirm (A):",   "Shoot / Clear (&B):",     "Cross / Slide (&X):",   "Through Ball (&Y):",
    "Start / &Menu (Start):", "Sprint / Tur&bo (RT):",   "Pace / Skill (L&T):",   "C&hange / Chip (LB):",
    "Fi&nesse Shot (RB):",    "Back / Ca&ncel (Back):",  "Tactics Up (&D-Pad):",  "Tactics Do&wn (D-Pad):",
    "Tactics Le&ft (D-Pad):", "Tactics Ri&ght (D-Pad):",
};
