// The Achievements page against achievements files placed where the game
// writes them, in the test prefix's Documents folder.
#include "launcher/ui/control_ids.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <shlobj.h>

namespace {

// The game's achievements file; removed again when the test ends, with the
// folders made for it: the installer's tests in the same prefix expect no
// saves folder that they did not make.
class AchievementsFile {
public:
    AchievementsFile() {
        char documents[MAX_PATH] = {};
        EXPECT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents)));
        saves_ = std::string(documents) + "\\Korvel Velmora 2010";
        folder_ = saves_ + "\\achievements";
        madeSaves_ = !DirectoryExists(saves_);
        madeFolder_ = !DirectoryExists(folder_);
        SHCreateDirectoryExA(nullptr, folder_.c_str(), nullptr);
        path_ = folder_ + "\\7C3D91A2.toml";
        DeleteFileA(path_.c_str());
    }
    ~AchievementsFile() {
        DeleteFileA(path_.c_str());
        if (madeFolder_) RemoveDirectoryA(folder_.c_str());
        if (madeSaves_) RemoveDirectoryA(saves_.c_str());
    }
    AchievementsFile(const AchievementsFile&) = delete;
    AchievementsFile& operator=(const AchievementsFile&) = delete;
    void write(const std::string& text) const { WriteFileBytes(path_, text); }

private:
    std::string saves_;
    std::string folder_;
    std::string path_;
    bool madeSaves_ = false;
    bool madeFolder_ = false;
};

// The header label has no identifier: it is the label whose text starts so.
HWND header_label(const LauncherSession& launcher) {
    for (HWND child = GetWindow(launcher.window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (WindowTextOf(child).rfind("Achievements: ", 0) == 0) return child;
    }
    return nullptr;
}

int count_prefixed(const std::vector<std::string>& lines, const std::string& prefix) {
    int count = 0;
    for (const std::string& line : lines) count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

}  // namespace

TEST(LauncherAchievements, WithoutAFileAllThirtyOneAreLocked) {
    const AchievementsFile file;
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    const HWND list = launcher.control(kIdAchievementsList);
    // Filled when the window is built, before the tab is ever selected.
    EXPECT_FALSE(IsWindowVisible(list));
    const std::vector<std::string> lines = ListBoxItems(list);
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(count_prefixed(lines, "[LOCKED]      "), 31);
    ASSERT_TRUE(header_label(launcher));
    EXPECT_EQ(WindowTextOf(header_label(launcher)), "Achievements: 0 / 31 unlocked     0 / 715G");
    SelectTab(launcher.control(kIdTabs), kPageAchievements);
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_EQ(ListBoxItems(list), lines) << "the list keeps the table order";
}

TEST(LauncherAchievements, TheFilesSectionsShowAndATabSwitchRereadsIt) {
    const AchievementsFile file;
    file.write(
        "[unlocked.29]\r\nunlocked_at = 1\r\n  [unlocked.43]\r\n[unlocked.35]\n[unlocked.99]\n"
        "[Unlocked.12]\n[unlocked.]\n[unlocked.x]\n[unlocked.29]\n");
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    SelectTab(launcher.control(kIdTabs), kPageAchievements);
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    const HWND header = header_label(launcher);
    ASSERT_TRUE(header);
    EXPECT_EQ(WindowTextOf(header), "Achievements: 2 / 31 unlocked     225 / 715G");
    std::vector<std::string> lines = ListBoxItems(launcher.control(kIdAchievementsList));
    ASSERT_EQ(lines.size(), 31u);
    EXPECT_EQ(count_prefixed(lines, "[UNLOCKED]  "), 2);
    EXPECT_EQ(lines[17].rfind("[UNLOCKED]  ", 0), 0u) << lines[17];
    EXPECT_EQ(lines[30].rfind("[UNLOCKED]  ", 0), 0u) << lines[30];
    EXPECT_EQ(lines[0].rfind("[LOCKED]      ", 0), 0u) << "[Unlocked.12] does not count";

    // The game adds a section while the launcher runs.
    file.write("[unlocked.29]\n[unlocked.43]\n[unlocked.12]\r\n");
    SelectTab(launcher.control(kIdTabs), kPageDisplay);
    SelectTab(launcher.control(kIdTabs), kPageAchievements);
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(WindowTextOf(header), "Achievements: 3 / 31 unlocked     235 / 715G");
    lines = ListBoxItems(launcher.control(kIdAchievementsList));
    EXPECT_EQ(lines[0].rfind("[UNLOCKED]  ", 0), 0u) << lines[0];
}
