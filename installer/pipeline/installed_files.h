#pragma once

#include <string>

// Writes the record of what the installation put in destDir (the GameData
// and licence trees, the programs, the icon, the settings file and its
// snapshot, the notes, the logs folder, the GameData record and the record
// itself), keeping what an earlier record named that is still there. A record
// that cannot be written is a WARNING; the run goes on.
void RecordInstalledFiles(const std::string& destDir);
