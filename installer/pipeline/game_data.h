#pragma once
// The command lines and texts of the game data step, built without touching
// the disk. Every path on a command line stands in double quotes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

std::string ExtractCommandLine(const std::string& tool, const std::string& extractDir, const std::string& isoPath);

// extract-xiso's exit code for an image that is empty or ends before its files.
inline constexpr int32_t kExtractImageIncomplete = 3;

// Why the extraction failed: for an incomplete image (kExtractImageIncomplete)
// what the image's size says, for any other result the tool's code.
std::string ExtractFailureMessage(int32_t result, uint64_t imageBytes);

// The two digest lines, aligned as the log shows them.
std::vector<std::string> ModuleDigestLines(const std::string& defaultXexDigest,
                                           const std::string& korveldllzfXexDigest);

std::string ReleaseVerifiedLine(const std::string& releaseName);

// A module that could not be opened for its digest: the drive may have gone,
// and blaming the disc would send the player after the wrong cause.
std::string UnreadableModuleMessage(const std::string& path, const std::string& reason);

// Why the move of `path` into GameData failed, in the system's words; the
// files not moved stay in extractDir, so that nothing is lost. Only a full
// disk asks for free space.
std::string MoveFailureMessage(const std::string& path, uint32_t error, const std::string& reason,
                               const std::string& extractDir);
// The same when robocopy, copying `path` where a rename could not work, ended
// with `robocopyCode` without naming a cause.
std::string MoveCopyFailureMessage(const std::string& path, int32_t robocopyCode, const std::string& extractDir);
// The same when that copy made no progress for `stalledMinutes` and was stopped.
std::string MoveStalledMessage(const std::string& path, uint32_t stalledMinutes, const std::string& extractDir);
// The line logged when `path` cannot be renamed into GameData and is copied instead.
std::string MoveCopyingLine(const std::string& path, const std::string& reason);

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
    std::string longestPath;  // of the files below the image's root, e.g. "media\\intro movie.wmv"
    std::string files;        // the file lines, each ending in "\n"
};

// Reads the header line "Image ...: <layout>, game partition at byte N" and
// the file lines "<path> (<size> bytes)"; nothing without the header.
std::optional<ImageListing> ParseImageListing(const std::string& output);
