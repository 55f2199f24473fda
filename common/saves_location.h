#pragma once
// The saves folder of an account and paths spelt as the file system has them,
// so that no spelling, short name or link gets a path past the saves folder.

#include <windows.h>

#include <optional>
#include <string>

// The path of what the handle has open, without "\\?\"; empty when the
// system cannot tell.
std::string FinalPathOf(HANDLE file);

// The path made absolute, with the part of it that exists resolved to its
// final path (links followed, short names long, letters cased as on disk) and
// the rest appended as given; the absolute path when nothing of it exists.
std::string RealPath(const std::string& path);

// "<Documents>\Korvel Velmora 2010" of the account `sid` ("S-1-5-21-..."), or
// of this process's account when `sid` is empty or its own; another account's
// Documents is read from its loaded profile. Nothing when it cannot be found.
std::optional<std::string> SavesFolderOf(const std::string& sid);
