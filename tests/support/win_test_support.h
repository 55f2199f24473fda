#pragma once
// Helpers for the tests that run under Wine: scratch folders, whole-file reads
// and writes, and starting a program with its output captured.

#include <windows.h>

#include <cstdint>
#include <string>

// A new empty folder under the temporary folder, removed with its contents
// (read-only files included) when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

void RemoveTree(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
std::string ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// The folder of the running test program; the built programs and fixtures lie beside it.
std::string TestBinDir();

// Takes the UTF-8 code page out of the program's manifest (resource 1,
// language 1033 as windres writes it): Windows then gives it the legacy code
// page, as a Windows before 10 version 1903 would. True when it was taken out.
bool RemoveUtf8CodePage(const std::string& program);

// The SID text of the account named by GetUserName, looked up by name: a route
// of its own to the account the programs read from their token.
std::string AccountSidByName();

struct ProcessOutcome {
    DWORD exitCode = 0;
    std::string output;  // standard output and standard error together
    bool timedOut = false;
};

// Starts the command line hidden in `workDir` (the current folder when empty)
// and waits up to `timeoutMs` for it, reading everything it writes.
ProcessOutcome RunAndCapture(const std::string& commandLine, const std::string& workDir = {}, DWORD timeoutMs = 30000);
