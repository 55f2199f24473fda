#include "installer/pipeline/package_paths.h"

#include "installer/frontend/install_options.h"

#include <windows.h>
#include <shlobj.h>

std::string PackagePath(const std::string& relative) {
    return installOptions.installerDir + "\\builder\\" + relative;
}

bool EnsureDirectory(const std::string& path) {
    if (path.empty()) return false;
    const int result = SHCreateDirectoryExA(nullptr, path.c_str(), nullptr);
    return result == ERROR_SUCCESS || result == ERROR_FILE_EXISTS || result == ERROR_ALREADY_EXISTS;
}

bool IsDirectory(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool PathExists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FirstExisting(const std::vector<std::string>& candidates) {
    for (const auto& candidate : candidates) {
        if (PathExists(candidate)) return candidate;
    }
    return {};
}
