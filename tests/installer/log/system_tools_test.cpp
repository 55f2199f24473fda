// The folder removal and the PATH lookup that replace cmd's rd and its search.
#include "installer/log/system_tools.h"
#include "tests/support/win_test_support.h"

#include <windows.h>

#include <gtest/gtest.h>

TEST(RemoveFolderTree, RemovesReadOnlyFilesAndAwkwardNames) {
    TempDir scratch;
    const std::string folder = scratch / "_extract %TEMP% ^& !x!";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\media").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\media\\empty").c_str(), nullptr));
    WriteFileBytes(folder + "\\media\\intro.wmv", "movie");
    WriteFileBytes(folder + "\\locked.bin", "read-only");
    ASSERT_TRUE(SetFileAttributesA((folder + "\\locked.bin").c_str(), FILE_ATTRIBUTE_READONLY));
    // A folder beside it whose name the removed one begins with stays.
    const std::string beside = scratch / "_extract %TEMP% ^& !x!.keep";
    ASSERT_TRUE(CreateDirectoryA(beside.c_str(), nullptr));

    RemoveFolderTree(folder);
    EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(DirectoryExists(beside));
}

TEST(ToolOnPath, TheFirstPathFolderHoldingTheProgramWins) {
    TempDir first;
    TempDir second;
    const std::string tool = second / "zelvor-tool-probe.exe";
    WriteFileBytes(tool, "MZ");
    char saved[32767] = {};
    GetEnvironmentVariableA("PATH", saved, sizeof saved);
    SetEnvironmentVariableA("PATH", (first.path() + ";" + second.path()).c_str());
    EXPECT_EQ(ToolOnPath("zelvor-tool-probe.exe"), tool);
    WriteFileBytes(first / "zelvor-tool-probe.exe", "MZ");
    EXPECT_EQ(ToolOnPath("zelvor-tool-probe.exe"), first / "zelvor-tool-probe.exe");
    EXPECT_EQ(ToolOnPath("zelvor-no-such-tool.exe"), "zelvor-no-such-tool.exe");
    SetEnvironmentVariableA("PATH", saved);
}
