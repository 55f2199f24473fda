#pragma once
// Whether this process may write a folder, and the restart with
// administrator rights when it may not.

#include <windows.h>

#include <string>

// True when the process token reports elevation. The shipped program always
// asks the token; only the installer's test build can be told otherwise.
bool IsProcessElevated();

// True when the folder exists or can be created and a file can be created in
// it. Creates the folder chain as a side effect, even when the answer is false.
bool CanWriteFolder(const std::string& folder);

// Restarts the installer through "runas" with both boxes' texts and the options
// given on this command line. On success this instance's message loop is told
// to end; on failure (a declined prompt too) the user is told.
void RelaunchElevated(HWND window, const std::string& isoText, const std::string& folder);
