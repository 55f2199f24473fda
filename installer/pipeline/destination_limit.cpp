#include "installer/pipeline/destination_limit.h"

std::optional<std::string> DestinationTooLong(const std::string& destDir) {
    if (destDir.size() <= kLongestDestination) return std::nullopt;
    return "The installation folder path is too long: it takes " + std::to_string(destDir.size()) +
           " bytes and at most " + std::to_string(kLongestDestination) +
           " fit, so that the deepest file the installation writes (" + std::string(kDeepestInstalledFile + 1) +
           ") stays within the Windows path limit of " + std::to_string(kPathLimitBytes) +
           " bytes. Choose a shorter folder than " + destDir;
}
