#include "installer/pipeline/install_finishing.h"
#include "installer/pipeline/program_access.h"
#include "installer/pipeline/uninstall_entry.h"

#include "common/file_system.h"
#include "common/installer_settings_text.h"
#include "common/uninstall_entry_win32.h"
#include "common/win32_text.h"
#include "installer/core/install_options.h"
#include "installer/log/install_log.h"
#include "installer/core/install_state.h"
#include "tests/installer/log/logged_lines.h"
#include "tests/installer/pipeline/icon_test_files.h"
#include "tests/installer/pipeline/shortcut_test_files.h"
#include "tests/support/standin_calls.h"
#include "tests/support/win_test_support.h"

#include <windows.h>
#include <sddl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

std::vector<std::string> SplitLines(const std::string& text, const std::string& end) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size()) {
        lines.push_back(text.substr(start, at - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string DocumentsFolder() {
    char path[MAX_PATH] = {};
    EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    return path;
}

constexpr const char* kOverrides = "Software\\Wine\\DllOverrides";

// Puts the icacls and robocopy stand-ins where the installer starts the real
// tools, the session prefix's system folder, and names them native there while
// the object lives; afterwards Wine's own stubs are started again.
class ToolStandIns {
public:
    ToolStandIns() {
        char folder[MAX_PATH] = {};
        GetSystemDirectoryA(folder, MAX_PATH);
        system_ = folder;
        for (const std::string tool : {"icacls", "robocopy"}) {
            const std::string installed = system_ + "\\" + tool + ".exe";
            // The prefix's own file is a hard link to the template's: replaced, never written through.
            DeleteFileA(installed.c_str());
            EXPECT_TRUE(CopyFileA(StandInProgram(tool).c_str(), installed.c_str(), FALSE));
            DeleteFileA(Record(tool).c_str());
            EXPECT_EQ(RegSetKeyValueA(HKEY_CURRENT_USER, kOverrides, (tool + ".exe").c_str(), REG_SZ, "native", 7),
                      ERROR_SUCCESS);
        }
    }
    ~ToolStandIns() {
        for (const char* tool : {"icacls.exe", "robocopy.exe"}) RegDeleteKeyValueA(HKEY_CURRENT_USER, kOverrides, tool);
    }
    ToolStandIns(const ToolStandIns&) = delete;
    ToolStandIns& operator=(const ToolStandIns&) = delete;

    // One entry per call, each the list of its arguments.
    std::vector<std::vector<std::string>> Calls(const std::string& tool) const {
        std::vector<std::vector<std::string>> calls;
        for (const RecordedCall& call : RecordedCalls(Record(tool))) calls.emplace_back(call.begin() + 1, call.end());
        return calls;
    }

private:
    // What the stand-in records beside itself.
    std::string Record(const std::string& tool) const { return system_ + "\\" + tool + ".cmdline"; }

    std::string system_;
};

class FinishInstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedOptions_ = installOptions;
        savedState_ = {vsPath, llvmBin, sdkRoot};
        RemoveInstalledShortcuts();

        installOptions.installerDir = package.path();
        installOptions.offlineMode = true;
        vsPath = "C:\\BuildTools";
        llvmBin = "C:\\Program Files\\LLVM\\bin";
        sdkRoot = "C:\\Users\\Player\\AppData\\Local\\Zelvor\\sdk\\0.3.3";

        ASSERT_TRUE(CreateDirectoryA((package / "builder").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((package / "builder\\launcher").c_str(), nullptr));
        ASSERT_TRUE(CopyFileA((TestBinDir() + "\\ZelvorLauncher.exe").c_str(), launcher.c_str(), FALSE));
        ASSERT_TRUE(CreateDirectoryA((package / "builder\\licenses").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryA((package / "builder\\licenses\\third-party").c_str(), nullptr));
        WriteFileBytes(package / "builder\\licenses\\LICENSE.txt", "MIT\r\n");
        WriteFileBytes(package / "builder\\licenses\\third-party\\libstdc++.txt", "GPL with exception\r\n");
        WriteFileBytes(icon, AsString(MakeIcon({{16, 16, 32, 40, 0}, {32, 32, 32, 60, 0}})));

        ASSERT_TRUE(
            CopyFileA((TestBinDir() + "\\fake_game.exe").c_str(), (dest / "Korvel Velmora 2010.exe").c_str(), FALSE));
    }

    void TearDown() override {
        RemoveInstalledShortcuts();
        RemoveUninstallEntry(dest.path());
        RemoveUninstallEntry("Z:\\proc");
        installOptions = savedOptions_;
        vsPath = savedState_[0];
        llvmBin = savedState_[1];
        sdkRoot = savedState_[2];
    }

    // Runs FinishInstall and returns what it logged.
    std::string Finish(const std::string& destDir, int32_t jobs) {
        const size_t before = LogTextSnapshot().size();
        FinishInstall(destDir, jobs);
        return LogTextSnapshot().substr(before);
    }

    ToolStandIns standIns;
    TempDir package;
    TempDir dest;
    std::string launcher = package / "builder\\launcher\\ZelvorLauncher.exe";
    std::string icon = package / "game_logo.ico";

private:
    InstallOptions savedOptions_;
    std::vector<std::string> savedState_;
};

std::string DefaultSettingsText() {
    std::string text;
    for (std::string_view line : installer_settings_lines) text.append(line).append("\r\n");
    return text;
}

}  // namespace

TEST_F(FinishInstallTest, AFirstInstallLeavesACompleteGameFolder) {
    CreateDirectoryA((dest / "logs").c_str(), nullptr);
    for (int i = 0; i < 7; ++i) {
        const std::string log = dest / ("logs\\velmora2010_" + std::to_string(i) + ".log");
        WriteFileBytes(log, "log");
        // Older numbers are older files.
        FILETIME time{static_cast<DWORD>(i) * 10000000u, 30000000u};
        HANDLE file = CreateFileA(log.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        SetFileTime(file, nullptr, nullptr, &time);
        CloseHandle(file);
    }
    const std::string saves = DocumentsFolder() + "\\Korvel Velmora 2010";
    const std::string savedGame = saves + "\\fin_" + std::to_string(GetCurrentProcessId()) + ".sav";
    CreateDirectoryA(saves.c_str(), nullptr);
    WriteFileBytes(savedGame, "progress");

    const std::string logged = Finish(dest.path(), 6);

    EXPECT_EQ(logged,
              "[STEP 94%] Installing the Settings Launcher and configuration...\r\n"
              "Embedding the game icon into Korvel Velmora 2010.exe...\r\n"
              "Created default velmora2010.toml.\r\n"
              "Created velmora2010.default.toml baseline snapshot.\r\n"
              "Saves directory (preserved across installs): " +
                  saves +
                  "\r\n"
                  "Granting this user write access to the install folder...\r\n"
                  "[STEP 97%] Creating Desktop and Start Menu shortcuts...\r\n"
                  "Registered in Apps & features for all users.\r\n");

    EXPECT_EQ(ReadFileBytes(dest / "Settings.exe"), ReadFileBytes(launcher));
    EXPECT_EQ(ReadFileBytes(dest / "licenses\\LICENSE.txt"), "MIT\r\n");
    EXPECT_EQ(ReadFileBytes(dest / "licenses\\third-party\\libstdc++.txt"), "GPL with exception\r\n");
    EXPECT_EQ(ReadFileBytes(dest / "game_logo.ico"), ReadFileBytes(icon));

    const std::string settings = ReadFileBytes(dest / "velmora2010.toml");
    EXPECT_EQ(settings, DefaultSettingsText());
    const std::vector<std::string> lines = SplitLines(settings, "\r\n");
    ASSERT_EQ(lines.size(), 29u);
    EXPECT_EQ(lines[0], "# 2010 Korvel Velmora Ostrevia PC Port Settings");
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[28], "present_fsr_sharpness_reduction = 0.0");
    EXPECT_EQ(settings.find('\n'), settings.find("\r\n") + 1);
    EXPECT_EQ(ReadFileBytes(dest / "velmora2010.default.toml"), settings);

    EXPECT_TRUE(DirectoryExists(dest / "logs"));
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(FileExists(dest / ("logs\\velmora2010_" + std::to_string(i) + ".log")), i >= 2) << i;
    }
    EXPECT_EQ(ReadFileBytes(savedGame), "progress");
    DeleteFileA(savedGame.c_str());

    EXPECT_EQ(ReadFileBytes(dest / "offline-install.txt"),
              "Installed by Zelvor Offline Installer v2\r\n"
              "Tarnwell SDK: C:\\Users\\Player\\AppData\\Local\\Zelvor\\sdk\\0.3.3\r\n"
              "LLVM: C:\\Program Files\\LLVM\\bin\r\n"
              "Visual Studio: C:\\BuildTools\r\n"
              "Build jobs: 6\r\n"
              "Toolchain source: bundled payload (no downloads).\r\n");
    EXPECT_FALSE(FileExists(dest / "online-install.txt"));

    // The grant names this user, not the Users group, with inheritance for the whole tree.
    // The programs' own access lists follow it.
    const auto grants = standIns.Calls("icacls");
    ASSERT_EQ(grants.size(), 1u + 3 * 2);
    const std::vector<std::string> grant = {dest.path(), "/grant", "*" + AccountSidByName() + ":(OI)(CI)M", "/T", "/C",
                                            "/L",        "/Q"};
    EXPECT_EQ(grants[0], grant);
    EXPECT_EQ(grants[0][2].rfind("*S-1-5-21-", 0), 0u) << grants[0][2];

    // robocopy is handed the destination folder itself, no quote swallowed by a trailing backslash.
    const auto copies = standIns.Calls("robocopy");
    ASSERT_EQ(copies.size(), 1u);
    const std::vector<std::string> copy = {
        package / "builder\\licenses", dest / "licenses", "/E", "/R:1", "/W:1", "/NFL", "/NDL", "/XJ"};
    EXPECT_EQ(copies[0], copy);

    const ShortcutFields play = ReadShortcut(InstalledShortcuts()[0].linkPath);
    ASSERT_TRUE(play.loaded);
    EXPECT_EQ(play.target, dest / "Settings.exe");
    for (const ExpectedShortcut& shortcut : InstalledShortcuts()) {
        EXPECT_TRUE(FileExists(shortcut.linkPath)) << shortcut.linkPath;
    }
}

TEST_F(FinishInstallTest, AReinstallKeepsTheUsersSettingsAndReplacesTheProgramFiles) {
    Finish(dest.path(), 4);
    const std::string userSettings = "resolution = \"2560x1440\"\r\nfullscreen = true\r\n";
    const std::string userSnapshot = "resolution = \"1280x720\"\r\n";
    WriteFileBytes(dest / "velmora2010.toml", userSettings);
    WriteFileBytes(dest / "velmora2010.default.toml", userSnapshot);
    ASSERT_TRUE(CopyFileA((TestBinDir() + "\\fake_game.exe").c_str(), launcher.c_str(), FALSE));
    WriteFileBytes(icon, AsString(MakeIcon({{48, 48, 32, 30, 0}})));
    installOptions.offlineMode = false;

    const std::string logged = Finish(dest.path(), 4);

    EXPECT_EQ(logged.find("velmora2010"), std::string::npos) << logged;
    EXPECT_EQ(ReadFileBytes(dest / "velmora2010.toml"), userSettings);
    EXPECT_EQ(ReadFileBytes(dest / "velmora2010.default.toml"), userSnapshot);
    EXPECT_EQ(ReadFileBytes(dest / "Settings.exe"), ReadFileBytes(launcher));
    EXPECT_EQ(ReadFileBytes(dest / "game_logo.ico"), ReadFileBytes(icon));
    // The online notes join the earlier offline ones, which stay.
    const std::vector<std::string> notes = SplitLines(ReadFileBytes(dest / "online-install.txt"), "\r\n");
    ASSERT_EQ(notes.size(), 6u);
    EXPECT_EQ(notes[0], "Installed by Zelvor Online Installer v2");
    EXPECT_EQ(notes[5], "Downloads are cached in " + ShellFolderPath(CSIDL_LOCAL_APPDATA).value_or("?") +
                            "\\Zelvor and can be reused for repairs.");
    EXPECT_TRUE(FileExists(dest / "offline-install.txt"));

    // Only the snapshot deleted: it comes back as a copy of the user's current settings.
    ASSERT_TRUE(DeleteFileA((dest / "velmora2010.default.toml").c_str()));
    const std::string relogged = Finish(dest.path(), 4);
    EXPECT_NE(relogged.find("Created velmora2010.default.toml baseline snapshot.\r\n"), std::string::npos);
    EXPECT_EQ(relogged.find("Created default velmora2010.toml."), std::string::npos);
    EXPECT_EQ(ReadFileBytes(dest / "velmora2010.default.toml"), userSettings);
}

// Both steps may fail without failing the run, but neither may claim success.
TEST_F(FinishInstallTest, AnIconThatDoesNotParseAndAFileInPlaceOfTheSavesFolderAreWarned) {
    WriteFileBytes(icon, "not an icon");
    const std::string saves = DocumentsFolder() + "\\Korvel Velmora 2010";
    const std::string aside = saves + ".aside";
    const bool movedAside = MoveFileA(saves.c_str(), aside.c_str()) != 0;
    WriteFileBytes(saves, "a file where the folder belongs");
    const std::string game = ReadFileBytes(dest / "Korvel Velmora 2010.exe");

    const std::string logged = Finish(dest.path(), 2);
    EXPECT_TRUE(DeleteFileA(saves.c_str()));
    if (movedAside) {
        EXPECT_TRUE(MoveFileA(aside.c_str(), saves.c_str()));
    }

    EXPECT_NE(logged.find("Embedding the game icon into Korvel Velmora 2010.exe...\r\n"
                          "WARNING: Could not embed the game icon into Korvel Velmora 2010.exe: " +
                          Win32ErrorText(ERROR_INVALID_DATA) + "\r\n"),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find("WARNING: Could not create the saves directory " + saves + ": " +
                          Win32ErrorText(ERROR_ALREADY_EXISTS) + "\r\n"),
              std::string::npos)
        << logged;
    EXPECT_EQ(logged.find("Saves directory (preserved"), std::string::npos) << logged;
    EXPECT_EQ(ReadFileBytes(dest / "Korvel Velmora 2010.exe"), game);
}

TEST_F(FinishInstallTest, WithoutALauncherOrIconTheRestStillHappens) {
    ASSERT_TRUE(DeleteFileA(launcher.c_str()));
    ASSERT_TRUE(DeleteFileA(icon.c_str()));
    const std::string logged = Finish(dest.path(), 2);
    EXPECT_EQ(logged.rfind("[STEP 94%] Installing the Settings Launcher and configuration...\r\n"
                           "WARNING: the Settings Launcher payload is missing; skipping Settings.exe.\r\n"
                           "Created default velmora2010.toml.\r\n",
                           0),
              0u)
        << logged;
    EXPECT_EQ(logged.find("Embedding"), std::string::npos);
    EXPECT_FALSE(FileExists(dest / "Settings.exe"));
    EXPECT_FALSE(FileExists(dest / "game_logo.ico"));
    // The launcher shortcuts are made anyway and point at the missing file.
    EXPECT_EQ(ReadShortcut(InstalledShortcuts()[0].linkPath).target, dest / "Settings.exe");
    EXPECT_TRUE(FileExists(dest / "offline-install.txt"));
}

TEST_F(FinishInstallTest, ASettingsFileThatCannotBeCreatedIsSkippedWithoutAWord) {
    // No file can be created in /proc, not even by root, whom Wine lets past read-only marks.
    const std::string unwritable = "Z:\\proc";
    ASSERT_TRUE(DirectoryExists(unwritable));
    // A launcher that cannot be copied there would fail the run first.
    ASSERT_TRUE(DeleteFileA(launcher.c_str()));
    const std::string logged = Finish(unwritable, 2);
    EXPECT_FALSE(FileExists(unwritable + "\\velmora2010.toml"));
    EXPECT_EQ(logged.find("velmora2010"), std::string::npos) << logged;
    EXPECT_NE(logged.find("[STEP 97%] Creating Desktop and Start Menu shortcuts...\r\n"), std::string::npos);
}

// Copies from a downloaded package carry its "Mark of the Web", and the shell
// would ask before it starts the installed launcher. Wine keeps a stream as a
// file of that name and CopyFile does not carry it, so the marks Windows would
// carry over are put on the copies beforehand.
TEST_F(FinishInstallTest, TheCopiesLoseTheDownloadMark) {
    const std::string mark = ":Zone.Identifier";
    const std::string zone = "[ZoneTransfer]\r\nZoneId=3\r\n";
    ASSERT_TRUE(CreateDirectoryA((dest / "licenses").c_str(), nullptr));
    const std::pair<std::string, std::string> copies[] = {{launcher, dest / "Settings.exe"},
                                                          {icon, dest / "game_logo.ico"},
                                                          {package / "builder\\licenses\\third-party\\libstdc++.txt",
                                                           dest / "licenses\\third-party\\libstdc++.txt"}};
    ASSERT_TRUE(CreateDirectoryA((dest / "licenses\\third-party").c_str(), nullptr));
    for (const auto& [source, copy] : copies) {
        WriteFileBytes(source + mark, zone);
        WriteFileBytes(copy + mark, zone);
    }
    Finish(dest.path(), 2);
    for (const auto& [source, copy] : copies) {
        EXPECT_EQ(ReadFileBytes(copy), ReadFileBytes(source)) << copy;
        EXPECT_FALSE(FileExists(copy + mark)) << copy;
    }
}

// Wine keeps the mark as a file of that name: a folder there cannot be deleted.
TEST_F(FinishInstallTest, AMarkThatCannotBeRemovedIsWarnedAbout) {
    const std::string mark = dest / "Settings.exe:Zone.Identifier";
    ASSERT_TRUE(CreateDirectoryA(mark.c_str(), nullptr));
    const std::string logged = Finish(dest.path(), 2);
    EXPECT_NE(logged.find("WARNING: Could not remove the download mark from " + (dest / "Settings.exe") +
                          " (Windows may ask before it starts it): " + Win32ErrorText(ERROR_ACCESS_DENIED) + "\r\n"),
              std::string::npos)
        << logged;
    EXPECT_EQ(ReadFileBytes(dest / "Settings.exe"), ReadFileBytes(launcher));
}

TEST_F(FinishInstallTest, ALauncherThatCannotBeCopiedFailsTheRun) {
    const auto [code, message] = Failure([&] { Finish("Z:\\proc", 2); });
    EXPECT_EQ(code, 25);
    EXPECT_EQ(message.rfind("Settings.exe could not be installed into Z:\\proc: ", 0), 0u) << message;
}

// An administrator's elevated restart for a standard user: the grant names the
// account passed in, and nothing lands in the elevated account's own profile.
TEST_F(FinishInstallTest, ForAnotherAccountTheGrantIsItsAndOnlyTheAllUsersShortcutsAreMade) {
    const std::string saves = DocumentsFolder() + "\\Korvel Velmora 2010";
    installOptions.installingUserSid = "S-1-5-21-1111111111-2222222222-3333333333-1001";

    const std::string logged = Finish(dest.path(), 2);

    EXPECT_NE(logged.find("Created velmora2010.default.toml baseline snapshot.\r\n"
                          "NOTE: Setup runs as another account than the one it installs for; the per-user shortcuts "
                          "and the saves folder are skipped (the shortcuts for all users are created).\r\n"
                          "Granting this user write access to the install folder...\r\n"
                          "[STEP 97%] Creating Desktop and Start Menu shortcuts...\r\n"),
              std::string::npos)
        << logged;
    // The launcher's tests share this prefix's Documents folder: the log tells
    // that the saves folder was neither made nor looked at.
    EXPECT_EQ(logged.find("aves directory"), std::string::npos) << logged;
    const auto grants = standIns.Calls("icacls");
    ASSERT_FALSE(grants.empty());
    EXPECT_EQ(grants[0][2], "*S-1-5-21-1111111111-2222222222-3333333333-1001:(OI)(CI)M");
    const std::vector<ExpectedShortcut> links = InstalledShortcuts();
    for (size_t i = 0; i < links.size(); ++i) {
        const bool allUsers = i == 1 || i >= 4;
        EXPECT_EQ(FileExists(links[i].linkPath), allUsers) << links[i].linkPath;
    }

    // Passed in but this process's own account: a plain install.
    RemoveInstalledShortcuts();
    installOptions.installingUserSid = AccountSidByName();
    const std::string own = Finish(dest.path(), 2);
    EXPECT_EQ(own.find("NOTE:"), std::string::npos) << own;
    EXPECT_TRUE(DirectoryExists(saves));
    for (const ExpectedShortcut& link : links) EXPECT_TRUE(FileExists(link.linkPath)) << link.linkPath;
}

TEST_F(FinishInstallTest, AGrantThatIcaclsRefusesIsAWarningAndTheRunGoesOn) {
    struct Case {
        const char* exitCode;
        const char* output;
        std::string warning;
    };
    const Case cases[] = {
        {"5", "", "WARNING: Could not grant write access to the install folder (icacls exit code 5)."},
        {"1332", "No mapping between account names and security IDs was done.\r\nSuccessfully processed 0 files",
         "WARNING: Could not grant write access to the install folder (icacls exit code 1332): No mapping between "
         "account names and security IDs was done."},
    };
    for (const Case& c : cases) {
        SetEnvironmentVariableA("STANDIN_ICACLS_EXIT", c.exitCode);
        SetEnvironmentVariableA("STANDIN_ICACLS_OUTPUT", c.output);
        const std::string logged = Finish(dest.path(), 2);
        SetEnvironmentVariableA("STANDIN_ICACLS_EXIT", nullptr);
        SetEnvironmentVariableA("STANDIN_ICACLS_OUTPUT", nullptr);
        // The programs' access lists that follow it are refused alike.
        EXPECT_NE(logged.find("Granting this user write access to the install folder...\r\n" + c.warning + "\r\n"),
                  std::string::npos)
            << logged;
        EXPECT_NE(logged.find("[STEP 97%] Creating Desktop and Start Menu shortcuts...\r\n"), std::string::npos);
        EXPECT_TRUE(FileExists(dest / "offline-install.txt"));
    }
}

namespace {

// Points HKLM and HKCU of this process at scratch keys of the test's own
// until EndRedirection. In a hive that may not be written, the folder's entry
// is there already with an access list that refuses new values, the way an
// account without administrator rights meets HKLM (Wine checks a key's own
// access list, not its parent's, and lets root write everywhere else).
class RedirectedHives {
public:
    RedirectedHives(const std::string& folder, bool machineWritable, bool userWritable) {
        for (const auto& [hive, writable] :
             {std::pair{HKEY_LOCAL_MACHINE, machineWritable}, std::pair{HKEY_CURRENT_USER, userWritable}}) {
            const std::string scratch = Scratch(hive == HKEY_LOCAL_MACHINE);
            if (!writable) RefuseValues(scratch + "\\" + kUninstallKeyParent + "\\" + UninstallKeyName(folder));
            HKEY key = nullptr;
            EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, scratch.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                      nullptr),
                      ERROR_SUCCESS);
            EXPECT_EQ(RegOverridePredefKey(hive, key), ERROR_SUCCESS);
            RegCloseKey(key);
        }
    }
    ~RedirectedHives() {
        EndRedirection();
        RegDeleteTreeA(HKEY_CURRENT_USER, Scratch(true).c_str());
        RegDeleteTreeA(HKEY_CURRENT_USER, Scratch(false).c_str());
    }
    RedirectedHives(const RedirectedHives&) = delete;
    RedirectedHives& operator=(const RedirectedHives&) = delete;

    void EndRedirection() {
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    }

    // The folder's InstallLocation in the stand-in hive, or empty.
    std::string Location(bool machine, const std::string& folder) const {
        const std::string key = Scratch(machine) + "\\" + kUninstallKeyParent + "\\" + UninstallKeyName(folder);
        char text[MAX_PATH] = {};
        DWORD size = sizeof text;
        RegGetValueA(HKEY_CURRENT_USER, key.c_str(), "InstallLocation", RRF_RT_REG_SZ, nullptr, text, &size);
        return text;
    }

private:
    static void RefuseValues(const std::string& path) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                  nullptr),
                  ERROR_SUCCESS);
        PSECURITY_DESCRIPTOR refusing = nullptr;
        EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA("D:P(D;;0x2;;;WD)(A;;KA;;;WD)",
                                                                         SDDL_REVISION_1, &refusing, nullptr));
        EXPECT_EQ(RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, refusing), ERROR_SUCCESS);
        LocalFree(refusing);
        RegCloseKey(key);
    }

    static std::string Scratch(bool machine) {
        return std::string("Software\\ZelvorFinishTestHive") + (machine ? "M" : "U");
    }
};

}  // namespace

TEST(UninstallEntry, GoesWhereThisRunMayWriteOrIsAWarning) {
    TempDir dest;
    struct Case {
        bool machineWritable, userWritable;
        const char* line;
    };
    for (const Case& c : {Case{true, true, "Registered in Apps & features for all users.\r\n"},
                          Case{false, true, "Registered in Apps & features for this user.\r\n"},
                          Case{false, false, "WARNING: Could not register in Apps & features: HKCU\\"}}) {
        SCOPED_TRACE(c.line);
        const size_t before = LogTextSnapshot().size();
        RedirectedHives hives(dest.path(), c.machineWritable, c.userWritable);
        RegisterUninstallEntry(dest.path());
        hives.EndRedirection();
        const std::string logged = LogTextSnapshot().substr(before);
        EXPECT_EQ(logged.rfind(c.line, 0), 0u) << logged;
        EXPECT_EQ(hives.Location(true, dest.path()), c.machineWritable ? dest.path() : "");
        EXPECT_EQ(hives.Location(false, dest.path()), !c.machineWritable && c.userWritable ? dest.path() : "");
    }
}

// Every account starts the programs through the all-users shortcuts, and an
// administrator through the uninstall entry: after the grant each program
// file of the folder gets an owner and an access list of its own, without
// the player's write. Folders, data and what lies below are left alone.
TEST_F(FinishInstallTest, TheProgramsAreLeftToTheAdministratorsAfterTheGrant) {
    WriteFileBytes(dest / "tarnwell.DLL", "a library the build left");
    ASSERT_TRUE(CreateDirectoryA((dest / "tools.exe").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((dest / "GameData").c_str(), nullptr));
    WriteFileBytes(dest / "GameData\\data.exe", "the game's data");

    Finish(dest.path(), 2);

    auto calls = standIns.Calls("icacls");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0][1], "/grant");
    calls.erase(calls.begin());
    std::vector<std::vector<std::string>> expected;
    for (const char* program : {"Korvel Velmora 2010.exe", "Settings.exe", "tarnwell.DLL"}) {
        const std::string file = dest / program;
        expected.push_back({file, "/setowner", "*S-1-5-32-544", "/C", "/L", "/Q"});
        expected.push_back({file, "/reset", "/C", "/L", "/Q"});
        expected.push_back({file, "/inheritance:r", "/grant:r", "*S-1-5-32-544:(F)", "*S-1-5-18:(F)",
                            "*S-1-5-32-545:(RX)", "/C", "/L", "/Q"});
    }
    // The files come in the folder's listing order.
    std::sort(calls.begin(), calls.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(calls, expected);
}

// FAT32 and exFAT keep no access lists: icacls would only fail there.
TEST_F(FinishInstallTest, OnADriveWithoutAccessRightsNothingIsGranted) {
    const VolumeFlagsQuery saved = volumeFlagsQuery;
    std::string asked;
    volumeFlagsQuery = [&asked](const std::string& folder) -> std::optional<uint32_t> {
        asked = folder;
        return FILE_CASE_PRESERVED_NAMES | FILE_UNICODE_ON_DISK;
    };
    const std::string logged = Finish(dest.path(), 2);
    volumeFlagsQuery = saved;

    EXPECT_EQ(asked, dest.path());
    EXPECT_NE(logged.find("Saves directory (preserved across installs): "), std::string::npos) << logged;
    EXPECT_NE(logged.find("\r\nThe drive of the install folder keeps no access rights (FAT32 or exFAT): there is no "
                          "write access to grant.\r\n[STEP 97%] Creating Desktop and Start Menu shortcuts...\r\n"),
              std::string::npos)
        << logged;
    EXPECT_EQ(logged.find("Granting"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("WARNING"), std::string::npos) << logged;
    EXPECT_TRUE(standIns.Calls("icacls").empty());
    EXPECT_TRUE(FileExists(dest / "Settings.exe"));
}
