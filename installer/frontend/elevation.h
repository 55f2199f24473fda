#pragma once
// Whether this process may write a folder, and the restart with
// administrator rights when it may not.

#include <windows.h>

#include <string>

// True when the process token reports elevation. The shipped program always
// asks the token; only the installer's test build can be told otherwise.
bool IsProcessElevated();

// A path as an elevated instance reaches it: a drive letter mapped to a
// network share belongs to this logon session only, so such a path becomes
// its UNC path. `error` is the system's code when that path could not be read.
struct SessionPath {
    std::string path;
    unsigned long error = 0;
};
SessionPath PathForElevatedSession(const std::string& path);

// Restarts the installer through "runas" with both boxes' texts and the options
// given on this command line, every path as the elevated session reaches it.
// On success this instance's message loop is told to end; on failure (a
// declined prompt too, or a network path that could not be read) the user is told.
void RelaunchElevated(HWND window, const std::string& isoText, const std::string& folder);
