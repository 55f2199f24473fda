#include "installer/log/system_tools.h"

#include "common/win_handles.h"

#include <windows.h>

#include <vector>

std::string ToolOnPath(const std::string& program) {
    const DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
    if (size == 0) return program;
    std::vector<char> path(size);
    if (GetEnvironmentVariableA("PATH", path.data(), size) >= size) return program;
    char found[MAX_PATH] = {};
    const DWORD length = SearchPathA(path.data(), program.c_str(), nullptr, MAX_PATH, found, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(found, length) : program;
}

void RemoveFolderTree(const std::string& folder) {
    WIN32_FIND_DATAA found{};
    UniqueFindHandle search(FindFirstFileA((folder + "\\*").c_str(), &found));
    if (search) {
        do {
            const std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            const std::string child = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) {
                SetFileAttributesA(child.c_str(), found.dwFileAttributes & ~FILE_ATTRIBUTE_READONLY);
            }
            const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (isFolder && !(found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
                RemoveFolderTree(child);
            } else if (isFolder) {
                RemoveDirectoryA(child.c_str());
            } else {
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(search.get(), &found));
    }
    search.reset();
    RemoveDirectoryA(folder.c_str());
}
