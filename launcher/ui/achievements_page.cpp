#include "launcher/ui/achievements_page.h"

#include "launcher/services/achievements.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_state.h"

#include "common/file_system.h"

#include <shlobj.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// The whole file, or nothing when it is missing or unreadable.
std::string achievements_file_text() {
    const std::optional<std::string> documents = ShellFolderPath(CSIDL_PERSONAL);
    if (!documents) return {};
    std::ifstream file(*documents + "\\Korvel Velmora 2010\\achievements\\7C3D91A2.toml", std::ios::binary);
    if (!file) return {};
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

void refresh_achievements() {
    if (!launcher_state.controls.achievements_header || !launcher_state.controls.achievements_list) return;
    const AchievementsView view = achievements_view(unlocked_achievement_ids(achievements_file_text()));
    SendMessageA(launcher_state.controls.achievements_list, LB_RESETCONTENT, 0, 0);
    for (const std::string& line : view.lines) {
        SendMessageA(launcher_state.controls.achievements_list, LB_ADDSTRING, 0,
                     reinterpret_cast<LPARAM>(line.c_str()));
    }
    SetWindowTextA(launcher_state.controls.achievements_header, view.header.c_str());
}
