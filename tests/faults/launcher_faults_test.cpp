// The launcher's settings save against faults made for real: a full disk, a
// disk turned read-only or taken away under the running launcher, and the
// launcher killed in the middle of its saves. The settings file is never left
// half written, and a failure is never shown as success.

#include "common/win32_text.h"
#include "launcher/ui/control_ids.h"
#include "tests/faults/save_loop_texts.h"
#include "tests/faults/test_disk.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

const std::string kSettings = "# mine\r\nfullscreen = false\r\ncustom_mod_key = 7\r\n";
const std::string kNotSaved = "Settings could not be saved to velmora2010.toml.\r\n\r\n";

// Changes a setting and presses Save; returns the box that answers it.
std::string SaveWithWindowMode(const LauncherSession& launcher, int mode, const std::string& caption) {
    SelectComboItem(launcher.control(kIdWindowMode), mode);
    ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
    const std::string text = answer_box(launcher, caption);
    EXPECT_TRUE(WaitUntilIdle(launcher.window()));
    return text;
}

// "Access denied" names the folder the account may not write to.
std::string ReasonText(DWORD reason, const std::string& folder) {
    if (reason != ERROR_ACCESS_DENIED) return Win32ErrorText(reason);
    return "The folder " + folder + " cannot be written: this Windows account has no write access to it.\r\n\r\n" +
           Win32ErrorText(reason);
}

// The failed save is shown with its reason, no success follows, and the file keeps its bytes.
void ExpectSaveRefused(const LauncherSession& launcher, const std::vector<DWORD>& reasons) {
    const std::string text = SaveWithWindowMode(launcher, 0, "Settings Not Saved");
    bool named = false;
    for (DWORD reason : reasons) named = named || text == kNotSaved + ReasonText(reason, launcher.folder());
    EXPECT_TRUE(named) << text;
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 500)) << "no \"Settings saved\" after it";
}

}  // namespace

// The launcher runs from a disk that then fills up, turns read-only or goes
// away: each save is refused with the system's reason; where the file can
// still be read it keeps its bytes and no partial file is left; and once the
// disk has room again the same launcher saves.
TEST(LauncherDiskFaults, ASaveOnAFailingDiskIsRefusedAndKeepsTheOldFile) {
    SKIP_WITHOUT_AGENT();
    struct Case {
        const char* name;
        std::function<void(TestDisk&)> fault;
        std::vector<DWORD> reasons;
        bool readable;
        std::function<void(TestDisk&)> mend;  // none when the disk stays as it is
    };
    const Case cases[] = {
        {"full",
         [](TestDisk& disk) { ASSERT_GT(disk.fill(), 0u); },
         {ERROR_DISK_FULL},
         true,
         [](TestDisk& disk) { DeleteFileA(disk.path("filler.bin").c_str()); }},
        {"turned read-only",
         [](TestDisk& disk) { disk.make_read_only(); },
         {ERROR_WRITE_PROTECT, ERROR_ACCESS_DENIED},
         true,
         {}},
        {"taken away", [](TestDisk& disk) { disk.remove(); }, {ERROR_PATH_NOT_FOUND}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Room for the launcher itself; the fault comes once it runs.
        TestDisk disk("24m");
        ASSERT_TRUE(disk.ok());
        LauncherStart start;
        start.settings = kSettings;
        start.place = disk.path("Game");
        LauncherSession launcher(start);
        ASSERT_TRUE(launcher.window());
        c.fault(disk);

        ExpectSaveRefused(launcher, c.reasons);
        if (c.readable) {
            EXPECT_EQ(launcher.settings_text(), kSettings);
            EXPECT_FALSE(FileExists(launcher.in_folder("velmora2010.toml.tmp"))) << "no partial file is left";
        }
        if (c.mend) {
            c.mend(disk);
            SaveWithWindowMode(launcher, 0, "Settings Saved");
            EXPECT_NE(launcher.settings_text().find("fullscreen = true\r\n"), std::string::npos);
        }
    }
}

// "--check-update" on a full disk: the result goes through a temporary
// file, so the earlier result stays whole instead of being cut to nothing.
TEST(LauncherDiskFaults, AHeadlessCheckOnAFullDiskKeepsTheEarlierResultWhole) {
    SKIP_WITHOUT_AGENT();
    TestDisk disk("24m");
    ASSERT_TRUE(disk.ok());
    const std::string folder = disk.path("Game");
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string exe = folder + "\\Settings.exe";
    ASSERT_TRUE(CopyFileA((TestBinDir() + "\\ZelvorLauncher.exe").c_str(), exe.c_str(), FALSE));
    const std::string result = folder + "\\update_check_result.txt";
    const std::string earlier = "state=up_to_date\r\ncurrent=v0.8\r\nlatest=v0.8\r\nurl=\r\n";
    WriteFileBytes(result, earlier);
    ASSERT_GT(disk.fill(), 0u);

    prepare_launcher_environment();  // no network: the check fails, and its result is new
    const ProcessOutcome run = RunAndCapture("\"" + exe + "\" --check-update", folder);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(ReadFileBytes(result), earlier);
    EXPECT_FALSE(FileExists(result + ".tmp"));

    DeleteFileA(disk.path("filler.bin").c_str());
    const ProcessOutcome again = RunAndCapture("\"" + exe + "\" --check-update", folder);
    EXPECT_EQ(again.exitCode, 0u);
    EXPECT_EQ(ReadFileBytes(result), "state=check_failed\r\ncurrent=v0.8\r\nlatest=\r\nurl=\r\n");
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
        AgentRequest({"on-open", launcher.folder(), "velmora2010.toml.tmp", "kill", "Settings.exe"}, &watch, &refusal);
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

// The launcher's save in a loop as fast as it goes, killed at random moments:
// most kills land inside a save, and the file is always one whole text. (The
// window's own save is killed at its one risky moment by the test above.)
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
                                   nullptr, &startup, &info))
            << "round " << round << ": " << Win32ErrorText(GetLastError());
        CloseHandle(info.hThread);
        UniqueHandle process(info.hProcess);
        // Past the first save, then a random moment of the loop.
        for (int i = 0; i < 500 && !FileExists(settings); ++i) Sleep(5);
        Sleep(std::uniform_int_distribution<DWORD>(5, 120)(random));
        ASSERT_EQ(WaitForSingleObject(process.get(), 0), static_cast<DWORD>(WAIT_TIMEOUT))
            << "the loop stopped by itself";
        TerminateProcess(process.get(), 9);
        WaitForSingleObject(process.get(), 10000);
        const std::string after = ReadFileBytes(settings);
        const bool first = after == texts[0];
        ASSERT_TRUE(first || after == texts[1]) << "round " << round << ": " << after.size() << " bytes";
        ++whole[first ? 0 : 1];
        // A temporary file left behind: the kill fell inside a save.
        if (FileExists(settings + ".tmp")) ++midway;
    }
    // Both texts turn up, and some kills fell inside a save: the kills came at
    // different points of the loop, not only between two saves.
    EXPECT_GT(whole[0], 0);
    EXPECT_GT(whole[1], 0);
    EXPECT_GT(midway, 0);
    std::printf("%d kills: %d left the first text, %d the second; %d fell inside a save\n", kRounds, whole[0], whole[1],
                midway);
}
