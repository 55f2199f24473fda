#pragma once
// Folders of the installation that an elevated run writes in, or removes
// files from, while the player (or anything running as the player) may
// change the installation folder: a junction put in such a folder's place
// would have the run write, or delete, where it points.

#include "common/win_handles.h"

#include <string>
#include <vector>

// Folders held open from their check until the step that works in them ends:
// a held folder can be neither renamed nor removed, so no link can take its
// place after the check.
struct HeldFolders {
    std::vector<UniqueFileHandle> handles;
};

// The refusal of a folder that is a link (code 8 in the steps that refuse).
std::string FolderLinkMessage(const std::string& folder);

// Holds the folder when it exists. False, and nothing held, when it is a link.
[[nodiscard]] bool HoldFolder(HeldFolders& held, const std::string& folder);

// HoldFolder for the folder and every folder below it; false at the first link,
// and `link` then names it.
[[nodiscard]] bool HoldFolderTree(HeldFolders& held, const std::string& folder, std::string& link);

// The folder and the folders below it are held and none is a link; else
// throws InstallError 8 with FolderLinkMessage.
void HoldFolderTreeOrRefuse(HeldFolders& held, const std::string& folder);

// Creates a folder that the run fills alone. In an elevated run only the
// administrators and SYSTEM may change what is in it (the local users may
// read it): nothing can be put into it, a link neither, while the run
// fills it; one that is there already is refused. The grant at the end gives
// the player their rights there again. Not elevated: made as any folder, or
// taken as it is. True when it can be filled.
[[nodiscard]] bool MakeRunFolder(const std::string& folder);
