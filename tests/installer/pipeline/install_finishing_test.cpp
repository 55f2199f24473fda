#include "installer/pipeline/install_finishing.h"

#include "common/installer_settings_text.h"
#include "installer/frontend/install_options.h"
#include "installer/log/install_log.h"
#include "installer/pipeline/install_state.h"
#include "tests/installer/pipeline/icon_test_files.h"
#include "tests/installer/pipeline/shortcut_test_files.h"
#include "tests/support/win_test_support.h"

#include <windows.h>
#include <sddl.h>
#include <shlobj.h>

#include <gtest/gtest.h>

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

std::vector<std::string> Split(const std::string& line, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = line.find(separator, start)) != std::string::npos; start = at + 1) {
        parts.push_back(line.substr(start, at - start));
    }
    parts.push_back(line.substr(start));
    return parts;
}

// The SID of the account named by GetUserName, looked up by name: a route of
// its own to the value the grant must carry.
std::string AccountSid() {
    char name[256] = {};
    DWORD nameSize = sizeof name;
    EXPECT_TRUE(GetUserNameA(name, &nameSize));
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD sidSize = sizeof sid;
    char domain[256] = {};
    DWORD domainSize = sizeof domain;
    SID_NAME_USE use;
    EXPECT_TRUE(LookupAccountNameA(nullptr, name, sid, &sidSize, domain, &domainSize, &use)) << name;
    char* text = nullptr;
    EXPECT_TRUE(ConvertSidToStringSidA(sid, &text));
    const std::string result = text ? text : "";
    LocalFree(text);
    return result;
}

std::string DocumentsFolder() {
    char path[MAX_PATH] = {};
    EXPECT_EQ(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
    return path;
}

// Puts the icacls and robocopy stand-ins first on PATH for this process and
// the tools it starts; other test programs of the session keep Wine's own.
class ToolStandIns {
public:
    ToolStandIns() {
        CopyFileA((TestBinDir() + "\\fin_icacls.exe").c_str(), (tools_ / "icacls.exe").c_str(), FALSE);
        CopyFileA((TestBinDir() + "\\fin_robocopy.exe").c_str(), (tools_ / "robocopy.exe").c_str(), FALSE);
        char path[32768] = {};
        GetEnvironmentVariableA("PATH", path, sizeof path);
        savedPath_ = path;
        SetEnvironmentVariableA("PATH", (tools_.path() + ";" + savedPath_).c_str());
    }
    ~ToolStandIns() { SetEnvironmentVariableA("PATH", savedPath_.c_str()); }
    ToolStandIns(const ToolStandIns&) = delete;
    ToolStandIns& operator=(const ToolStandIns&) = delete;

    // One entry per call, each the list of its arguments.
    std::vector<std::vector<std::string>> Calls(const std::string& tool) const {
        std::vector<std::vector<std::string>> calls;
        for (const std::string& line : SplitLines(ReadFileBytes(tools_ / (tool + "_calls.txt")), "\n")) {
            calls.push_back(Split(line, '\t'));
        }
        return calls;
    }

private:
    TempDir tools_;
    std::string savedPath_;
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

        ASSERT_TRUE(CopyFileA((TestBinDir() + "\\fin_game.exe").c_str(), (dest / "Korvel Velmora 2010.exe").c_str(),
                              FALSE));
    }

    void TearDown() override {
        RemoveInstalledShortcuts();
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
              "Saves directory (preserved across installs): " + saves + "\r\n"
              "Granting this user write access to the install folder...\r\n"
              "[STEP 97%] Creating Desktop and Start Menu shortcuts...\r\n");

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
    const auto grants = standIns.Calls("icacls");
    ASSERT_EQ(grants.size(), 1u);
    const std::vector<std::string> grant = {dest.path(), "/grant", "*" + AccountSid() + ":(OI)(CI)M", "/T", "/C", "/Q"};
    EXPECT_EQ(grants[0], grant);
    EXPECT_EQ(grants[0][2].rfind("*S-1-5-21-", 0), 0u) << grants[0][2];

    // robocopy is handed the destination folder itself, no quote swallowed by a trailing backslash.
    const auto copies = standIns.Calls("robocopy");
    ASSERT_EQ(copies.size(), 1u);
    const std::vector<std::string> copy = {package / "builder\\licenses", dest / "licenses", "/E", "/R:1", "/W:1",
                                           "/NFL", "/NDL"};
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
    ASSERT_TRUE(CopyFileA((TestBinDir() + "\\fin_game.exe").c_str(), launcher.c_str(), FALSE));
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
    EXPECT_EQ(notes[5], "Downloads are cached in %LOCALAPPDATA%\\Zelvor and can be reused for repairs.");
    EXPECT_TRUE(FileExists(dest / "offline-install.txt"));

    // Only the snapshot deleted: it comes back as a copy of the user's current settings.
    ASSERT_TRUE(DeleteFileA((dest / "velmora2010.default.toml").c_str()));
    const std::string relogged = Finish(dest.path(), 4);
    EXPECT_NE(relogged.find("Created velmora2010.default.toml baseline snapshot.\r\n"), std::string::npos);
    EXPECT_EQ(relogged.find("Created default velmora2010.toml."), std::string::npos);
    EXPECT_EQ(ReadFileBytes(dest / "velmora2010.default.toml"), userSettings);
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

TEST_F(FinishInstallTest, ALauncherThatCannotBeCopiedFailsTheRun) {
    try {
        Finish("Z:\\proc", 2);
        ADD_FAILURE() << "no InstallError";
    } catch (const InstallError& error) {
        EXPECT_EQ(error.code(), 25);
        EXPECT_EQ(error.message().rfind("Settings.exe could not be installed into Z:\\proc: ", 0), 0u)
            << error.message();
    }
}
