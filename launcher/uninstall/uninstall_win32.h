#pragma once
// Settings.exe --uninstall [--quiet]: takes the installation it belongs to away.

#include <windows.h>

#include <string>

// The whole removal, or with "--elevated-part" the part of it that needs
// administrator rights; the process's exit code.
int run_uninstall(HINSTANCE instance, const std::string& command_line);

// The copy in the temporary folder: waits for the uninstaller to end, then
// deletes the Settings.exe it set aside beside the folder on another drive.
int run_leftover_removal(const std::string& command_line);
