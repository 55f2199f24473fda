#pragma once
// The access lists of the installation's programs, as icacls command lines
// built in this one place. `icacls` is the program's path, started directly;
// the file stands in double quotes. The programs are started by every
// account (the all-users shortcuts) and by administrators (the uninstall
// entry), so the player, who may change the game's data, must not change them.

#include <string>
#include <vector>

// A program file of the installation folder: an .exe or a .dll, any case.
bool IsProgramFileName(const std::string& name);

// Owned by the Administrators group, then an access list of its own, no
// longer inherited from the folder: full control for the administrators and
// SYSTEM, read and run for the local users. /L acts on a link itself, never
// on what it points to.
std::vector<std::string> ProgramAccessCommandLines(const std::string& icacls, const std::string& file);
