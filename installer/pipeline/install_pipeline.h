#pragma once

#include <windows.h>

#include <string>

inline constexpr UINT WM_INSTALL_FINISHED = WM_USER + 103;

// One whole installation; the outcome reaches the log, the final step and, when
// installerWindow is set, a posted WM_INSTALL_FINISHED.
void RunInstall(std::string isoPath, std::string destDir);
