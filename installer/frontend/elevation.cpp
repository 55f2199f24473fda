#include "installer/frontend/elevation.h"

#include "common/process_token.h"
#include "common/program_folder.h"
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/core/install_options.h"
#include "installer/frontend/installer_window.h"

#include <shellapi.h>
#include <shlobj.h>

#include <initializer_list>

namespace {

// Every path the restart hands on, as the elevated session reaches it; false
// (the player told) when one of them cannot be reached there.
bool ReachableFromElevatedSession(HWND window, std::initializer_list<std::string*> paths) {
    for (std::string* path : paths) {
        if (path->empty()) continue;
        const SessionPath reached = PathForElevatedSession(*path);
        if (reached.error != 0) {
            MessageBoxA(window, UnreachableNetworkPathText(*path, Win32ErrorText(reached.error)).c_str(),
                        "Elevation Not Possible", MB_OK | MB_ICONWARNING);
            return false;
        }
        *path = reached.path;
    }
    return true;
}

}  // namespace

void RelaunchElevated(HWND window, const std::string& isoText, const std::string& folder) {
    std::string ownPath = ProgramPath();
    std::string iso = isoText;
    std::string destination = folder;
    InstallOptions options = installOptions;
    if (!ReachableFromElevatedSession(window, {&ownPath, &iso, &destination, &options.sdkArchivePath,
                                               &options.llvmInstallerPath})) {
        return;
    }
    // The elevated instance may run as an administrator's account: it is told
    // whose install this is, for the grant and the per-user files.
    const std::string parameters = RelaunchParameters(iso, destination, options, OwnUserSid());

    SHELLEXECUTEINFOA execute{};
    execute.cbSize = sizeof execute;
    execute.hwnd = window;
    execute.lpVerb = "runas";
    execute.lpFile = ownPath.c_str();
    execute.lpParameters = parameters.c_str();
    execute.nShow = SW_SHOWNORMAL;
    // A cut module path would start some other program with administrator rights.
    if (!ownPath.empty() && ShellExecuteExA(&execute)) {
        PostQuitMessage(0);
        return;
    }
    MessageBoxA(window, "Elevation was declined or failed. Please choose an accessible folder.", "Elevation Cancelled",
                MB_OK | MB_ICONWARNING);
}
