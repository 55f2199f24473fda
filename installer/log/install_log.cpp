#include "installer/log/install_log.h"

#include "common/path_text.h"
#include "installer/core/install_state.h"

#include <commctrl.h>

#include <cstdio>
#include <mutex>

namespace {

std::mutex logTextLock;
std::string logText;
std::string logFilePath = "install_last.log";

// Attached by the window's thread before it starts a worker, which only reads them.
HWND logBox = nullptr;
HWND statusLabel = nullptr;
HWND progressBar = nullptr;

void AppendToLogFile(const std::string& text) {
    FILE* file = nullptr;
    if (fopen_s(&file, logFilePath.c_str(), "a") != 0 || file == nullptr) return;
    std::fprintf(file, "%s\n", text.c_str());
    // The log file is where a failure would be told; the window's log keeps the line.
    (void)std::fclose(file);
}

}  // namespace

void SetLogFolder(const std::string& folder) { logFilePath = JoinPath(folder, "install_last.log"); }

HWND LogOwnerWindow() { return logBox ? GetAncestor(logBox, GA_ROOT) : nullptr; }

void AttachLogControls(HWND box, HWND status, HWND bar) {
    logBox = box;
    statusLabel = status;
    progressBar = bar;
    // The edit control's default limit of about 32,000 characters would make a
    // long install silently stop showing lines; 0 lifts it.
    if (logBox) SendMessageA(logBox, EM_SETLIMITTEXT, 0, 0);
}

void LogLine(const std::string& text) {
    {
        // Held only for the append: the box update below waits for the window
        // thread, which may itself be waiting here for Copy Diagnostics.
        std::lock_guard<std::mutex> guard(logTextLock);
        logText += text;
        logText += "\r\n";
    }
    if (logBox) {
        const int end = GetWindowTextLengthA(logBox);
        SendMessageA(logBox, EM_SETSEL, static_cast<WPARAM>(end), static_cast<LPARAM>(end));
        const std::string line = text + "\r\n";
        SendMessageA(logBox, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    AppendToLogFile(text);
}

void ReportStep(const std::string& text, int32_t percent) {
    SetStatus(text);
    SetProgress(percent);
    LogLine("[STEP " + std::to_string(percent) + "%] " + text);
}

void SetStatus(const std::string& text) {
    if (statusLabel) SetWindowTextA(statusLabel, text.c_str());
}

void SetProgress(int32_t percent) {
    if (progressBar) SendMessageA(progressBar, PBM_SETPOS, static_cast<WPARAM>(percent), 0);
}

void ThrowIfCancelled() {
    if (cancelRequested.load()) throw InstallError(InstallFailure::Cancelled, "Cancelled");
}

std::string LogTextSnapshot() {
    std::lock_guard<std::mutex> guard(logTextLock);
    return logText;
}

DownloadProgress::DownloadProgress(std::string displayName, int32_t progressStart, int32_t progressEnd)
    : state_{std::move(displayName), GetTickCount64(), 0, progressStart, progressEnd} {}

void DownloadProgress::operator()(uint64_t received, uint64_t total) {
    const auto update = NextDownloadProgress(state_, received, total, GetTickCount64());
    if (!update) return;
    SetProgress(update->position);
    SetStatus(update->status);
}
