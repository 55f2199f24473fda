#include "launcher/ui/launcher_actions.h"

#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_state.h"
#include "launcher/ui/launcher_paths.h"

#include "common/file_system.h"
#include "common/win32_text.h"

#include <shellapi.h>
#include <shlobj.h>

#include <optional>
#include <string>

namespace {

// A folder that cannot be made is not reported by itself (it may exist
// already); one that cannot be opened is, with the system's reason.
void open_folder(const std::string& folder, const char* caption) {
    (void)CreateDirectoryA(folder.c_str(), nullptr);
    if (shell_open(folder, {})) return;
    const std::string text = "The folder " + folder + " could not be opened.\r\n\r\n" + Win32ErrorText(GetLastError());
    MessageBoxA(launcher_state.controls.window, text.c_str(), caption, MB_OK | MB_ICONERROR);
}

}  // namespace

void open_logs_folder() { open_folder(launcher_files.logs_folder, "Open Logs Folder"); }

void open_saves_folder() {
    // Without a documents folder there is no path to build, so the click ends without a message.
    const std::optional<std::string> documents = ShellFolderPath(CSIDL_PERSONAL);
    if (!documents) return;
    open_folder(*documents + "\\Korvel Velmora 2010", "Open Saves Folder");
}

void start_dlc_installer() {
    const std::string tool = launcher_files.game_folder + "\\InstallDLC.exe";
    if (!PathExists(tool)) {
        MessageBoxA(launcher_state.controls.window,
                    "InstallDLC.exe was not found next to Settings.exe.\r\n\r\n"
                    "That tool installs official DLC (kits, balls, adboards) and squad\r\n"
                    "save files copied from your own Xbox 360. Build it with\r\n"
                    "tools\\XContentInstaller\\Build.ps1 in the PC port repository.",
                    "Install DLC / Squads", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!shell_open(tool, launcher_files.game_folder)) {
        // The system's reason, read before the box makes other calls.
        const std::string text = "Could not start InstallDLC.exe.\r\n\r\n" + Win32ErrorText(GetLastError());
        MessageBoxA(launcher_state.controls.window, text.c_str(), "Install DLC / Squads", MB_OK | MB_ICONERROR);
    }
}

bool shell_open(const std::string& target, const std::string& folder) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    // The callers tell a failure in their own words: no box of the shell's as well.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.hwnd = launcher_state.controls.window;
    info.lpVerb = "open";
    info.lpFile = target.c_str();
    info.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    return ShellExecuteExA(&info) || GetLastError() == ERROR_CANCELLED;
}
