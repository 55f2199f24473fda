#include "installer/frontend/elevation.h"

#include "common/win_handles.h"
#include "installer/frontend/install_options.h"
#include "installer/frontend/installer_window_texts.h"
#include "installer/pipeline/package_paths.h"

#include <shellapi.h>
#include <shlobj.h>

bool CanWriteFolder(const std::string& folder) {
    if (!EnsureDirectory(folder)) return false;
    const std::string probe = folder + "\\.write_test_tmp";
    UniqueFileHandle file(CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                      nullptr));
    if (!file) return false;
    file.reset();
    DeleteFileA(probe.c_str());
    return true;
}

void RelaunchElevated(HWND window, const std::string& isoText, const std::string& folder) {
    char ownPath[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, ownPath, MAX_PATH);
    const std::string parameters = RelaunchParameters(isoText, folder, installOptions);

    SHELLEXECUTEINFOA execute{};
    execute.cbSize = sizeof execute;
    execute.hwnd = window;
    execute.lpVerb = "runas";
    execute.lpFile = ownPath;
    execute.lpParameters = parameters.c_str();
    execute.nShow = SW_SHOWNORMAL;
    // A cut module path would start some other program with administrator rights.
    if (length > 0 && length < MAX_PATH && ShellExecuteExA(&execute)) {
        PostQuitMessage(0);
        return;
    }
    MessageBoxA(window, "Elevation was declined or failed. Please choose an accessible folder.",
                "Elevation Cancelled", MB_OK | MB_ICONWARNING);
}
