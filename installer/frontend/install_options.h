#pragma once

#include <cstdint>
#include <string>

inline constexpr const char* kGameFolderName = "Korvel Velmora 2010";
inline constexpr const char* kFallbackDestination = "C:\\Program Files (x86)\\Korvel Velmora 2010";
inline constexpr const char* kSdkArchiveName = "Zelvor-Tarnwell-SDK-0.3.3-win64.zip";
inline constexpr const char* kLlvmInstallerName = "LLVM-20.1.8-win64.exe";

// Written once by the entry point before any other thread exists; read-only afterwards.
struct InstallOptions {
    std::string installerDir;
    std::string payloadDir;
    bool offlineRequested = false;
    bool offlineMode = false;
    std::string sdkArchiveUrl;
    std::string sdkArchivePath;
    std::string llvmInstallerPath;
    int32_t jobs = 0;
    std::string isoPath;
    std::string destination;
};

extern InstallOptions installOptions;
