#pragma once
// The installer window: the ISO and folder choice, status line, progress bar,
// live log and the Start, Cancel and Copy Diagnostics buttons. Start runs the
// installation on one detached worker thread.

#include <windows.h>

#include <string>

inline constexpr const char* kInstallerWindowClass = "ZelvorOnlineInstallerWndClass";

inline constexpr int IDC_BROWSE_ISO = 2001;
inline constexpr int IDC_BROWSE_DEST = 2002;
inline constexpr int IDC_START = 2003;
inline constexpr int IDC_CANCEL = 2004;
inline constexpr int IDC_COPY_DIAGNOSTICS = 2005;
inline constexpr int IDC_ISO_PATH = 2006;
inline constexpr int IDC_DEST_PATH = 2007;

// Creates the window with the two boxes pre-filled and runs its message loop.
// Returns the quit message's wParam (0), or 1 when the window cannot be created.
int InstallerWindow(HINSTANCE instance, int showCommand, const std::string& isoText, const std::string& destText);

// Runs RunInstall with the two texts on a new detached thread.
void WorkerThread(std::string isoText, std::string folder);
