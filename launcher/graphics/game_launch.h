#pragma once
// Starting the game from PLAY.
//
// The game runtime reads velmora2010.toml itself and also a set of TARN_
// environment variables. game_environment builds that list from the graphics
// controls as they stand after the optimizer, the saved document and the
// chosen adapter. The game gets an environment block of its own: the
// launcher's environment without any TARN_ name (one the launcher inherited
// must not reach the game) and then this start's rows; the launcher's own
// environment is never changed, so nothing of an earlier attempt is left.
// start_game (Windows only) builds that block and starts the game; the PLAY
// action around it is the window's (launcher/ui/play_action.h).

#include "launcher/graphics/graphics_controls.h"
#include "launcher/settings/settings_document.h"

#include <cstdint>
#include <string>
#include <string_view>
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

// The block CreateProcess takes: every "NAME=value" entry of `inherited`
// whose name does not begin with TARN_ in any case, then `own`, sorted by
// name without regard to case (as the system keeps its blocks), each ended
// by a NUL and the whole by one more.
std::wstring environment_block(const std::vector<std::wstring>& inherited, const std::vector<std::wstring>& own);

inline constexpr const char* kGameExecutable = "Korvel Velmora 2010.exe";

struct GameStart {
    enum class Outcome { started, missing, failed };
    Outcome outcome = Outcome::started;
    unsigned long error = 0;  // the system's code when failed
};

// The box of a start that failed: the system's code and sentence, and for
// ERROR_ELEVATION_REQUIRED (740) that the game is set to run as administrator.
std::string game_start_failure_text(unsigned long error, std::string_view system_text);

// Said once by PLAY when the chosen adapter is not connected today.
std::string absent_adapter_text(int32_t index);

// Starts kGameExecutable from `game_folder` with the launcher's environment
// and the variables (environment_block) without waiting for it; failed, with
// the code of the step that failed, when the block cannot be made.
GameStart start_game(const std::string& game_folder, const std::vector<EnvironmentVariable>& variables);
