#include "common/program_folder.h"

#include "common/path_text.h"

#include <windows.h>

std::string ProgramPath() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return std::string(path, length < MAX_PATH ? length : 0);
}

std::string ProgramFolder() { return FolderOfPath(ProgramPath()); }
