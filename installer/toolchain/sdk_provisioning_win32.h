#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Everything the SDK stage takes as fixed. The programs use
// BuiltInSdkConstants(); tests point a copy at their fixtures.
struct SdkConstants {
    std::string archiveName;
    std::string archiveSha256;  // compiled in from the ZELVOR_SDK_ARCHIVE_SHA256 cache value
    std::vector<std::string> builtInUrls;
    std::string sdkFolder;
    std::string cacheFile;
    std::string downloadLabel;
    std::string verifyLabel;
    std::string tarTool;
    std::string powershell;  // what the Expand-Archive command line starts with: the quoted full path
};

SdkConstants BuiltInSdkConstants();

// Set once the payload archive has been chosen (its path is then written into
// sdkArchivePath, so that later runs of the process keep the payload's rules).
extern bool sdkArchiveFromPayload;

// Finds or extracts the Tarnwell SDK and returns its root (the folder holding
// its CMakeLists.txt). Throws InstallError: SdkArchiveMissing,
// SdkExtractionFailed, SdkIncomplete when the extracted content is incomplete
// or cannot be moved into place, IntegrityCheckFailed when the payload archive
// fails its digest, and the failures of the download.
std::string EnsureSdk();
std::string EnsureSdk(const SdkConstants& constants);

// The folder holds both CMakeLists.txt and out\win-amd64\Release\tarnwell.exe.
bool IsSdkComplete(const std::string& folder);
