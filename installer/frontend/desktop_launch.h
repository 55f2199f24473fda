#pragma once
// Starting a program as the desktop's user from an elevated installer: the
// shell's own process starts it, with the rights and the profile of whoever
// is signed in, not those of the administrator who accepted the prompt.

#include <string>

// Hands `program` (started in `folder`) to the desktop shell. False when no
// desktop shell is there to take it; the shell reports nothing afterwards.
bool StartAsDesktopUser(const std::string& program, const std::string& folder);
