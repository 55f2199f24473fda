#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* kGameFolderName = "Korvel Velmora 2010";
inline constexpr const char* kFallbackDestination = "C:\\Program Files (x86)\\Korvel Velmora 2010";
inline constexpr const char* kSdkArchiveName = "Zelvor-Tarnwell-SDK-0.3.3-win64.zip";
inline constexpr const char* kLlvmInstallerName = "LLVM-20.1.8-win64.exe";

// Filled by the entry point before any other thread exists. After that only the
// SDK stage writes to it (sdkArchivePath, when it takes the payload archive), on
// the worker thread; the window reads it only while no run goes.
struct InstallOptions {
    std::string installerDir;
    std::string payloadDir;
    bool offlineRequested = false;
    bool offlineMode = false;
    std::string sdkArchiveUrl;
    std::string sdkArchivePath;
    bool sdkArchiveGiven = false;  // sdkArchivePath came from --sdk-zip, not from the payload
    std::string llvmInstallerPath;
    int32_t jobs = 0;
    std::string isoPath;
    std::string destination;
    // The account the install is for, as a SID text ("S-1-5-21-..."): the
    // instance that asked for elevation names itself, since the elevated one
    // may run as another account (an administrator's). Empty: this process's own.
    std::string installingUserSid;
};

extern InstallOptions installOptions;
