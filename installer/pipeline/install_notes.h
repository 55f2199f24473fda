#pragma once
// The install notes left in the game folder: how this installation was made.

#include <cstdint>
#include <string>
#include <vector>

struct InstallNotesFacts {
    bool offline = false;
    std::string sdkRoot;
    std::string llvmBin;
    std::string vsPath;
    int32_t jobs = 0;
    std::string cacheFolder;  // the download cache, as a path the player can open
};

// "offline-install.txt" or "online-install.txt".
std::string InstallNotesFileName(bool offline);

// The six lines, without line ends.
std::vector<std::string> InstallNotesLines(const InstallNotesFacts& facts);
