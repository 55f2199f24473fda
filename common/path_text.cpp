#include "common/path_text.h"

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    const size_t end = folder.find_last_not_of("\\/");
    return folder.substr(0, end == std::string::npos ? 0 : end + 1) + "\\" + name;
}

std::string FolderOfPath(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    if (cut == std::string::npos) return ".";
    return path.substr(0, cut);
}

std::optional<std::string> ParentDirToCreate(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos || separator <= 2) return std::nullopt;
    return path.substr(0, separator);
}
