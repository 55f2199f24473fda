#pragma once
// The files and folders the tool works on: one implementation for Windows
// (Win32 API) and one for the native build (POSIX). Every operation throws
// XisoError naming the path and the system's reason.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Not the installer's JoinPath: the native build forms POSIX paths with '/'.
inline std::string JoinFilePath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == kPathSeparator || folder.back() == '/') return folder + name;
    return folder + kPathSeparator + name;
}

class ReadableFile {
public:
    virtual ~ReadableFile() = default;
    virtual std::uint64_t Size() const = 0;
    // Fills `buffer` with exactly `count` bytes from `offset`; throws on a short
    // read. Two threads may read at once.
    virtual void ReadAt(std::uint64_t offset, void* buffer, std::size_t count) = 0;
};

class WritableFile {
public:
    virtual ~WritableFile() = default;
    virtual void Write(const void* data, std::size_t count) = 0;
    // Closes the file and reports what the system could only tell at the end.
    virtual void Finish() = 0;
};

struct FolderEntry {
    std::string name;
    bool isFolder = false;
    std::uint64_t size = 0;
};

std::unique_ptr<ReadableFile> OpenFileForReading(const std::string& path);
// Creates the file, replacing an existing one.
std::unique_ptr<WritableFile> CreateFileForWriting(const std::string& path);
// Creates one folder; a folder that already exists is fine.
void MakeFolder(const std::string& path);
bool FolderExists(const std::string& path);
// Orders names as the target file system compares them, 0 for names that would
// land on one file. Windows reads the bytes in the ANSI code page and folds
// case over all of Unicode; the native build folds ASCII only.
int CompareNamesOnDisk(const std::string& a, const std::string& b);
// The entries of a folder, without "." and "..", in no particular order.
std::vector<FolderEntry> ListFolder(const std::string& path);
