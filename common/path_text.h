#pragma once
// Windows paths as text; nothing here touches the file system.

#include <optional>
#include <string>

// An empty folder gives the name alone; otherwise the folder without its
// trailing backslashes and slashes, a backslash and the name.
std::string JoinPath(const std::string& folder, const std::string& name);

// The path up to, not including, its last backslash or slash; "." when it has none.
std::string FolderOfPath(const std::string& path);

// The folder `EnsureParentDir` creates for `path`: the text before its last
// "\" or "/". Nothing when there is no separator, or when it sits at index 0,
// 1 or 2, as for a file directly under a drive root.
std::optional<std::string> ParentDirToCreate(const std::string& path);

// True when `path` is `folder` or lies below it: letter case, "/" for "\",
// doubled and trailing separators do not count. Both are full paths.
bool IsSameOrInsideFolder(const std::string& path, const std::string& folder);
