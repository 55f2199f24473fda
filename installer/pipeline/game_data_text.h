#pragma once
// The command lines and texts of the game data step, built without touching
// the disk. Every path on a command line stands in double quotes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

std::string ExtractCommandLine(const std::string& tool, const std::string& extractDir, const std::string& isoPath);

std::string ExtractFailureMessage(int32_t result);

// The two digest lines, aligned as the log shows them.
std::vector<std::string> ModuleDigestLines(const std::string& defaultXexDigest,
                                           const std::string& korveldllzfXexDigest);

std::string ReleaseVerifiedLine(const std::string& releaseName);

// A module that could not be opened for its digest: the drive may have gone,
// and blaming the disc would send the player after the wrong cause.
std::string UnreadableModuleMessage(const std::string& path, const std::string& reason);

// Why the run stops after a move into GameData that left files in extractDir:
// the code is robocopy's own, and the folder is kept so that nothing is lost.
std::string MoveFailureMessage(int32_t robocopyCode, const std::string& extractDir);
// The same for a move that ran past its 10 minutes and was stopped.
std::string MoveTimedOutMessage(const std::string& extractDir);

// A folder of an earlier run that could not be removed before it is used again.
std::string LeftoverFolderMessage(const std::string& folder);

// The completion record's text: GameData was filled from the disc image that
// `identity` names (ImageIdentity).
std::string GameDataRecordText(const std::string& identity);

// What tells one disc image from another without reading it whole: its size,
// where its game partition starts, the volume descriptor's first bytes (magic,
// root folder and mastering time) and the listing's file lines (ImageListing).
std::string ImageIdentity(uint64_t imageSize, uint64_t partitionOffset, const std::vector<uint8_t>& descriptorHead,
                          const std::string& files);

std::string ImageListingCommandLine(const std::string& tool, const std::string& isoPath);

// What the installer needs from extract-xiso's listing of the image (-s -l).
struct ImageListing {
    uint64_t partitionOffset = 0;
    std::string longestPath;      // of the files below the image's root, e.g. "media\\intro movie.wmv"
    std::string files;            // the file lines, each ending in "\n"
};

// Reads the header line "Image ...: <layout>, game partition at byte N" and
// the file lines "<path> (<size> bytes)"; nothing without the header.
std::optional<ImageListing> ParseImageListing(const std::string& output);
