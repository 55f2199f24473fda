#pragma once
// Files and folders through the 8-bit calls, the same in both programs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// GetFileAttributesA succeeds: a file or a folder is there.
bool PathExists(const std::string& path);
bool IsDirectory(const std::string& path);

// Creates the folder and its missing parents; true when it exists afterwards.
[[nodiscard]] bool EnsureDirectory(const std::string& path);

// True when the folder exists or can be created and a file can be created in
// it. Creates the folder chain as a side effect, even when the answer is false.
bool CanWriteFolder(const std::string& folder);

// As CanWriteFolder, but without creating anything that stays: the probe goes
// into the deepest folder of the path that exists, which a missing folder
// would be made in.
bool CanWriteOrCreateFolder(const std::string& folder);

// The path made full against the current folder (GetFullPathNameW), as
// typed when the system cannot say.
std::string FullPath(const std::string& path);

// Creates the folder holding `path` (ParentDirToCreate) with all missing
// parents; failures show up later when the file is written.
void EnsureParentDir(const std::string& path);

// The first candidate that exists, or an empty string.
std::string FirstExisting(const std::vector<std::string>& candidates);

// The names in the folder, "." and ".." left out.
std::vector<std::string> FolderEntries(const std::string& folder);

// A junction or symbolic link (a reparse point), to a file or a folder.
bool IsLink(const std::string& path);

// Removes the folder with everything below it, as "rd /s /q" does: read-only
// files too. A link, below it or given as `folder` itself, is removed as a
// link and never followed: what it points to stays. Reports nothing.
void RemoveFolderTree(const std::string& folder);

// True when the path is or lies in one of the user's folders that Windows
// Security's Controlled folder access guards by default (Documents, Desktop,
// Pictures, Music, Videos, Favorites).
bool LiesInControlledFolder(const std::string& path);

// The shell folder named by a CSIDL_ value, as SHGetFolderPathW gives it for
// the current user, in the ANSI code page; nothing when the call fails.
std::optional<std::string> ShellFolderPath(int csidl);

// The bytes of all files below the folder. Folder links are not followed:
// what they point at belongs to another place.
uint64_t FolderSizeBytes(const std::string& folder);
