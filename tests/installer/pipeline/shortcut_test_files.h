#pragma once
// Reading shortcuts back through the shell's link object, and the places the
// installer's six shortcuts take in the test prefix.

#include <string>
#include <vector>

struct ShortcutFields {
    bool loaded = false;
    std::string target;
    std::string workingFolder;
    std::string arguments;
    std::string description;
    std::string iconPath;
    int iconIndex = -1;
};

ShortcutFields ReadShortcut(const std::string& linkPath);

struct ExpectedShortcut {
    std::string linkPath;
    std::string targetName;  // file in destDir
    std::string description;
};

// The six shortcuts in creation order, at the prefix's user and all-users
// Desktop and Start Menu folders.
std::vector<ExpectedShortcut> InstalledShortcuts();

// Removes the six shortcuts and both Start Menu folders.
void RemoveInstalledShortcuts();
