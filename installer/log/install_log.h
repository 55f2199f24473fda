#pragma once

#include "installer/core/install_error.h"
#include "installer/log/download_progress.h"

#include <windows.h>

#include <cstdint>
#include <string>

// Where the log file goes: "install_last.log" in that folder, or in the
// current folder for an empty one (also the default). Called once at start-up,
// before any thread exists.
void SetLogFolder(const std::string& folder);

// The window's log box, status line and progress bar; any may be null (headless).
void AttachLogControls(HWND logBox, HWND statusLabel, HWND progressBar);

// The window the log box sits in; null headless. Prompts the stages raise
// (the UAC prompt) take it as their owner, so they open in front of it.
HWND LogOwnerWindow();

void LogLine(const std::string& text);
void ReportStep(const std::string& text, int32_t percent);
void SetStatus(const std::string& text);
void SetProgress(int32_t percent);
void ThrowIfCancelled();

// A copy of everything logged in this process, taken under the log lock.
std::string LogTextSnapshot();

// Progress reporter for one download, called as (received, total).
class DownloadProgress {
public:
    DownloadProgress(std::string displayName, int32_t progressStart, int32_t progressEnd);
    void operator()(uint64_t received, uint64_t total);

private:
    DownloadProgressState state_;
};
