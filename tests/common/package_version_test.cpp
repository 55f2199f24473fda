// The version resources of the three programs come from the package's one
// version definition, as do the texts that show it.

#include "common/package_version.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ProgramVersion {
    DWORD fileVersionMs = 0;
    DWORD fileVersionLs = 0;
    DWORD productVersionMs = 0;
    std::string fileVersion;
    std::string productVersion;
};

std::string StringValue(std::vector<char>& block, const std::string& name) {
    char* value = nullptr;
    UINT length = 0;
    const std::string query = "\\StringFileInfo\\040904b0\\" + name;
    if (!VerQueryValueA(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length)) return {};
    return std::string(value, length > 0 ? length - 1 : 0);
}

ProgramVersion VersionOf(const std::string& program) {
    ProgramVersion version;
    const DWORD size = GetFileVersionInfoSizeA(program.c_str(), nullptr);
    EXPECT_NE(size, 0u) << program;
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoA(program.c_str(), 0, size, block.data())) return version;
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length) && length >= sizeof *fixed) {
        version.fileVersionMs = fixed->dwFileVersionMS;
        version.fileVersionLs = fixed->dwFileVersionLS;
        version.productVersionMs = fixed->dwProductVersionMS;
    }
    version.fileVersion = StringValue(block, "FileVersion");
    version.productVersion = StringValue(block, "ProductVersion");
    return version;
}

}  // namespace

TEST(PackageVersion, EveryProgramCarriesTheOneDefinition) {
    for (const char* name : {"ZelvorInstaller.exe", "ZelvorLauncher.exe", "extract-xiso.exe"}) {
        SCOPED_TRACE(name);
        const ProgramVersion version = VersionOf(TestBinDir() + "\\" + name);
        EXPECT_EQ(version.fileVersionMs, static_cast<DWORD>(MAKELONG(ZELVOR_VERSION_MINOR, ZELVOR_VERSION_MAJOR)));
        EXPECT_EQ(version.fileVersionLs, static_cast<DWORD>(MAKELONG(0, ZELVOR_VERSION_PATCH)));
        EXPECT_EQ(version.productVersionMs, version.fileVersionMs);
        EXPECT_EQ(version.fileVersion, ZELVOR_VERSION_NUMBER);
        EXPECT_EQ(version.productVersion, ZELVOR_VERSION_TEXT);
    }
}
