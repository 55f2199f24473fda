#pragma once

#include "installer/log/process_runner.h"

#include <cstdint>
#include <string>
#include <vector>

// Everything the Visual Studio stage takes as fixed. The programs use
// BuiltInVisualStudioConstants(); tests point a copy at their fixtures.
struct VisualStudioConstants {
    std::vector<std::string> vswhereCandidates;
    std::string vswhereArguments;  // begins with the closing quote of the program path
    uint32_t vswhereTimeoutMs = 0;
    std::string bootstrapperUrl;
    std::string bootstrapperFile;
    std::string bootstrapperLabel;
    std::string bootstrapperArguments;
    ElevatedStart startElevated;
};

// The built-in values; vswhere is looked for below the system's Program
// Files folders, and the bootstrapper goes into TEMP, or C:\Windows\Temp
// when TEMP is not set.
VisualStudioConstants BuiltInVisualStudioConstants();

// Finds or installs the Visual Studio C++ build tools with CMake and Ninja and
// returns the installation folder. Throws InstallError:
// VisualStudioMissingOffline, VisualStudioNotStarted when the bootstrapper
// could not start, VisualStudioInstallFailed when it failed and nothing usable
// is there, VisualStudioNotDetected when it succeeded but nothing usable is
// there, BootstrapperRefused when the downloaded bootstrapper's signature does
// not verify or its signer is not Microsoft (the file is deleted and not
// started), and DownloadFailed or Cancelled from the download. A bootstrapper
// that asks for a restart (3010, 1641) is a success that says so in the log
// and in buildToolsRestartPending.
std::string EnsureVisualStudio();
std::string EnsureVisualStudio(const VisualStudioConstants& constants);

// The installation folder vswhere reports when it holds the marker file; else empty.
std::string FindVisualStudio();
std::string FindVisualStudio(const VisualStudioConstants& constants);

// Both CMake and Ninja exist under the folder.
bool HasCMakeAndNinja(const std::string& folder);
