// What the player account's session is for: under root's, every write below
// succeeds, so a test of what a player sees could not fail.
#include "common/win_handles.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

TEST(PlayerAccount, ReadOnlyMarksHoldAsOnAPlayersPc) {
    TempDir scratch;
    const std::string file = scratch / "velmora2010.toml";
    WriteFileBytes(file, "fullscreen = true\n");
    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));

    UniqueFileHandle writer(CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_FALSE(writer) << "the file took a write through its read-only mark";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    // Wine 8 lets MoveFileEx replace a read-only file, which Windows refuses:
    // only the write through a handle shows the mark.
    EXPECT_EQ(ReadFileBytes(file), "fullscreen = true\n");

    ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL));
}
