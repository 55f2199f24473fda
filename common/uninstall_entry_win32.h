#pragma once
// The Apps & features entry in the registry, written by the installer and
// removed by the launcher's uninstall.

#include "common/uninstall_entry.h"

#include <windows.h>

#include <string>
#include <vector>

// Creates or updates the folder's key under `root`; empty on success, else the
// reason, with `denied` set when `root` refused this account.
std::string WriteUninstallEntry(HKEY root, const std::string& folder, const std::vector<EntryValue>& values,
                                bool& denied);

// True when `root` holds the folder's key.
bool UninstallEntryIn(HKEY root, const std::string& folder);
// True when HKLM or HKCU holds the folder's key.
bool UninstallEntryExists(const std::string& folder);

// Removes the folder's key from `root`; empty when it holds none any more,
// else the reason.
std::string RemoveUninstallEntryFrom(HKEY root, const std::string& folder);
// The same from HKLM and HKCU.
std::string RemoveUninstallEntry(const std::string& folder);

// Removes our keys whose InstallLocation no longer exists on a disk that is
// there, in both hives; one that cannot be removed is left for a later run.
void RemoveEntriesOfMissingFolders();
