#pragma once
// Starting the game from PLAY.
//
// The game runtime reads velmora2010.toml itself and also a set of TARN_
// environment variables, which the launcher sets in its own environment just
// before it starts the game so that the game inherits them. game_environment
// builds that list, in the order it is set, from the graphics controls as they
// stand after the optimizer, the saved document and the chosen adapter.
// launch_game is the PLAY action of the window (Windows only).

#include "launcher/graphics/graphics_controls.h"
#include "launcher/settings/settings_document.h"

#include <cstdint>
#include <string>
#include <vector>

struct EnvironmentVariable {
    std::string name;
    std::string value;  // an empty value is set, not removed

    bool operator==(const EnvironmentVariable&) const = default;
};

// adapter_index: the DXGI index of the chosen adapter, -1 for the automatic
// entry or no valid selection. The sharpness variable is present only for an
// FSR scaler.
std::vector<EnvironmentVariable> game_environment(const GraphicsControls& graphics, const SettingsDocument& document,
                                                  int32_t adapter_index);

// Saves, sets the variables and starts "Korvel Velmora 2010.exe" from the game
// folder; on success the launcher's message loop ends.
void launch_game();
