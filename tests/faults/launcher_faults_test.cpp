// The launcher's settings save against faults made for real: a full disk, a
// disk turned read-only or taken away under the running launcher, and the
// launcher killed in the middle of its saves. The settings file is never left
// half written, and a failure is never shown as success.

#include "launcher/ui/control_ids.h"
#include "tests/faults/save_loop_texts.h"
#include "tests/faults/test_disk.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const std::string kSettings = "# mine\r\nfullscreen = false\r\ncustom_mod_key = 7\r\n";
const std::string kNotSaved = "Settings could not be saved to velmora2010.toml.\r\n\r\n";

#define SKIP_WITHOUT_AGENT()                                                        \
    if (const std::string reason = FaultAgentUnavailable(); !reason.empty()) { \
        GTEST_SKIP() << reason;                                                     \
    }

std::string SystemText(DWORD code) {
    char* buffer = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<char*>(&buffer), 0, nullptr);
    std::string text = length ? std::string(buffer, length) : std::string();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// Changes a setting and presses Save; returns the box that answers it.
std::string SaveWithWindowMode(const LauncherSession& launcher, int mode, const std::string& caption) {
    SelectComboItem(launcher.control(kIdWindowMode), mode);
    ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
    const std::string text = answer_box(launcher, caption);
    EXPECT_TRUE(WaitUntilIdle(launcher.window()));
    return text;
}

// The failed save is shown with its reason, no success follows, and the file keeps its bytes.
void ExpectSaveRefused(const LauncherSession& launcher, const std::vector<DWORD>& reasons) {
    const std::string text = SaveWithWindowMode(launcher, 0, "Settings Not Saved");
    bool named = false;
    for (DWORD reason : reasons) named = named || text == kNotSaved + SystemText(reason);
    EXPECT_TRUE(named) << text;
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 500)) << "no \"Settings saved\" after it";
}

}  // namespace

TEST(LauncherDiskFaults, AFullDiskKeepsTheOldFileByteForByte) {
    SKIP_WITHOUT_AGENT();
    // Room for the launcher itself; filled once it runs.
    TestDisk disk("24m");
    ASSERT_TRUE(disk.ok());
    LauncherStart start;
        start.settings = kSettings;
    start.place = disk.path("Game");
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    ASSERT_GT(disk.fill(), 0u);

    ExpectSaveRefused(launcher, {ERROR_DISK_FULL});
    EXPECT_EQ(launcher.settings_text(), kSettings);
    EXPECT_FALSE(FileExists(launcher.in_folder("velmora2010.toml.tmp"))) << "no partial file is left";

    // With room again the same launcher saves.
    DeleteFileA(disk.path("filler.bin").c_str());
    SaveWithWindowMode(launcher, 0, "Settings Saved");
    EXPECT_NE(launcher.settings_text().find("fullscreen = true\r\n"), std::string::npos);
}

TEST(LauncherDiskFaults, AGameFolderTurnedReadOnlyRefusesTheSave) {
    SKIP_WITHOUT_AGENT();
    TestDisk disk("24m");
    ASSERT_TRUE(disk.ok());
    LauncherStart start;
        start.settings = kSettings;
    start.place = disk.path("Game");
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    disk.make_read_only();

    ExpectSaveRefused(launcher, {ERROR_WRITE_PROTECT, ERROR_ACCESS_DENIED});
    EXPECT_EQ(launcher.settings_text(), kSettings);
}

TEST(LauncherDiskFaults, ADriveThatDisappearsIsAFailedSave) {
    SKIP_WITHOUT_AGENT();
    TestDisk disk("24m");
    ASSERT_TRUE(disk.ok());
    LauncherStart start;
        start.settings = kSettings;
    start.place = disk.path("Game");
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    disk.remove();

    ExpectSaveRefused(launcher, {ERROR_PATH_NOT_FOUND});
}

// Killed after the temporary file is complete and before it replaces the
// settings file: the old file stays, and the next launcher saves over the
// leftover temporary file.
TEST(LauncherKilledDuringSave, BetweenTheTemporaryFileAndTheReplacement) {
    SKIP_WITHOUT_AGENT();
    TempDir place;
    std::string written;
    {
        LauncherStart start;
        start.settings = kSettings;
        start.place = place / "Game";
        LauncherSession launcher(start);
        ASSERT_TRUE(launcher.window());
        std::string watch;
        std::string refusal;
        AgentRequest({"on-open", launcher.folder(), "velmora2010.toml.tmp", "kill", "Settings.exe"}, &watch,
                     &refusal);
        // Permission watches (fanotify) need root and a kernel built with them.
        if (!refusal.empty()) GTEST_SKIP() << "no file-open watch here: " << refusal;
        SelectComboItem(launcher.control(kIdWindowMode), 0);
        ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
        ASSERT_TRUE(WaitForOpenWatch(watch)) << "the save never reached its replacement";
        EXPECT_NE(launcher.wait_for_exit(), STILL_ACTIVE) << "the launcher was killed";
        EXPECT_EQ(launcher.settings_text(), kSettings);
        written = ReadFileBytes(launcher.in_folder("velmora2010.toml.tmp"));
        ASSERT_NE(written.find("fullscreen = true\r\n"), std::string::npos) << written;
    }
    LauncherStart again;
    again.place = place / "Game";
    LauncherSession launcher(again);
    ASSERT_TRUE(launcher.window());
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 300)) << "the old file reads as before";
    SaveWithWindowMode(launcher, 0, "Settings Saved");
    EXPECT_EQ(launcher.settings_text(), written);
    EXPECT_FALSE(FileExists(launcher.in_folder("velmora2010.toml.tmp")));
}

// Rounds of saves through the window that alternate between two texts, each
// round ended by a kill a random moment after one of its Save clicks: the file
// is always exactly the text before that save or the text it writes.
TEST(LauncherKilledDuringSave, AtRandomMomentsOfManySaves) {
    TempDir place;
    const std::string folder = place / "Game";
    std::mt19937 random(std::random_device{}());
    std::string texts[2];
    {
        LauncherStart start;
        start.settings = kSettings;
        start.place = folder;
        LauncherSession launcher(start);
        ASSERT_TRUE(launcher.window());
        for (int mode : {1, 0}) {
            SaveWithWindowMode(launcher, mode, "Settings Saved");
            texts[mode] = launcher.settings_text();
        }
        ASSERT_NE(texts[0], texts[1]);
    }
    int saves = 2;
    int on_new = 0;
    constexpr int kRounds = 6;
    for (int round = 0; round < kRounds; ++round) {
        LauncherStart start;
        start.place = folder;
        LauncherSession launcher(start);
        ASSERT_TRUE(launcher.window());
        const std::string before_round = ReadFileBytes(launcher.in_folder("velmora2010.toml"));
        ASSERT_TRUE(before_round == texts[0] || before_round == texts[1]);
        int mode = before_round == texts[0] ? 1 : 0;
        const int last = std::uniform_int_distribution<int>(1, 5)(random);
        for (int save = 0; save < last; ++save, mode = 1 - mode) {
            ++saves;
            SaveWithWindowMode(launcher, mode, "Settings Saved");
            ASSERT_EQ(launcher.settings_text(), texts[mode]);
        }
        // The killed save: it may not have begun, be half done, or be done.
        SelectComboItem(launcher.control(kIdWindowMode), mode);
        ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
        Sleep(std::uniform_int_distribution<DWORD>(0, 12)(random));
        {
            UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, launcher.process_id()));
            ASSERT_TRUE(process);
            TerminateProcess(process.get(), 9);
            WaitForSingleObject(process.get(), 10000);
        }
        ++saves;
        const std::string after = ReadFileBytes(launcher.in_folder("velmora2010.toml"));
        EXPECT_TRUE(after == texts[0] || after == texts[1]) << "round " << round << ":\n" << after;
        if (after == texts[mode]) ++on_new;
    }
    std::printf("%d saves through the window, %d of them killed; %d kills came after the replacement\n", saves,
                kRounds, on_new);
}

// The launcher's save in a loop as fast as it goes, killed at random moments:
// most kills land inside a save, and the file is always one whole text.
TEST(LauncherKilledDuringSave, TheSaveItselfAtRandomMomentsOfAFastLoop) {
    TempDir place;
    const std::string settings = place / "velmora2010.toml";
    const std::string texts[2] = {SaveLoopText(0), SaveLoopText(1)};
    std::mt19937 random(std::random_device{}());
    int whole[2] = {0, 0};
    int midway = 0;
    constexpr int kRounds = 150;
    for (int round = 0; round < kRounds; ++round) {
        std::string command_line = "\"" + TestBinDir() + "\\fault_save_loop.exe\" \"" + settings + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        ASSERT_TRUE(CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                                   nullptr, &startup, &info));
        CloseHandle(info.hThread);
        UniqueHandle process(info.hProcess);
        // Past the first save, then a random moment of the loop.
        for (int i = 0; i < 500 && !FileExists(settings); ++i) Sleep(5);
        Sleep(std::uniform_int_distribution<DWORD>(5, 120)(random));
        ASSERT_EQ(WaitForSingleObject(process.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the loop stopped by itself";
        TerminateProcess(process.get(), 9);
        WaitForSingleObject(process.get(), 10000);
        const std::string after = ReadFileBytes(settings);
        const bool first = after == texts[0];
        ASSERT_TRUE(first || after == texts[1]) << "round " << round << ": " << after.size() << " bytes";
        ++whole[first ? 0 : 1];
        // A temporary file left behind: the kill fell inside a save.
        if (FileExists(settings + ".tmp")) ++midway;
    }
    // Both texts turn up: the kills fell at different points of the loop.
    EXPECT_GT(whole[0], 0);
    EXPECT_GT(whole[1], 0);
    std::printf("%d kills: %d left the first text, %d the second; %d fell inside a save\n", kRounds, whole[0],
                whole[1], midway);
}
