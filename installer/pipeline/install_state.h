#pragma once

#include <windows.h>

#include <string>

// Results of the current run's toolchain stages, written by RunInstall and read
// later in the same run by the build and the finishing steps.
extern std::string vsPath;
extern std::string llvmBin;
extern std::string sdkRoot;

// Destination of the last successful run; the window reads it only after
// WM_INSTALL_FINISHED has arrived.
extern std::string installedFolder;

// Receiver of WM_INSTALL_FINISHED; null in a headless run. Set before a worker starts.
extern HWND installerWindow;
