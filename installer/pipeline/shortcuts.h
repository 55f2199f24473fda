#pragma once

#include <string>

// The Desktop and Start Menu shortcuts of an installation in destDir, for all
// users and, with `forThisUser`, for this user; a folder that cannot be found
// or written is skipped.
void CreateShortcuts(const std::string& destDir, bool forThisUser);

// Writes one .lnk file. Empty arguments, description or icon are left unset.
// True when the last COM step succeeded.
[[nodiscard]] bool CreateShortcut(const std::string& linkPath, const std::string& targetPath,
                                  const std::string& workingFolder, const std::string& iconPath,
                                  const std::string& description, const std::string& arguments);
