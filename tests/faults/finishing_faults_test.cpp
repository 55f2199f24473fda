// The finishing steps on a destination disk that is full: each optional step
// goes on, and none of them claims what did not happen.

#include "installer/core/install_options.h"
#include "installer/pipeline/install_finishing.h"
#include "tests/faults/test_disk.h"
#include "tests/installer/log/logged_lines.h"
#include "tests/installer/pipeline/icon_test_files.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

bool HasLineStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(start, 0) == 0; });
}

}  // namespace

TEST(FinishingDiskFaults, AFullDiskGivesWarningsInsteadOfSuccessLines) {
    SKIP_WITHOUT_AGENT();
    TestDisk disk("64m");  // room for the game stand-in, a program with debug information
    ASSERT_TRUE(disk.ok());
    const InstallOptions saved = installOptions;
    TempDir package;  // no launcher in it: its copy is not what this test is about
    WriteFileBytes(package / "game_logo.ico", AsString(MakeIcon({{16, 16, 32, 40, 0}})));
    installOptions.installerDir = package.path();
    const std::string dest = disk.path("Game");
    ASSERT_TRUE(CreateDirectoryA(dest.c_str(), nullptr));
    ASSERT_TRUE(CopyFileA((TestBinDir() + "\\ZelvorLauncher.exe").c_str(), (dest + "\\Korvel Velmora 2010.exe").c_str(),
                          FALSE));
    disk.fill();

    const size_t before = LogSize();
    FinishInstall(dest, 2);
    const std::vector<std::string> lines = LinesSince(before);
    installOptions = saved;

    const std::string full = "No space left on device";
    EXPECT_TRUE(HasLineStartingWith(lines, "WARNING: Could not embed the game icon into Korvel Velmora 2010.exe: "));
    EXPECT_NE(std::find(lines.begin(), lines.end(), "WARNING: Could not write velmora2010.toml: " + full), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "WARNING: Could not write online-install.txt: " + full),
              lines.end());
    for (const char* claim :
         {"Created default velmora2010.toml.", "Created velmora2010.default.toml baseline snapshot."}) {
        EXPECT_EQ(std::find(lines.begin(), lines.end(), claim), lines.end()) << claim;
    }
    // A cut settings file would have become the reset snapshot for good.
    EXPECT_FALSE(FileExists(dest + "\\velmora2010.toml"));
    EXPECT_FALSE(FileExists(dest + "\\velmora2010.default.toml"));
}
