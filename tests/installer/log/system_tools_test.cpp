// The system tools are found in the system folder whatever PATH and the
// current folder hold.
#include "installer/log/system_tools.h"
#include "tests/support/win_test_support.h"

#include <windows.h>

#include <gtest/gtest.h>

TEST(SystemToolPath, ASameNamedProgramOnPathOrInTheCurrentFolderIsNotTaken) {
    TempDir decoy;
    WriteFileBytes(decoy / "robocopy.exe", "MZ");
    char savedPath[32767] = {};
    GetEnvironmentVariableA("PATH", savedPath, sizeof savedPath);
    char savedFolder[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, savedFolder);
    SetEnvironmentVariableA("PATH", decoy.path().c_str());
    SetCurrentDirectoryA(decoy.path().c_str());

    char system[MAX_PATH] = {};
    ASSERT_GT(GetSystemDirectoryA(system, MAX_PATH), 0u);
    const std::string robocopy = SystemToolPath("robocopy.exe");
    const std::string powershell = PowerShellPath();
    SetCurrentDirectoryA(savedFolder);
    SetEnvironmentVariableA("PATH", savedPath);

    EXPECT_EQ(robocopy, std::string(system) + "\\robocopy.exe");
    EXPECT_EQ(powershell, std::string(system) + "\\WindowsPowerShell\\v1.0\\powershell.exe");
    // Wine ships both in its system folder, so the paths name real files.
    EXPECT_TRUE(FileExists(robocopy)) << robocopy;
    EXPECT_TRUE(FileExists(powershell)) << powershell;
}
