#pragma once
// The installation folder must keep clear of the player's saves folder: the
// game's files mixed with the saves would be taken away with the game.

#include <optional>
#include <string>

// Why `destDir` cannot be the installation folder when it is `savesFolder`,
// lies inside it or holds it, however either is spelt; nothing when it can.
std::optional<std::string> SavesDestinationMessage(const std::string& destDir, const std::string& savesFolder);

// The same for the folder as the file system has it (links and short names
// resolved) and the saves folder of the account the install is for.
std::optional<std::string> SavesDestinationRefusal(const std::string& destDir);
