#pragma once
// The rights of the installation folder beyond the installing account's grant.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The file system flags (GetVolumeInformation's) of the volume that holds
// `folder`; nothing when they cannot be read.
using VolumeFlagsQuery = std::function<std::optional<uint32_t>(const std::string& folder)>;
// What DriveKeepsAccessRights asks; tests put a volume without access lists in its place.
extern VolumeFlagsQuery volumeFlagsQuery;

// False when the folder's volume keeps no access lists (FAT32, exFAT); true
// also when its flags cannot be read.
bool DriveKeepsAccessRights(const std::string& folder);

// Gives each program file of the folder (IsProgramFileName, not below it) the
// access list of ProgramAccessCommandLines through icacls, and waits. A call
// that fails is logged as a WARNING and the rest go on.
void LeaveProgramsToAdministrators(const std::string& folder);
