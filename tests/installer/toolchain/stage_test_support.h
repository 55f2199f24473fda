#pragma once
// Helpers of the toolchain stage tests: fixture copies, stored zip archives,
// files served by the local test server, and scoped changes of the
// installer's options; the log and failure helpers come with them.

#include "installer/core/install_options.h"
#include "tests/installer/log/logged_lines.h"

#include <string>
#include <utility>
#include <vector>

// Copies the stand-in for `tool` to `target`, creating its folders.
void CopyFixture(const std::string& tool, const std::string& target);

// `target` without its ".exe", to which a stand-in adds ".txt", ".out" and ".cmdline".
std::string FixtureStem(const std::string& target);

// The command lines the stand-in at `target` recorded, one per start.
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
