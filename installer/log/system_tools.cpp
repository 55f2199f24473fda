#include "installer/log/system_tools.h"

#include <windows.h>

std::string SystemToolPath(const std::string& program) {
    char folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
    // Never a bare name: without the folder nothing is found, rather than the wrong program.
    const std::string system = length > 0 && length < MAX_PATH ? std::string(folder, length) : "C:\\Windows\\System32";
    return system + "\\" + program;
}

std::string PowerShellPath() { return SystemToolPath("WindowsPowerShell\\v1.0\\powershell.exe"); }
