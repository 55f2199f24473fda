#include "installer/pipeline/folder_links.h"

#include "tests/support/win_test_support.h"

#include <windows.h>

#include <gtest/gtest.h>

// The folder an elevated run fills alone (every run under Wine) is its own:
// one that is there already, made by another program since the run removed
// it, is not taken. (Wine keeps no access list given to CreateDirectory and
// lets a held folder be renamed: what the run folder and the hold keep out
// shows on Windows only.)
TEST(MakeRunFolder, AFolderThatIsThereAlreadyIsNotTaken) {
    TempDir dir;
    const std::string folder = dir / "_extract";
    ASSERT_TRUE(MakeRunFolder(folder));
    EXPECT_TRUE(DirectoryExists(folder));
    EXPECT_FALSE(MakeRunFolder(folder));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
}
