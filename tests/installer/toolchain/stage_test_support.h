#pragma once
// Helpers of the toolchain stage tests: log lines, expected failures, fixture
// copies, stored zip archives, files served by the local test server, and
// scoped changes of the installer's options and environment.

#include "installer/frontend/install_options.h"
#include "installer/log/install_error.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <utility>
#include <vector>

size_t LogSize();

// Log lines written since `offset`.
std::vector<std::string> LinesSince(size_t offset);

std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts);

// The four lines of a successful DownloadFile of `path`'s content.
std::vector<std::string> DownloadLines(const std::string& label, const std::string& url, const std::string& target,
                                       const std::string& servedFile);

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

// Copies the fixture program bin\<fixture>.exe to `target`, creating its folders.
void CopyFixture(const std::string& fixture, const std::string& target);

// `target` without its ".exe", to which a fixture adds ".txt", ".out" and ".cmdline".
std::string FixtureStem(const std::string& target);

// The command lines the fixture at `target` recorded, one per start.
std::vector<std::string> FixtureStarts(const std::string& target);

// Writes a zip archive whose entries are stored uncompressed; names ending in "/" are folders.
void WriteStoredZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);

// Lets the local test server serve `bytes` as /file/<name>; returns that URL.
std::string ServeFile(const std::string& name, const std::string& bytes);

// Restores the installer's options and the SDK stage's payload flag when it goes.
class ScopedInstallOptions {
public:
    ScopedInstallOptions();
    ~ScopedInstallOptions();

private:
    InstallOptions saved_;
};

// Raises cancelRequested a little after the start and clears it at the end.
class CancelSoon {
public:
    CancelSoon();
    ~CancelSoon();

private:
    std::thread thread_;
};
