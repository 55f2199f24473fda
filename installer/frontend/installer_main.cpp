#include "installer/frontend/command_line.h"
#include "installer/frontend/install_options.h"
#include "installer/frontend/installer_entry.h"
#include "installer/log/install_log.h"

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
    ParseCommandLine(isoPath, destination);
    // The headless run and the installer window are not part of this build yet:
    // every command line ends here without installing anything.
    return 0;
}
