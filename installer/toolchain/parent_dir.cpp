#include "installer/toolchain/parent_dir.h"

std::optional<std::string> ParentDirToCreate(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos || separator <= 2) return std::nullopt;
    return path.substr(0, separator);
}
