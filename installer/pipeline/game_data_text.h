#pragma once
// The command lines and texts of the game data step, built without touching
// the disk. Every path on a command line stands in double quotes.

#include <cstdint>
#include <string>
#include <vector>

std::string ExtractCommandLine(const std::string& tool, const std::string& extractDir, const std::string& isoPath);

// Moves everything of `from` into `to`, keeping the tree, without listings;
// `robocopy` is the program's path, started directly.
std::string RobocopyMoveCommandLine(const std::string& robocopy, const std::string& from, const std::string& to);

std::string ExtractFailureMessage(int32_t result);

// The two digest lines, aligned as the log shows them.
std::vector<std::string> ModuleDigestLines(const std::string& defaultXexDigest,
                                           const std::string& korveldllzfXexDigest);

std::string ReleaseVerifiedLine(const std::string& releaseName);

// A module that could not be opened for its digest: the drive may have gone,
// and blaming the disc would send the player after the wrong cause.
std::string UnreadableModuleMessage(const std::string& path, const std::string& reason);
