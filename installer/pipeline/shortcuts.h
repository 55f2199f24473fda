#pragma once

#include <string>

// The Desktop and Start Menu shortcuts of an installation in destDir, for this
// user and for all users; a folder that cannot be found or written is skipped.
void CreateShortcuts(const std::string& destDir);

// Writes one .lnk file. Empty arguments, description or icon are left unset.
// True when the last COM step succeeded.
bool CreateShortcut(const std::string& linkPath, const std::string& targetPath, const std::string& workingFolder,
                    const std::string& iconPath, const std::string& description, const std::string& arguments);
