#include "tests/installer/toolchain/stage_test_support.h"

#include "installer/core/install_state.h"
#include "installer/toolchain/sdk_provisioning_win32.h"
#include "tests/installer/toolchain/download_test_server.h"
#include "tests/support/standin_calls.h"
#include "tests/support/win_test_support.h"

#include <windows.h>
#include <shlobj.h>

#include <cstdlib>

void CopyFixture(const std::string& tool, const std::string& target) {
    SHCreateDirectoryExA(nullptr, target.substr(0, target.find_last_of('\\')).c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(StandInProgram(tool).c_str(), target.c_str(), FALSE))
        << tool << " -> " << target << ": " << GetLastError();
}

// Cuts four characters without looking at them, so the target has to end in ".exe":
// "C:\t\tool.exe" gives "C:\t\tool".
std::string FixtureStem(const std::string& target) { return target.substr(0, target.size() - 4); }

std::vector<std::string> FixtureStarts(const std::string& target) {
    return RecordedCommandLines(FixtureStem(target) + ".cmdline");
}

namespace {

uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char c : bytes) {
        crc ^= c;
        // Subtracting the low bit from zero gives a mask of all ones or all zeros, so the
        // polynomial is applied only when the bit shifted out was set.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

void Put16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Low half first, and each half low byte first, gives the little-endian order zip requires:
// 0x04034b50 is written as 50 4B 03 04.
void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

}  // namespace

void WriteStoredZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string zip;
    std::string directory;
    for (const auto& [name, content] : entries) {
        const uint32_t offset = static_cast<uint32_t>(zip.size());
        const uint32_t crc = Crc32(content);
        const auto size = static_cast<uint32_t>(content.size());
        Put32(zip, 0x04034b50);
        for (const uint32_t value : {20u, 0u, 0u, 0u, 0x5821u})
            Put16(zip, value);  // version, flags, stored, time, date
        Put32(zip, crc);
        Put32(zip, size);
        Put32(zip, size);
        Put16(zip, static_cast<uint32_t>(name.size()));
        Put16(zip, 0);
        zip += name + content;

        Put32(directory, 0x02014b50);
        for (const uint32_t value : {20u, 20u, 0u, 0u, 0u, 0x5821u}) Put16(directory, value);
        Put32(directory, crc);
        Put32(directory, size);
        Put32(directory, size);
        Put16(directory, static_cast<uint32_t>(name.size()));
        for (int i = 0; i < 4; ++i) Put16(directory, 0);  // extra, comment, disk, internal attributes
        Put32(directory, !name.empty() && name.back() == '/' ? 0x10 : 0);
        Put32(directory, offset);
        directory += name;
    }
    const uint32_t directoryOffset = static_cast<uint32_t>(zip.size());
    zip += directory;
    Put32(zip, 0x06054b50);
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<uint32_t>(entries.size()));
    Put16(zip, static_cast<uint32_t>(entries.size()));
    Put32(zip, static_cast<uint32_t>(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    SHCreateDirectoryExA(nullptr, path.substr(0, path.find_last_of('\\')).c_str(), nullptr);
    WriteFileBytes(path, zip);
}

std::string ServeFile(const std::string& name, const std::string& bytes) {
    const char* state = std::getenv("ZELVOR_HTTP_SERVER_STATE");
    if (!state) {
        ADD_FAILURE() << "ZELVOR_HTTP_SERVER_STATE is not set: run these tests through ctest";
        return {};
    }
    WriteFileBytes(std::string(state) + "\\files\\" + name, bytes);
    return ServerUrl("/file/" + name);
}

ScopedInstallOptions::ScopedInstallOptions() : saved_(installOptions) { sdkArchiveFromPayload = false; }

ScopedInstallOptions::~ScopedInstallOptions() {
    // The options return to the copy taken at construction, while the flag was not saved and
    // simply becomes false.
    installOptions = saved_;
    sdkArchiveFromPayload = false;
}
