/*
 * Lets tests compare what a call logged: take LogSize before the call, then read the text or lines
 * from that offset. Other helpers build the lines expected for a download or a digest mismatch,
 * and CancelSoon raises the shared cancel flag from a second thread.
 */
#include "tests/installer/log/logged_lines.h"

#include "installer/core/install_state.h"
#include "installer/log/download_progress.h"
#include "installer/log/install_log.h"
#include "tests/support/win_test_support.h"

#include <chrono>
#include <sstream>

size_t LogSize() { return LogTextSnapshot().size(); }

// The offset must not exceed the current log size, or substr throws std::out_of_range.
std::string LogTextSince(size_t offset) { return LogTextSnapshot().substr(offset); }

std::vector<std::string> LinesSince(size_t offset) {
    std::vector<std::string> lines;
    std::istringstream text(LogTextSince(offset));
    for (std::string line; std::getline(text, line);) {
        // getline removes only the LF, so the CR is taken off here.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<std::string> DownloadLines(const std::string& label, const std::string& url, const std::string& target,
                                       const std::string& size) {
    return {"Downloading " + label, "  from: " + url, "  to:   " + target, "Downloaded " + label + " (" + size + ")"};
}

std::string MegabytesOf(const std::string& file) { return FormatMegabytes(ReadFileBytes(file).size()); }

std::vector<std::string> MismatchLines(const std::string& label, const std::string& expected,
                                       const std::string& actual) {
    return {"ERROR: SHA-256 mismatch for " + label, "  expected: " + expected, "  actual:   " + actual};
}

CancelSoon::CancelSoon()
    : thread_([] {
          // The wait gives the call under test half a second to get going before the cancel
          // arrives.
          std::this_thread::sleep_for(std::chrono::milliseconds(500));
          cancelRequested.store(true);
      }) {}

CancelSoon::~CancelSoon() {
    // Joining comes first: if the flag were cleared earlier, the thread could still raise it
    // afterwards and cancel a later test.
    thread_.join();
    cancelRequested.store(false);
}
