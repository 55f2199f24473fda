// Failures of the settings file made to happen for real: the player is told,
// and the file keeps its bytes.
#include "launcher/ui/control_ids.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The tests compare the whole text, so a rewrite that dropped the comment line or changed the line
// ends would show too. Picking entry 0 of the window mode list turns fullscreen = false into true,
// so a save that slipped through would also show.
const std::string kSettings = "# mine\r\nfullscreen = false\r\ncustom_mod_key = 7\r\n";
constexpr const char* kNotSaved = "Settings could not be saved to velmora2010.toml.\r\n\r\n";

// Another program holding the file open without sharing, until the object
// goes or, with `hold_ms`, for that long.
class FileHolder {
public:
    // Returns once the helper has created the marker file path + ".held", so the caller's next
    // step meets a file that is already held. An empty hold_ms adds no third argument to the
    // helper's command line. If the helper cannot start, process_ stays empty and release() does
    // nothing; the failure is recorded with ADD_FAILURE because a fatal ASSERT cannot be used in a
    // constructor.
    explicit FileHolder(const std::string& path, const std::string& hold_ms = {}) {
        const std::string ready = path + ".held";
        // Not const, because CreateProcessA takes the command line as a writable buffer.
        std::string command_line =
            "\"" + TestBinDir() + "\\file_holder.exe\" \"" + path + "\" \"" + ready + "\" " + hold_ms;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!CreateProcessA(nullptr, command_line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                            &startup, &info)) {
            ADD_FAILURE() << "cannot start file_holder";
            return;
        }
        CloseHandle(info.hThread);
        process_.reset(info.hProcess);
        // Up to 200 * 25 ms, about five seconds, for the helper to get hold of the file.
        for (int i = 0; i < 200 && !FileExists(ready); ++i) Sleep(25);
        EXPECT_TRUE(FileExists(ready)) << "the file is not held";
        // Without this, a second holder of the same path would find the old marker and return
        // before its own helper holds the file.
        DeleteFileA(ready.c_str());
    }
    ~FileHolder() { release(); }
    // Ending the process makes Windows close its handles, the one on the held file included.
    // TerminateProcess may return before the process is gone, hence the wait. A second call, such
    // as the destructor's after an explicit release, finds process_ empty and does nothing.
    void release() {
        if (!process_) return;
        TerminateProcess(process_.get(), 0);
        WaitForSingleObject(process_.get(), 5000);
        process_.reset();
    }

private:
    UniqueHandle process_;
};

// Occupies the name of the save's temporary file with a folder, so that no file can be created
// there and the save fails while the settings file itself stays free to read.
void folder_for_the_temporary_file(const std::string& folder) {
    ASSERT_TRUE(CreateDirectoryA((folder + "\\velmora2010.toml.tmp").c_str(), nullptr));
}

void place_game(const std::string& folder) {
    ASSERT_TRUE(
        CopyFileA((TestBinDir() + "\\fake_game.exe").c_str(), (folder + "\\Korvel Velmora 2010.exe").c_str(), FALSE));
}

// What the stand-in game was given, once it has written it; empty when it never ran.
std::string game_run(const LauncherSession& launcher) {
    const std::string record = launcher.in_folder("game_run.txt");
    for (int i = 0; i < 200 && !FileExists(record); ++i) Sleep(50);
    return FileExists(record) ? ReadFileBytes(record) : std::string();
}

// With a start position of 0, rfind can match only at the very beginning and does not search the
// rest of the text.
bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

constexpr const char* kHeld =
    "Another program holds velmora2010.toml open (a backup or sync tool, a virus scanner or "
    "an editor), so it could not be replaced. Close that program and try again.";

}  // namespace

TEST(LauncherFailures, AFailedSaveIsAnErrorNotSettingsSaved) {
    LauncherSession launcher(LauncherStart{kSettings, {}, folder_for_the_temporary_file});
    ASSERT_TRUE(launcher.window());
    SelectComboItem(launcher.control(kIdWindowMode), 0);
    ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
    const std::string text = answer_box(launcher, "Settings Not Saved");
    EXPECT_TRUE(starts_with(text, kNotSaved)) << text;
    EXPECT_GT(text.size(), std::string(kNotSaved).size()) << "the system's reason follows";
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    // Absence can only be shown by waiting, so this costs half a second when the test passes.
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 500)) << "no \"Settings saved\" after it";
    EXPECT_EQ(launcher.settings_text(), kSettings);
}

// A virus scanner that opens the new file for a moment does not make the
// save fail; one that never lets go does, and the file keeps its bytes.
TEST(LauncherFailures, ASaveWaitsForAProgramHoldingTheFileForAMoment) {
    LauncherSession launcher(kSettings);
    ASSERT_TRUE(launcher.window());
    SelectComboItem(launcher.control(kIdWindowMode), 0);
    {
        FileHolder scanner(launcher.in_folder("velmora2010.toml"), "200");
        ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
        answer_box(launcher, "Settings Saved");
    }
    EXPECT_NE(launcher.settings_text().find("fullscreen = true\r\n"), std::string::npos) << launcher.settings_text();

    const std::string saved = launcher.settings_text();
    SelectComboItem(launcher.control(kIdWindowMode), 1);
    {
        FileHolder holder(launcher.in_folder("velmora2010.toml"));
        ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
        const std::string text = answer_box(launcher, "Settings Not Saved");
        // The temporary file was written: the folder is not what refused.
        EXPECT_TRUE(starts_with(text, kNotSaved + std::string(kHeld) + "\r\n\r\n")) << text;
        EXPECT_EQ(text.find("cannot be written"), std::string::npos) << text;
    }
    EXPECT_EQ(launcher.settings_text(), saved);
}

// PLAY while another program holds the file: answered Yes, the game starts
// with the settings the launcher last read, which the file still holds, and
// neither with the unsaved choices nor with built-in values.
TEST(LauncherFailures, PlayWhileTheFileIsHeldStartsTheGameWithTheSettingsLastRead) {
    const std::string settings =
        "anisotropic_override = 16\r\npresent_effect = \"fsr\"\r\npresent_fsr_quality_mode = \"quality\"\r\n";
    LauncherSession launcher(LauncherStart{settings, {}, place_game});
    ASSERT_TRUE(launcher.window());
    SelectTab(launcher.control(kIdTabs), kPageGraphics);
    SelectComboItem(launcher.control(kIdAnisotropic), 0);  // Off, never saved
    FileHolder holder(launcher.in_folder("velmora2010.toml"));
    ClickButtonOpeningDialog(launcher.control(kIdPlay));
    const std::string text = answer_box(launcher, "Settings Not Saved", IDYES);
    EXPECT_NE(text.find(kHeld), std::string::npos) << text;
    EXPECT_EQ(launcher.wait_for_exit(), 0u);
    const std::string run = game_run(launcher);
    for (const char* variable : {"\nTARN_ANISOTROPIC_OVERRIDE=16\n", "\nTARN_PRESENT_EFFECT=fsr\n",
                                 "\nTARN_PRESENT_FSR_QUALITY_MODE=quality\n"}) {
        EXPECT_NE(run.find(variable), std::string::npos) << variable << " in\n" << run;
    }
    holder.release();
    EXPECT_EQ(launcher.settings_text(), settings);
}

// A file that could not be read at start and still cannot at PLAY: answered
// Yes, the player sees the read error and no game starts with values the
// file does not hold.
TEST(LauncherFailures, PlayWithAFileThatCannotBeReadShowsTheReadErrorAndStartsNothing) {
    std::unique_ptr<FileHolder> holder;
    LauncherSession launcher(LauncherStart{kSettings, {}, [&](const std::string& folder) {
                                               place_game(folder);
                                               holder = std::make_unique<FileHolder>(folder + "\\velmora2010.toml");
                                           }});
    ASSERT_TRUE(launcher.window());
    answer_box(launcher, "Settings Not Read");
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    ClickButtonOpeningDialog(launcher.control(kIdPlay));
    const std::string question = answer_box(launcher, "Settings Not Saved", IDYES);
    EXPECT_NE(question.find("The file could not be read, so it was left as it is."), std::string::npos) << question;
    const std::string read_error = answer_box(launcher, "Settings Not Read");
    EXPECT_TRUE(starts_with(read_error, "velmora2010.toml could not be read, so the game was not started.\r\n\r\n"))
        << read_error;
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(launcher.wait_for_exit(300), STILL_ACTIVE) << "the launcher stays";
    EXPECT_FALSE(FileExists(launcher.in_folder("game_run.txt")));
    holder->release();
    EXPECT_EQ(launcher.settings_text(), kSettings);
}

// An external GPU the file names that is unplugged: the file keeps it, the
// game starts with the automatic choice, and the player is told once. (Wine
// offers one adapter, index 0.)
TEST(LauncherFailures, ANotConnectedAdapterStartsTheGameWithTheAutomaticChoiceAndSaysSoOnce) {
    const std::string settings = "d3d12_adapter = 2\r\n";
    LauncherStart start{settings, {}};
    // Not a program: the first start fails, and the launcher stays.
    start.prepare = [](const std::string& folder) {
        WriteFileBytes(folder + "\\Korvel Velmora 2010.exe", "not a program");
    };
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    ClickButtonOpeningDialog(launcher.control(kIdPlay));
    EXPECT_EQ(answer_box(launcher, "Graphics Card Not Connected"),
              "Adapter 2, the graphics card the settings choose, is not connected, so the game chooses its graphics "
              "card itself. The settings keep Adapter 2 for when it is back.");
    answer_box(launcher, "Launch Error");
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));

    place_game(launcher.folder());
    ClickButtonOpeningDialog(launcher.control(kIdPlay));
    EXPECT_EQ(launcher.wait_for_exit(), 0u) << "no second note holds the start";
    EXPECT_NE(game_run(launcher).find("\nTARN_D3D12_ADAPTER=-1\n"), std::string::npos);
    EXPECT_NE(launcher.settings_text().find("d3d12_adapter = 2\r\n"), std::string::npos) << launcher.settings_text();
}

// PLAY after a failed save asks before it starts the game, and then starts
// it with the file's settings, not with the unsaved choices.
TEST(LauncherFailures, PlayAfterAFailedSaveAsksAndStartsWithTheSettingsLastSaved) {
    // The file says 4 and the list is set to Off below, so the value the game receives tells which
    // of the two was used.
    const std::string settings = kSettings + "anisotropic_override = 4\r\n";
    LauncherSession launcher(LauncherStart{settings, {}, [](const std::string& folder) {
                                               folder_for_the_temporary_file(folder);
                                               CopyFileA((TestBinDir() + "\\fake_game.exe").c_str(),
                                                         (folder + "\\Korvel Velmora 2010.exe").c_str(), FALSE);
                                           }});
    ASSERT_TRUE(launcher.window());
    SelectComboItem(launcher.control(kIdAnisotropic), 0);  // Off, not saved
    const std::string question = "\r\n\r\nStart the game with the settings last saved?";
    ClickButtonOpeningDialog(launcher.control(kIdPlay));
    std::string text = answer_box(launcher, "Settings Not Saved", IDNO);
    EXPECT_TRUE(starts_with(text, kNotSaved)) << text;
    EXPECT_TRUE(text.ends_with(question)) << text;
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(launcher.wait_for_exit(300), STILL_ACTIVE) << "No returns to the window";
    EXPECT_FALSE(FileExists(launcher.in_folder("game_run.txt")));

    // The blocking folder is still there, so the second press fails to save in the same way and
    // asks again.
    ClickButtonOpeningDialog(launcher.control(kIdPlay));
    text = answer_box(launcher, "Settings Not Saved", IDYES);
    EXPECT_TRUE(text.ends_with(question)) << text;
    EXPECT_EQ(launcher.wait_for_exit(), 0u);
    const std::string record = launcher.in_folder("game_run.txt");
    // The launcher may end before the game has written its record; wait up to 200 * 50 ms, ten
    // seconds.
    for (int i = 0; i < 200 && !FileExists(record); ++i) Sleep(50);
    const std::string run = ReadFileBytes(record);
    // The line breaks on both sides match the whole line, so a value such as 40 would not pass for
    // 4.
    EXPECT_NE(run.find("\nTARN_ANISOTROPIC_OVERRIDE=4\n"), std::string::npos) << run;
    EXPECT_EQ(launcher.settings_text(), settings);
}

TEST(LauncherFailures, AFailedStartUpCorrectionIsShownOnceTheWindowIsUp) {
    // No button is pressed in this test: the save that fails is the one the launcher makes by
    // itself at the start.
    const std::string broken = "draw_resolution_scale_x = 3\r\nnative_2x_msaa = true\r\n";
    LauncherSession launcher(LauncherStart{broken, {}, folder_for_the_temporary_file});
    ASSERT_TRUE(launcher.window());
    EXPECT_TRUE(starts_with(answer_box(launcher, "Settings Not Saved"), kNotSaved));
    EXPECT_EQ(launcher.settings_text(), broken);
}

TEST(LauncherFailures, AFileThatCannotBeReadIsNeverSavedOver) {
    TempDir scratch;
    // Kept outside the lambda so that the hold outlasts the prepare step and can be ended later in
    // the test.
    std::unique_ptr<FileHolder> holder;
    LauncherSession launcher(LauncherStart{kSettings, {}, [&](const std::string& folder) {
                                               holder = std::make_unique<FileHolder>(folder + "\\velmora2010.toml");
                                           }});
    ASSERT_TRUE(launcher.window());
    const std::string read_error = answer_box(launcher, "Settings Not Read");
    EXPECT_TRUE(starts_with(read_error, "velmora2010.toml exists but could not be read.")) << read_error;
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));

    // Released now, the file could be replaced: the launcher still refuses,
    // since it never read the lines it would drop.
    holder->release();
    ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
    const std::string text = answer_box(launcher, "Settings Not Saved");
    EXPECT_TRUE(starts_with(text, kNotSaved)) << text;
    // Shows that the refusal goes back to the failed read, as the file is no longer held at this
    // point.
    EXPECT_NE(text.find("could not be read"), std::string::npos) << text;
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(launcher.settings_text(), kSettings);
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 300)) << "the read error is shown once";
    // Closing the window must not write the file either, hence the second comparison after it.
    EXPECT_EQ(launcher.close(), 0u);
    EXPECT_EQ(launcher.settings_text(), kSettings);
}

TEST(LauncherFailures, AResetWhoseBackupFailsChangesNothing) {
    LauncherSession launcher(kSettings);
    ASSERT_TRUE(launcher.window());
    // Differs from kSettings, so a reset that went through would change the settings file.
    WriteFileBytes(launcher.in_folder("velmora2010.default.toml"), "anisotropic_override = 16\r\n");
    // An unsaved choice that differs from the file's fullscreen = false: if the controls were
    // reloaded from the file or the defaults, the selection check below would notice.
    SelectComboItem(launcher.control(kIdWindowMode), 0);
    {
        FileHolder holder(launcher.in_folder("velmora2010.toml"));
        ClickButtonOpeningDialog(launcher.control(kIdResetDefaults));
        answer_box(launcher, "Reset to Installed Defaults", IDYES);
        const std::string text = answer_box(launcher, "Settings Not Reset");
        EXPECT_TRUE(starts_with(text, "velmora2010.toml could not be backed up, so nothing was reset.\r\n\r\n"))
            << text;
        ASSERT_TRUE(WaitUntilIdle(launcher.window()));
        EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 300)) << "no \"restored\" message";
    }
    EXPECT_EQ(launcher.settings_text(), kSettings);
    EXPECT_EQ(ComboSelection(launcher.control(kIdWindowMode)), 0) << "the controls keep the player's choice";
    WIN32_FIND_DATAA found{};
    // The end of a backup's name is not fixed, so a pattern looks for it; INVALID_HANDLE_VALUE
    // means that nothing matched.
    HANDLE search = FindFirstFileA(launcher.in_folder("velmora2010.toml.bak-reset-*").c_str(), &found);
    EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "no backup was left";
    if (search != INVALID_HANDLE_VALUE) FindClose(search);
}
