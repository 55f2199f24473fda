#pragma once
// The system's own tools, started by full path: a program named bare is looked
// for in the installer's folder and the current folder before System32, so a
// file dropped beside a downloaded installer would run with its rights. They
// are started without cmd too: cmd would expand %NAME% and read ^ & ! inside
// the paths handed to it.

#include <string>

// `program` ("robocopy.exe", or "WindowsPowerShell\\v1.0\\powershell.exe")
// under the system folder (GetSystemDirectory).
std::string SystemToolPath(const std::string& program);

std::string PowerShellPath();
