#include "tests/extract-xiso/xiso_test_files.h"

#include "tools/extract-xiso/extract_xiso_cli.h"
#include "tools/extract-xiso/xdvdfs_volume.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    path_ =
        fs::temp_directory_path() / ("extract-xiso-test-" + std::to_string(random()) + "-" + std::to_string(counter++));
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << "cannot write " << path;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytesAt(const std::string& path, std::uint64_t offset, const std::string& bytes) {
    { std::ofstream create(path, std::ios::binary | std::ios::app); }
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << "cannot write " << path;
}

std::map<std::string, std::string> ReadTree(const std::string& folder) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).generic_string();
        tree[relative] = entry.is_directory() ? "<folder>" : ReadBytes(entry.path().string());
    }
    return tree;
}

ToolRun RunTool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.exitCode = RunExtractXiso(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::string PatternBytes(std::size_t count, unsigned seed) {
    std::mt19937 generator(seed);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(generator());
    return bytes;
}

std::uint32_t RootSector(const std::string& image) {
    const std::size_t at = std::size_t{kDescriptorSector} * kSectorSize + kRootSectorOffset;
    return ReadLe32(reinterpret_cast<const unsigned char*>(&image[at]));
}

std::size_t EntryAt(const std::string& image, const std::string& name) {
    const std::size_t found = image.find(static_cast<char>(name.size()) + name, RootSector(image) * kSectorSize);
    EXPECT_NE(found, std::string::npos) << name;
    return found - 13;
}

void PutLe16(std::string& image, std::size_t at, std::uint16_t value) {
    WriteLe16(reinterpret_cast<unsigned char*>(&image[at]), value);
}

void PutLe32(std::string& image, std::size_t at, std::uint32_t value) {
    WriteLe32(reinterpret_cast<unsigned char*>(&image[at]), value);
}
