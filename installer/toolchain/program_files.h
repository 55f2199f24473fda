#pragma once
// The Program Files folders as this system names them: Windows need not live
// on C:, and a path written out would miss the tools installed there.

#include <string>

struct ProgramFilesFolders {
    std::string programFiles;     // FOLDERID_ProgramFiles
    std::string programFilesX86;  // FOLDERID_ProgramFilesX86
};

// The system's known folders; one it cannot name stays empty.
ProgramFilesFolders KnownProgramFilesFolders();
