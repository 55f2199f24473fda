#pragma once
// The icacls command line, built in this one place. `icacls` is the program's
// path, started directly; the folder stands in double quotes.

#include <string>

// Grants the account `sid` Modify rights on `folder` and all below it,
// inherited by new files and subfolders, going on past files it cannot change
// and printing only failures. /L grants on a link itself: through a junction
// planted in the tree an elevated run would hand the user the folder it
// points to.
std::string IcaclsGrantCommandLine(const std::string& icacls, const std::string& folder, const std::string& sid);
