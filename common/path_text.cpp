#include "common/path_text.h"

#include <vector>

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

std::string ComparablePathText(const std::string& path) {
    std::string text;
    text.reserve(path.size());
    for (char c : path) {
        if (c == '/') c = '\\';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        text.push_back(c);
    }
    if (text.rfind("\\\\?\\unc\\", 0) == 0) {
        text = "\\\\" + text.substr(8);
    } else if (text.rfind("\\\\?\\", 0) == 0) {
        text = text.substr(4);
    }
    // A share's server and name, or a drive, stay whatever ".." follows them.
    std::string lead;
    size_t fixed = 0;
    size_t at = 0;
    if (text.rfind("\\\\", 0) == 0) {
        lead = "\\\\";
        fixed = 2;
        at = 2;
    } else if (text.size() >= 2 && text[1] == ':') {
        fixed = 1;
    } else if (!text.empty() && text[0] == '\\') {
        lead = "\\";
    }
    std::vector<std::string> parts;
    while (at <= text.size()) {
        size_t end = text.find('\\', at);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(at, end - at);
        at = end + 1;
        if (part == "..") {
            if (parts.size() > fixed) parts.pop_back();
            continue;
        }
        // Windows drops them: "Documents. " is "Documents".
        while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
        if (!part.empty()) parts.push_back(part);
    }
    std::string result = lead;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) result += '\\';
        result += parts[i];
    }
    return result;
}

bool IsSameOrBelow(const std::string& path, const std::string& folder) {
    const std::string inner = ComparablePathText(path);
    const std::string outer = ComparablePathText(folder);
    if (outer.empty() || inner.compare(0, outer.size(), outer) != 0) return false;
    return inner.size() == outer.size() || inner[outer.size()] == '\\' || outer.back() == '\\';
}
