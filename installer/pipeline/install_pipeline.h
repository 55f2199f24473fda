#pragma once

#include <windows.h>

#include <string>

// Receiver of WM_INSTALL_FINISHED; null in a headless run. Set before a worker starts.
extern HWND installerWindow;

// One whole installation; the outcome reaches the log, the final step and, when
// installerWindow is set, a posted WM_INSTALL_FINISHED. Returns the same
// outcome: 0, the InstallError's code, or InstallFailure::Unexpected for any
// other exception.
[[nodiscard]] int32_t RunInstall(const std::string& isoPath, const std::string& destDir);

// The exit code of a headless run with that outcome: 3010, as installers say
// it, for a successful run after which Windows must restart to finish
// installing Build Tools.
[[nodiscard]] int32_t HeadlessExitCode(int32_t outcome);
