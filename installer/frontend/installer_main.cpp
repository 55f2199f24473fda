#include "installer/frontend/command_line.h"
#include "installer/frontend/install_options.h"
#include "installer/frontend/installer_entry.h"
#include "installer/frontend/installer_window.h"
#include "installer/frontend/installer_window_texts.h"
#include "installer/log/install_log.h"
#include "installer/pipeline/install_pipeline.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    installOptions.installerDir = InstallerDirectory();
    SetLogFolder(installOptions.installerDir);

    const auto arguments = ProcessArguments().value_or(std::vector<std::string>{});
    if (HasArgument(arguments, "--offline")) installOptions.offlineRequested = true;
    DetectOfflinePackage();

    if (HasArgument(arguments, "--help") || HasArgument(arguments, "-h")) return 0;

    std::string isoPath;
    std::string destination;
    if (ParseCommandLine(isoPath, destination)) {
        // Headless: the outcome is in the log only; the exit code is 0 whatever it was.
        RunInstall(isoPath, destination);
        return 0;
    }
    const WindowPrefill prefill = PrefillFromArguments(ProcessArguments(), DefaultDestination());
    return InstallerWindow(instance, showCommand, prefill.isoPath, prefill.destination);
}
