#pragma once

#include <string>

// Fills destDir\GameData from the ISO with the package's extract-xiso, or
// keeps it when both game modules are already there. Throws InstallError
// GameDataFailed when the tool fails, or Cancelled.
void PrepareGameData(const std::string& isoPath, const std::string& destDir, const std::string& extractTool);

// The longest file path of the image's listing below its root, or empty when
// the image cannot be listed (its extraction then says why).
std::string LongestDiscPath(const std::string& isoPath, const std::string& extractTool);

// Identifies the release by the digests of the two modules and returns its
// name. Throws InstallError UnsupportedRelease for a release outside the table, or Cancelled.
std::string VerifyGameModules(const std::string& gameDataDir);
