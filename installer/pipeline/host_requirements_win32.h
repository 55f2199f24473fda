#pragma once

#include "installer/pipeline/host_requirements.h"

#include <cstdint>
#include <optional>
#include <string>

HostFacts ProbeHost();

// Free space in MB available to this user on the volume holding the folder.
std::optional<uint64_t> FreeSpaceMb(const std::string& folder);

// The host step of an install: logs the host facts, the job count and the free
// space of the destination's volume, and returns the job count for the build.
int32_t CheckHostRequirements(const std::string& destination, int32_t jobsSetting);
