#pragma once
// The move of the extracted game files into GameData. _extract lies inside
// the installation folder, so each entry is renamed, a folder whose target
// does not exist yet in one rename: the move needs no room and no time limit.
// An entry that cannot be renamed (on another volume, or its target held
// open) is copied by robocopy instead, which is stopped only when it makes
// no progress.

#include <string>
#include <vector>

// Moves `from` (a file or a folder) to `to`, into a folder that is already
// there entry by entry, replacing files. Throws InstallError 8 naming what
// could not be moved and why (the files not moved stay below extractDir), or
// -1 when the run is cancelled during a copy.
void MoveGameEntry(const std::string& from, const std::string& to, const std::string& extractDir);

// Moves every entry of `folder` into the folder `target` as MoveGameEntry
// does, but those named in `keptNames` (in any case) and links, which stay
// where they are.
void MoveGameEntries(const std::string& folder, const std::string& target, const std::vector<std::string>& keptNames,
                     const std::string& extractDir);
