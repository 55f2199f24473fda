#pragma once

#include <string>

// Fills destDir\GameData from the ISO with the package's extract-xiso, or
// keeps it when both game modules are already there. Throws InstallError 8
// when the tool fails, -1 on cancellation.
void PrepareGameData(const std::string& isoPath, const std::string& destDir, const std::string& extractTool);

// The longest file path of the image's listing below its root, or empty when
// the image cannot be listed (its extraction then says why).
std::string LongestDiscPath(const std::string& isoPath, const std::string& extractTool);

// Identifies the release by the digests of the two modules and returns its
// name. Throws InstallError 9 for a release outside the table, -1 on cancellation.
std::string VerifyGameModules(const std::string& gameDataDir);
