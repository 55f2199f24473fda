#include "installer/pipeline/folder_links.h"

#include "tests/support/win_test_support.h"

#include <windows.h>

#include <gtest/gtest.h>

// A held folder stays where it is: it can be neither renamed nor removed (so
// no link takes its place), while files are still made and renamed inside it.
TEST(HoldFolder, KeepsTheFolderInPlaceAndLetsItBeWritten) {
    TempDir dir;
    const std::string folder = dir / "GameData";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    {
        HeldFolders held;
        ASSERT_TRUE(HoldFolder(held, folder));
        EXPECT_FALSE(MoveFileExA(folder.c_str(), (dir / "Elsewhere").c_str(), 0));
        EXPECT_FALSE(RemoveDirectoryA(folder.c_str()));
        WriteFileBytes(dir / "default.xex", "module");
        EXPECT_TRUE(MoveFileExA((dir / "default.xex").c_str(), (folder + "\\default.xex").c_str(), 0));
        WriteFileBytes(folder + "\\new.txt", "made inside");
        EXPECT_TRUE(FileExists(folder + "\\new.txt"));
    }
    EXPECT_TRUE(MoveFileExA(folder.c_str(), (dir / "Elsewhere").c_str(), 0));
}

// The folder an elevated run fills alone (every run under Wine) is its own:
// one that is there already, made by another program since the run removed
// it, is not taken. (Wine keeps no access list given to CreateDirectory: what
// the run folder keeps out shows on Windows only.)
TEST(MakeRunFolder, AFolderThatIsThereAlreadyIsNotTaken) {
    TempDir dir;
    const std::string folder = dir / "_extract";
    ASSERT_TRUE(MakeRunFolder(folder));
    EXPECT_TRUE(DirectoryExists(folder));
    EXPECT_FALSE(MakeRunFolder(folder));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}
