#pragma once
// Windows paths as text; nothing here touches the file system.

#include <string>

// An empty folder gives the name alone; otherwise the folder without its
// trailing backslashes and slashes, a backslash and the name.
std::string JoinPath(const std::string& folder, const std::string& name);

// The path up to, not including, its last backslash or slash; "." when it has none.
std::string FolderOfPath(const std::string& path);
