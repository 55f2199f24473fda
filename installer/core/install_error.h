#pragma once

#include <cstdint>
#include <exception>
#include <string>

// The outcome codes of an install run besides 0 (finished): the window gets
// one with its completion message and a headless run exits with it. Scripts
// read them, so no value changes; two stages share 10 and two share 14.
enum class InstallFailure : int32_t {
    Cancelled = -1,                    // the user cancelled (window only), always with "Cancelled"
    Unexpected = 1,                    // any error not listed here
    PackageIncomplete = 5,             // extract-xiso.exe or the builder folder missing beside the installer
    IsoNotFound = 6,                   // the disc image path names no file, or a folder
    DestinationNotCreated = 7,         // the installation folder has a file in its place, cannot be written or made
    GameDataFailed = 8,                // extraction, or the move into GameData, failed
    UnsupportedRelease = 9,            // the game modules match no supported release, or cannot be read
    BuildScriptMissing = 10,           // RunBuild.ps1 missing from the package
    VisualStudioMissingOffline = 10,   // offline, and no usable Visual Studio Build Tools
    VisualStudioNotStarted = 11,       // the Build Tools installer could not be started (elevation declined)
    VisualStudioInstallFailed = 12,    // the Build Tools installer failed and the tools are not usable
    VisualStudioNotDetected = 13,      // the installer succeeded but the tools are not found
    BuildFailed = 14,                  // the build script failed, or left no game executable
    LlvmInstallerMissingOffline = 14,  // offline, and no LLVM installer in the payload
    LlvmInstallerNotStarted = 15,      // the LLVM installer could not be started
    ClangNotFound = 16,                // clang still missing after the LLVM installer ran
    SdkArchiveMissing = 17,            // the payload's or --sdk-zip's SDK archive is missing
    SdkExtractionFailed = 18,          // neither tar nor PowerShell extracted the SDK archive
    SdkIncomplete = 19,                // the extracted SDK lacks CMakeLists.txt, or could not be put in place
    DownloadFailed = 20,               // one download failed
    IntegrityCheckFailed = 21,         // a downloaded or bundled file has the wrong SHA-256
    EveryMirrorFailed = 22,            // a download failed from every mirror
    BootstrapperRefused = 23,          // the Build Tools bootstrapper failed its signature check
    DestinationTooLong = 24,           // the destination leaves the deepest file past the path limit
    LauncherNotInstalled = 25,         // Settings.exe could not be copied into the destination
};

// The one way an install stage fails.
class InstallError : public std::exception {
public:
    InstallError(InstallFailure failure, std::string message) : failure_(failure), message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    // The outcome code as the window and scripts receive it.
    int32_t code() const { return static_cast<int32_t>(failure_); }
    InstallFailure failure() const { return failure_; }
    const std::string& message() const { return message_; }

private:
    InstallFailure failure_;
    std::string message_;
};
