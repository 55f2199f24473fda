#pragma once
// The install log and the failures as the installer's tests expect them: what
// was logged since a point, the lines of a download and of a digest mismatch,
// the code and message a failing call throws, and a Cancel press during a call.

#include "installer/core/install_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

size_t LogSize();

// The log text written since `offset`, and the same as lines without their CR LF.
std::string LogTextSince(size_t offset);
std::vector<std::string> LinesSince(size_t offset);

std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts);

// The four lines of a successful DownloadFile; `size` as the log writes it ("1.0 MB").
std::vector<std::string> DownloadLines(const std::string& label, const std::string& url, const std::string& target,
                                       const std::string& size);
// The size of a file as a download's last line gives it.
std::string MegabytesOf(const std::string& file);

std::vector<std::string> MismatchLines(const std::string& label, const std::string& expected,
                                       const std::string& actual);

// Runs `call`, expecting an InstallError, and returns its code and message.
template <typename Call>
std::pair<int32_t, std::string> Failure(Call call) {
    try {
        call();
    } catch (const InstallError& error) {
        return {error.code(), error.message()};
    }
    ADD_FAILURE() << "no InstallError was thrown";
    return {0, ""};
}

// Raises cancelRequested a little after the start, as the window's Cancel
// button would, and clears it again when it goes.
class CancelSoon {
public:
    CancelSoon();
    ~CancelSoon();
    CancelSoon(const CancelSoon&) = delete;
    CancelSoon& operator=(const CancelSoon&) = delete;

private:
    std::thread thread_;
};
