#include "common/code_page_notice.h"
#include "installer/core/install_error.h"
#include "installer/core/install_options.h"
#include "installer/frontend/command_line.h"
#include "installer/frontend/installer_entry.h"
#include "installer/frontend/installer_window_win32.h"
#include "installer/frontend/installer_window.h"
#include "installer/log/install_log.h"
#include "installer/pipeline/install_pipeline.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    // Before any DLL that is not one of Windows' Known DLLs loads (those are
    // delay-loaded): the installer is started from Downloads, where a page may
    // leave a DLL of such a name, and Windows would take it from the
    // program's own folder, also in the elevated restart.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    installOptions.installerDir = InstallerDirectory();
    SetLogFolder(installOptions.installerDir);

    // Split once: every step below reads the same arguments.
    const auto arguments = ProcessArguments();
    const std::vector<std::string> given = arguments.value_or(std::vector<std::string>{});
    if (HasArgument(given, "--offline")) installOptions.offlineRequested = true;
    DetectOfflinePackage();

    if (HasArgument(given, "--help") || HasArgument(given, "-h")) return 0;

    std::string isoPath;
    std::string destination;
    const bool headless = ParseCommandLine(arguments, isoPath, destination);
    if (GetACP() != kUtf8CodePage) {
        if (headless) {
            LogLine(std::string("ERROR: ") + kCodePageMessage);
            return static_cast<int>(InstallFailure::Unexpected);
        }
        MessageBoxA(nullptr, kCodePageMessage, kCodePageTitle, MB_OK | MB_ICONERROR);
        return static_cast<int>(InstallFailure::Unexpected);
    }
    if (headless) {
        // Headless: the exit code is the outcome the window would get.
        return HeadlessExitCode(RunInstall(isoPath, destination));
    }
    const WindowPrefill prefill = PrefillFromArguments(arguments, DefaultDestination());
    return InstallerWindow(instance, showCommand, prefill.isoPath, prefill.destination);
}
