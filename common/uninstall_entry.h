#pragma once
// The Apps & features entry of an installation as plain data: the key name
// both programs derive from the folder, and the values the installer writes.

#include "common/package_version.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

inline constexpr const char* kUninstallKeyParent = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// Every key of ours starts so, which is how stale entries of ours are told from others'.
inline constexpr const char* kUninstallKeyPrefix = "Zelvor.KorvelVelmora2010.";
inline constexpr const char* kPackageVersion = ZELVOR_PACKAGE_VERSION;

// The key for the folder: the same however the folder is spelt (as
// ComparablePathText compares), different for another folder.
std::string UninstallKeyName(const std::string& folder);

struct EntryValue {
    std::string name;
    std::variant<std::string, uint32_t> data;  // REG_SZ or REG_DWORD
};

// What the entry holds for an installation in `folder` of `folderBytes`,
// installed on `installDate` ("YYYYMMDD").
std::vector<EntryValue> UninstallEntryValues(const std::string& folder, uint64_t folderBytes,
                                             const std::string& installDate);

std::string InstallDateText(int year, int month, int day);

// Whole KiB, rounded up, held at the DWORD's largest value.
uint32_t EstimatedSizeKiB(uint64_t bytes);

// "C:\\" for a path on a drive letter; empty for any other form (a share, a
// relative path), of which it cannot be told whether its disk is there.
std::string DriveRoot(const std::string& path);

// "512 bytes", "4.0 KB", "1.5 MB", "10.2 GB": binary units, one decimal.
std::string SizeText(uint64_t bytes);
