#pragma once
// The game releases the installer accepts, identified by the SHA-256 digests
// of their two modules. The rows come from a data file compiled in by CMake.

#include <optional>
#include <span>
#include <string>

struct SupportedRelease {
    const char* name;
    const char* defaultXexDigest;
    const char* korveldllzfXexDigest;
};

// The compiled-in table, in the order it is searched.
std::span<const SupportedRelease> SupportedReleases();

// The name of the first row whose two digests equal the modules' digests byte
// for byte; nothing when no row matches.
std::optional<std::string> MatchRelease(std::span<const SupportedRelease> table, const std::string& defaultXexDigest,
                                        const std::string& korveldllzfXexDigest);
