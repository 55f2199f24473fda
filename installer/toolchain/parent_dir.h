#pragma once

#include <optional>
#include <string>

// The folder `EnsureParentDir` creates for `path`: the text before its last
// "\" or "/". Nothing when there is no separator, or when it sits at index 0,
// 1 or 2, as for a file directly under a drive root.
std::optional<std::string> ParentDirToCreate(const std::string& path);
