#pragma once
// Portable helpers of the extract-xiso tests: scratch folders, whole files,
// folder trees as data, and the tool run in-process.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A new empty folder under the temporary folder, removed with its contents.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);
// Writes `bytes` at `offset` of a file, extending it (sparsely where the system can).
void WriteBytesAt(const std::string& path, std::uint64_t offset, const std::string& bytes);

// Every file and folder below `folder`: relative path with '/' -> content, or "<folder>".
std::map<std::string, std::string> ReadTree(const std::string& folder);

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};
ToolRun RunTool(const std::vector<std::string>& args);

// Reading and patching an image held in memory: the root table's sector, the
// offset of the directory entry named `name` (found by its length byte and
// name in the tables from the root's on), little-endian fields.
std::uint32_t RootSector(const std::string& image);
std::size_t EntryAt(const std::string& image, const std::string& name);
void PutLe16(std::string& image, std::size_t at, std::uint16_t value);
void PutLe32(std::string& image, std::size_t at, std::uint32_t value);

// Bytes that differ from block to block, so a misplaced block shows.
std::string PatternBytes(std::size_t count, unsigned seed);
