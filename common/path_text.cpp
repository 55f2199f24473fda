#include "common/path_text.h"

#include <cctype>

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

namespace {

// Lower-case ASCII, "\\" for "/", one separator where there were several, none at the end.
std::string ComparablePath(const std::string& path) {
    std::string result;
    result.reserve(path.size());
    for (const char c : path) {
        const bool separator = c == '\\' || c == '/';
        if (separator && !result.empty() && result.back() == '\\') continue;
        result += separator ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    while (!result.empty() && result.back() == '\\') result.pop_back();
    return result;
}

}  // namespace

bool IsSameOrInsideFolder(const std::string& path, const std::string& folder) {
    const std::string inner = ComparablePath(path);
    const std::string outer = ComparablePath(folder);
    if (outer.empty() || inner.compare(0, outer.size(), outer) != 0) return false;
    return inner.size() == outer.size() || inner[outer.size()] == '\\';
}
