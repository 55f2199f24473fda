#pragma once

#include "installer/log/process_runner.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Starts the command line hidden and waits for it. False when it could not be
// started, with the Win32 error in `error`.
using NormalStart = std::function<bool(const std::string& commandLine, uint32_t& exitCode, uint32_t& error)>;

// Everything the LLVM stage takes as fixed. The programs use
// BuiltInLlvmConstants(); tests point a copy at their fixtures.
struct LlvmConstants {
    std::string installerName;
    std::string installerUrl;
    std::string installerSha256;
    std::string cacheFile;
    std::string installFolder;
    std::vector<std::string> searchPlaces;  // folders that count when they hold clang++.exe
    std::string downloadLabel;
    std::string payloadLabel;
    uint32_t versionTimeoutMs = 0;
    NormalStart startNormally;
    ElevatedStart startElevated;
};

LlvmConstants BuiltInLlvmConstants();

// Finds or installs LLVM 20.1.8 and returns the folder holding clang. The
// installer file is held against writers from its digest until it has run. Throws
// InstallError: LlvmInstallerMissingOffline, IntegrityCheckFailed when a
// payload or --llvm-exe installer fails its digest, LlvmInstallerNotStarted
// when the installer cannot be started at all, ClangNotFound when clang is
// still missing afterwards, and the failures of the download.
std::string EnsureLlvm();
std::string EnsureLlvm(const LlvmConstants& constants);

// The first search place holding clang++.exe; else empty.
std::string FindLlvm();
std::string FindLlvm(const LlvmConstants& constants);

// The version that clang.exe in `bin` reports; else empty.
std::string ClangVersion(const std::string& bin);
std::string ClangVersion(const std::string& bin, uint32_t timeoutMs);
