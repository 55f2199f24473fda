#include "installer/toolchain/program_files.h"

#include "common/known_folder.h"

#include <knownfolders.h>

ProgramFilesFolders KnownProgramFilesFolders() {
    return {KnownFolderPath(FOLDERID_ProgramFiles), KnownFolderPath(FOLDERID_ProgramFilesX86)};
}
