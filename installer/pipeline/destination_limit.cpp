#include "installer/pipeline/destination_limit.h"

namespace {

// `deepest` is the file's path below the folder, without a leading backslash.
std::optional<std::string> TooLongMessage(const std::string& destDir, const std::string& deepest) {
    const size_t longest = kPathLimitBytes - 1 - deepest.size();
    if (deepest.size() + 1 > kPathLimitBytes || destDir.size() > longest) {
        return "The installation folder path is too long: it takes " + std::to_string(destDir.size()) +
               " bytes and at most " + std::to_string(longest) + " fit, so that the deepest file the installation " +
               "writes (" + deepest + ") stays within the Windows path limit of " + std::to_string(kPathLimitBytes) +
               " bytes. Choose a shorter folder than " + destDir;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> DestinationTooLongMessage(const std::string& destDir) {
    return TooLongMessage(destDir, kDeepestInstalledFile + 1);
}

std::optional<std::string> DestinationTooLongForDiscMessage(const std::string& destDir,
                                                            const std::string& longestDiscPath) {
    if (longestDiscPath.empty()) return std::nullopt;
    return TooLongMessage(destDir, "_extract\\" + longestDiscPath);
}
