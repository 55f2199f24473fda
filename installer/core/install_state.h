#pragma once
// What one run shares between its stages and with the window.

#include <atomic>
#include <string>

// Results of the current run's toolchain stages, written by RunInstall and read
// later in the same run by the build and the finishing steps.
extern std::string vsPath;
extern std::string llvmBin;
extern std::string sdkRoot;

// Destination of the last successful run; the window reads it only after
// WM_INSTALL_FINISHED has arrived.
extern std::string installedFolder;
// The failure message of the last failed run, read in the same way.
extern std::string failureMessage;

// Set by RunInstall while a run goes; the window and the stages read it.
extern std::atomic<bool> installRunning;
// Asks the running stages to stop; each ends at its next check.
extern std::atomic<bool> cancelRequested;
