#pragma once
// The user's and the system's known folders, as the shell names them.

#include <windows.h>
#include <shlobj.h>

#include <string>

// The folder in the ANSI code page; empty when the system does not say.
std::string KnownFolderPath(REFKNOWNFOLDERID id);
