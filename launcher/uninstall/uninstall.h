#pragma once
// Settings.exe --uninstall [--quiet]: takes the installation it belongs to away.

#include <windows.h>

#include <string>

// The whole removal; the process's exit code.
int run_uninstall(HINSTANCE instance, const std::string& command_line);

// The copy in the temporary folder: waits for the uninstaller to end, then
// removes Settings.exe and the emptied folder.
int run_leftover_removal(const std::string& command_line);
