#include "installer/pipeline/shortcuts.h"

#include "tests/installer/pipeline/shortcut_test_files.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

namespace {

class ShortcutsTest : public ::testing::Test {
protected:
    void SetUp() override { RemoveInstalledShortcuts(); }
    void TearDown() override { RemoveInstalledShortcuts(); }
};

void ExpectShortcutsInto(const std::string& destDir) {
    for (const ExpectedShortcut& expected : InstalledShortcuts()) {
        const ShortcutFields link = ReadShortcut(expected.linkPath);
        ASSERT_TRUE(link.loaded) << expected.linkPath;
        EXPECT_EQ(link.target, destDir + "\\" + expected.targetName) << expected.linkPath;
        EXPECT_EQ(link.workingFolder, destDir) << expected.linkPath;
        EXPECT_EQ(link.iconPath, destDir + "\\game_logo.ico") << expected.linkPath;
        EXPECT_EQ(link.iconIndex, 0) << expected.linkPath;
        EXPECT_EQ(link.description, expected.description) << expected.linkPath;
        EXPECT_EQ(link.arguments, "") << expected.linkPath;
    }
}

}  // namespace

// Wine runs every process as an administrator, so the all-users shortcuts exist too.
TEST_F(ShortcutsTest, CreatesTheSixLinksAndRewritesThemOnReinstall) {
    TempDir first;
    CreateShortcuts(first.path(), true);
    ExpectShortcutsInto(first.path());

    // Nothing in the game folder needs to exist; a reinstall elsewhere rewrites every link.
    TempDir second;
    CreateShortcuts(second / "Korvel Velmora 2010", true);
    ExpectShortcutsInto(second / "Korvel Velmora 2010");
}

TEST_F(ShortcutsTest, CreateShortcutSetsOnlyTheFieldsGivenAndFailsWhereNoFileCanBeWritten) {
    TempDir dir;
    const std::string plain = dir / "plain.lnk";
    ASSERT_TRUE(CreateShortcut(plain, "C:\\Games\\game.exe", "C:\\Games", "", "", ""));
    const ShortcutFields fields = ReadShortcut(plain);
    ASSERT_TRUE(fields.loaded);
    EXPECT_EQ(fields.target, "C:\\Games\\game.exe");
    EXPECT_EQ(fields.description, "");
    EXPECT_EQ(fields.iconPath, "");

    const std::string withArguments = dir / "args.lnk";
    ASSERT_TRUE(CreateShortcut(withArguments, "C:\\Games\\game.exe", "C:\\Games", "", "", "--windowed -x"));
    EXPECT_EQ(ReadShortcut(withArguments).arguments, "--windowed -x");

    EXPECT_FALSE(CreateShortcut(dir / "missing\\link.lnk", "C:\\Games\\game.exe", "C:\\Games", "", "", ""));
    const std::string tooLong = dir / (std::string(260, 'x') + ".lnk");
    EXPECT_FALSE(CreateShortcut(tooLong, "C:\\Games\\game.exe", "C:\\Games", "", "", ""));
}

// For another account than the one running setup, the links of the running
// account's own profile would reach nobody who plays.
TEST_F(ShortcutsTest, WithoutThisUserOnlyTheAllUsersLinksAreMade) {
    TempDir dest;
    CreateShortcuts(dest.path(), false);
    const std::vector<ExpectedShortcut> links = InstalledShortcuts();
    for (size_t i = 0; i < links.size(); ++i) {
        const bool allUsers = i == 1 || i >= 4;
        EXPECT_EQ(FileExists(links[i].linkPath), allUsers) << links[i].linkPath;
    }
    const std::string userMenu = links[2].linkPath.substr(0, links[2].linkPath.rfind('\\'));
    EXPECT_FALSE(DirectoryExists(userMenu)) << userMenu;
}
