#pragma once
// Why a run is refused before any download: the texts, built without touching the disk.

#include <string>

std::string IsoIsFolderMessage(const std::string& isoPath);
std::string FileInTheWayMessage(const std::string& folder);

// The folder cannot be written. `controlledFolder`: it lies in a folder that
// Controlled folder access may guard, where administrator rights do not help.
std::string FolderNotWritableMessage(const std::string& folder, bool controlledFolder);
