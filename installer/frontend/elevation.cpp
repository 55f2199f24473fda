#include "installer/frontend/elevation.h"

#include "common/file_system.h"
#include "common/process_token.h"
#include "common/program_folder.h"
#include "common/win_handles.h"
#include "installer/core/install_options.h"
#include "installer/frontend/installer_window_texts.h"

#include <shellapi.h>
#include <shlobj.h>

bool CanWriteFolder(const std::string& folder) {
    if (!EnsureDirectory(folder)) return false;
    const std::string probe = folder + "\\.write_test_tmp";
    UniqueFileHandle file(CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
    if (!file) return false;
    file.reset();
    // The folder is writable either way; a probe left behind is overwritten next time.
    (void)DeleteFileA(probe.c_str());
    return true;
}

void RelaunchElevated(HWND window, const std::string& isoText, const std::string& folder) {
    const std::string ownPath = ProgramPath();
    // The elevated instance may run as an administrator's account: it is told
    // whose install this is, for the grant and the per-user files.
    const std::string parameters = RelaunchParameters(isoText, folder, installOptions, OwnUserSid());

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
    MessageBoxA(window, "Elevation was declined or failed. Please choose an accessible folder.",
                "Elevation Cancelled", MB_OK | MB_ICONWARNING);
}
