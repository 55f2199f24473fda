#include "installer/frontend/command_line.h"
#include "installer/frontend/install_options.h"
#include "installer/frontend/installer_entry.h"
#include "installer/log/install_log.h"
#include "installer/pipeline/install_pipeline.h"

#include <windows.h>

namespace {
HINSTANCE installerInstance = nullptr;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    installerInstance = instance;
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
    // The installer window is not part of this build yet.
    return 0;
}
