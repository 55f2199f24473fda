#include "common/program_folder.h"

#include "common/path_text.h"

#include <windows.h>

std::string ProgramFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A path cut at MAX_PATH would name the wrong folder.
    return FolderOfPath(std::string(path, length < MAX_PATH ? length : 0));
}
