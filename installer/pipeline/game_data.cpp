#include "installer/pipeline/game_data.h"

#include "installer/toolchain/file_digest.h"

#include <charconv>
#include <cstdio>
#include <sstream>

std::string ExtractCommandLine(const std::string& tool, const std::string& extractDir, const std::string& isoPath) {
    return "\"" + tool + "\" -s -x -d \"" + extractDir + "\" \"" + isoPath + "\"";
}

std::string ExtractFailureMessage(int32_t result, uint64_t imageBytes) {
    if (result != kExtractImageIncomplete) {
        return "ISO extraction failed with code " + std::to_string(result) +
               ". Make sure the ISO is an unmodified Xbox 360 image.";
    }
    if (imageBytes == 0) return "The disc image is empty. Copy it from the disc again.";
    char megabytes[32];
    std::snprintf(megabytes, sizeof megabytes, "%.1f MB", static_cast<double>(imageBytes) / 1048576.0);
    return std::string("The disc image ends after ") + megabytes +
           ", before the game's files: it looks incomplete (a full disc holds about 7 GB). Copy it from the disc "
           "again.";
}

std::vector<std::string> ModuleDigestLines(const std::string& defaultXexDigest,
                                           const std::string& korveldllzfXexDigest) {
    return {"default.xex SHA-256:   " + defaultXexDigest, "korveldllzf.xex SHA-256: " + korveldllzfXexDigest};
}

std::string ReleaseVerifiedLine(const std::string& releaseName) {
    return "Module hashes verified: supported " + releaseName + " release.";
}

std::string UnreadableModuleMessage(const std::string& path, const std::string& reason) {
    return "The extracted game module " + path + " could not be read: " + reason;
}

namespace {

// A full disk is the one failure that free space mends.
bool IsDiskFull(uint32_t error) { return error == 39 || error == 112; }  // ERROR_HANDLE_DISK_FULL, ERROR_DISK_FULL

std::string KeptFilesEnd(const std::string& extractDir, bool diskFull) {
    return " The files not moved are kept in " + extractDir + "; " +
           (diskFull ? "free some disk space and run the installer again." : "run the installer again.");
}

}  // namespace

std::string MoveFailureMessage(const std::string& path, uint32_t error, const std::string& reason,
                               const std::string& extractDir) {
    return "Moving " + path + " into GameData failed: " + reason + KeptFilesEnd(extractDir, IsDiskFull(error));
}

std::string MoveCopyFailureMessage(const std::string& path, int32_t robocopyCode, const std::string& extractDir) {
    return "Moving " + path + " into GameData failed (robocopy exit code " + std::to_string(robocopyCode) + ")." +
           KeptFilesEnd(extractDir, false);
}

std::string MoveStalledMessage(const std::string& path, uint32_t stalledMinutes, const std::string& extractDir) {
    return "Moving " + path + " into GameData made no progress for " + std::to_string(stalledMinutes) +
           " minutes and was stopped." + KeptFilesEnd(extractDir, false);
}

std::string MoveCopyingLine(const std::string& path, const std::string& reason) {
    return path + " cannot be renamed into GameData (" + reason + "); copying it instead.";
}

std::string LeftoverFolderMessage(const std::string& folder) {
    return "The folder " + folder +
           " left by an earlier run could not be removed. Remove it and run the installer "
           "again.";
}

std::string GameDataRecordText(const std::string& identity) { return "GameData complete from " + identity; }

std::string ImageIdentity(uint64_t imageSize, uint64_t partitionOffset, const std::vector<uint8_t>& descriptorHead,
                          const std::string& files) {
    return "disc image of " + std::to_string(imageSize) + " bytes, game partition at byte " +
           std::to_string(partitionOffset) + ", volume " + LowerHex(descriptorHead.data(), descriptorHead.size()) +
           "\n" + files;
}

std::string ImageListingCommandLine(const std::string& tool, const std::string& isoPath) {
    return "\"" + tool + "\" -s -l \"" + isoPath + "\"";
}

std::optional<ImageListing> ParseImageListing(const std::string& output) {
    constexpr std::string_view kOffsetMark = ", game partition at byte ";
    constexpr std::string_view kSizeEnd = " bytes)";
    std::optional<ImageListing> listing;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!listing) {
            // The image's own path may hold anything: the mark is taken from the end.
            const size_t mark = line.rfind(kOffsetMark);
            if (line.rfind("Image ", 0) != 0 || mark == std::string::npos) continue;
            const char* first = line.data() + mark + kOffsetMark.size();
            const char* last = line.data() + line.size();
            uint64_t offset = 0;
            const auto [end, error] = std::from_chars(first, last, offset);
            if (error != std::errc() || end != last) continue;
            listing = ImageListing{offset, {}, {}};
            continue;
        }
        if (line.size() <= kSizeEnd.size() ||
            line.compare(line.size() - kSizeEnd.size(), kSizeEnd.size(), kSizeEnd) != 0) {
            continue;
        }
        const size_t open = line.rfind(" (");
        if (open == std::string::npos || open == 0) continue;
        if (open > listing->longestPath.size()) listing->longestPath = line.substr(0, open);
        listing->files += line + "\n";
    }
    return listing;
}
