#include "installer/pipeline/saves_destination.h"

#include "common/path_text.h"
#include "common/saves_folder.h"

std::optional<std::string> SavesDestinationMessage(const std::string& destDir, const std::string& savesFolder) {
    const char* relation = nullptr;
    if (IsSameOrBelow(destDir, savesFolder)) {
        relation = IsSameOrBelow(savesFolder, destDir) ? "is" : "lies inside";
    } else if (IsSameOrBelow(savesFolder, destDir)) {
        relation = "holds";
    } else {
        return std::nullopt;
    }
    return "The installation folder " + destDir + " " + relation + " the folder of your saves and achievements, " +
           savesFolder +
           ". The game's files must not mix with them, or removing the game would put them at risk. Choose "
           "another parent folder than Documents, for example C:\\Games.";
}
