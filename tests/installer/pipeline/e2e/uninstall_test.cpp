// The Apps & features entry of a headless install, read back with reg.exe,
// and Settings.exe --uninstall in both forms, in a Wine session of its own:
// the cases share the prefix's Desktop, Start Menu, registry and cache.
#include "common/uninstall_entry.h"
#include "installer/pipeline/shortcuts.h"
#include "launcher/uninstall/uninstall.h"
#include "launcher/uninstall/uninstall_window.h"
#include "tests/installer/frontend/installer_session.h"
#include "tests/installer/pipeline/e2e/install_run_support.h"
#include "tests/installer/pipeline/shortcut_test_files.h"
#include "tests/support/program_window.h"
#include "tests/support/ui_driver.h"
#include "tests/support/win_test_support.h"

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace {

const std::string kParentKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

std::string ShellPath(int csidl) {
    char folder[MAX_PATH] = {};
    EXPECT_EQ(SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder), S_OK);
    return folder;
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
    size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

// Value name -> "TYPE data", as reg.exe prints them.
using EntryValues = std::map<std::string, std::string>;

// Our entries under HKLM, each with its values, by key name, read through reg.exe.
std::map<std::string, EntryValues> OurEntries() {
    std::map<std::string, EntryValues> entries;
    const ProcessOutcome keys = RunAndCapture("reg query \"" + kParentKey + "\"");
    std::istringstream lines(keys.output);
    for (std::string line; std::getline(lines, line);) {
        // reg.exe names the hive in full ("HKEY_LOCAL_MACHINE\\...").
        line = Trimmed(line);
        const size_t name = line.rfind('\\') + 1;
        if (line.compare(name, std::string(kUninstallKeyPrefix).size(), kUninstallKeyPrefix) != 0) continue;
        const std::string key = line.substr(name);
        const ProcessOutcome values = RunAndCapture("reg query \"" + kParentKey + "\\" + key + "\"");
        std::istringstream valueLines(values.output);
        EntryValues& entry = entries[key];
        for (std::string valueLine; std::getline(valueLines, valueLine);) {
            valueLine = Trimmed(valueLine);
            const size_t type = valueLine.find("    REG_");
            if (type == std::string::npos) continue;
            const size_t data = valueLine.find("    ", type + 4);
            entry[valueLine.substr(0, type)] =
                valueLine.substr(type + 4, data == std::string::npos ? std::string::npos : data - type - 4) + " " +
                (data == std::string::npos ? std::string() : valueLine.substr(data + 4));
        }
    }
    return entries;
}

// The key whose InstallLocation is the folder, or empty.
std::string EntryOf(const std::map<std::string, EntryValues>& entries, const std::string& folder) {
    for (const auto& [key, values] : entries) {
        const auto location = values.find("InstallLocation");
        if (location != values.end() && location->second == "REG_SZ " + folder) return key;
    }
    return {};
}

uint64_t TreeBytes(const std::string& folder) {
    uint64_t total = 0;
    WIN32_FIND_DATAA entry{};
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return 0;
    do {
        const std::string name = entry.cFileName;
        if (name == "." || name == "..") continue;
        total += (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                     ? TreeBytes(folder + "\\" + name)
                     : (uint64_t{entry.nFileSizeHigh} << 32 | entry.nFileSizeLow);
    } while (FindNextFileA(find, &entry));
    FindClose(find);
    return total;
}

std::string Today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    char text[16];
    std::snprintf(text, sizeof text, "%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
    return text;
}

std::string TemporaryFolder() {
    char temp[MAX_PATH] = {};
    EXPECT_NE(GetTempPathA(MAX_PATH, temp), 0u);
    return temp;
}

struct UninstallRun {
    DWORD exitCode = 0;
    std::string log;  // the quiet run's log file
};

// Settings.exe --uninstall --quiet of the folder, until it has ended: then the
// removal has ended too, the leftover step included.
UninstallRun QuietUninstall(const std::string& folder) {
    std::string commandLine = "\"" + folder + "\\Settings.exe\" --uninstall --quiet";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    UninstallRun run;
    const std::string temp = TemporaryFolder();
    DeleteFileA((temp + "ZelvorUninstall.log").c_str());
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, temp.c_str(), &startup,
                        &started)) {
        ADD_FAILURE() << "Settings.exe did not start: " << GetLastError();
        return run;
    }
    EXPECT_EQ(WaitForSingleObject(started.hProcess, 120000), WAIT_OBJECT_0);
    GetExitCodeProcess(started.hProcess, &run.exitCode);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    // Written in text mode: CR LF line ends.
    for (char c : ReadFileBytes(temp + "ZelvorUninstall.log")) {
        if (c != '\r') run.log.push_back(c);
    }
    return run;
}

// A save and an achievements file in Documents that no removal may touch.
struct PlayerFiles {
    PlayerFiles() {
        CreateDirectoryA(saves.c_str(), nullptr);
        CreateDirectoryA((saves + "\\achievements").c_str(), nullptr);
        WriteFileBytes(save, "slot 1");
        WriteFileBytes(achievements, "[unlocked.0001]\r\n");
    }
    void ExpectUntouched() const {
        EXPECT_EQ(ReadFileBytes(save), "slot 1");
        EXPECT_EQ(ReadFileBytes(achievements), "[unlocked.0001]\r\n");
    }
    std::string saves = ShellPath(CSIDL_PERSONAL) + "\\Korvel Velmora 2010";
    std::string save = saves + "\\uninstall_test.sav";
    std::string achievements = saves + "\\achievements\\7C3D91A2.toml";
};

void ExpectInstalledShortcutsPointAt(const std::string& folder, bool present) {
    for (const ExpectedShortcut& shortcut : InstalledShortcuts()) {
        EXPECT_EQ(FileExists(shortcut.linkPath), present) << shortcut.linkPath;
        if (present) {
            EXPECT_EQ(ReadShortcut(shortcut.linkPath).target, folder + "\\" + shortcut.targetName);
        }
    }
}

// file_holder run as `program`: holds `held` open without sharing from the
// moment it has started until End.
class Holder {
public:
    Holder(const std::string& program, const std::string& held, const std::string& folder) {
        const std::string ready = folder + "\\holder.ready";
        std::string commandLine = "\"" + program + "\" \"" + held + "\" \"" + ready + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                            folder.c_str(), &startup, &started)) {
            ADD_FAILURE() << "cannot start " << commandLine << ": " << GetLastError();
            return;
        }
        CloseHandle(started.hThread);
        process_ = started.hProcess;
        while (!FileExists(ready) && WaitForSingleObject(process_, 50) == WAIT_TIMEOUT) {
        }
        EXPECT_TRUE(FileExists(ready));
    }
    ~Holder() { End(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    void End() {
        if (!process_) return;
        TerminateProcess(process_, 0);
        WaitForSingleObject(process_, 10000);
        CloseHandle(process_);
        process_ = nullptr;
    }

private:
    HANDLE process_ = nullptr;
};

class Uninstall : public ::testing::Test {
protected:
    void SetUp() override { RemoveInstalledShortcuts(); }
    void TearDown() override { RemoveInstalledShortcuts(); }
};

}  // namespace

TEST_F(Uninstall, AnInstallIsListedWithEveryValueOncePerFolder) {
    Scene first;
    // An earlier install without administrator rights listed the folder for this user only.
    const std::string userKey = "HKCU\\" + std::string(kUninstallKeyParent) + "\\" + UninstallKeyName(first.dest);
    ASSERT_EQ(RunAndCapture("reg add \"" + userKey + "\" /v InstallLocation /d \"" + first.dest + "\" /f").exitCode,
              0u);
    const std::string before = Today();
    first.Install(PackageDisc("pal.iso"));
    EXPECT_NE(RunAndCapture("reg query \"" + userKey + "\"").exitCode, 0u) << "the per-user entry went";
    const std::string after = Today();

    auto entries = OurEntries();
    const std::string key = EntryOf(entries, first.dest);
    ASSERT_FALSE(key.empty()) << "no entry names " << first.dest << "\n"
                              << RunAndCapture("reg query \"" + kParentKey + "\" /s").output;
    EntryValues values = entries[key];
    const std::string date = values["InstallDate"];
    EXPECT_TRUE(date == "REG_SZ " + before || date == "REG_SZ " + after) << date;
    values.erase("InstallDate");
    char size[32];
    std::snprintf(size, sizeof size, "REG_DWORD 0x%x", static_cast<unsigned>((TreeBytes(first.dest) + 1023) / 1024));
    const EntryValues expected = {
        {"DisplayName", "REG_SZ 2010 Korvel Velmora Ostrevia PC"},
        {"DisplayVersion", "REG_SZ 0.8.0"},
        {"Publisher", "REG_SZ Zelvor"},
        {"InstallLocation", "REG_SZ " + first.dest},
        {"DisplayIcon", "REG_SZ " + first.dest + "\\Korvel Velmora 2010.exe,0"},
        {"UninstallString", "REG_SZ \"" + first.dest + "\\Settings.exe\" --uninstall"},
        {"QuietUninstallString", "REG_SZ \"" + first.dest + "\\Settings.exe\" --uninstall --quiet"},
        {"EstimatedSize", size},
        {"NoModify", "REG_DWORD 0x1"},
        {"NoRepair", "REG_DWORD 0x1"},
    };
    EXPECT_EQ(values, expected);

    Scene second("Second Package", "Other Games");
    second.Install(PackageDisc("usa.iso"));
    first.Install(PackageDisc("pal.iso"));
    entries = OurEntries();
    const std::string secondKey = EntryOf(entries, second.dest);
    EXPECT_FALSE(secondKey.empty());
    EXPECT_NE(secondKey, key);
    EXPECT_EQ(EntryOf(entries, first.dest), key);
    size_t firstCount = 0;
    for (const auto& [name, entry] : entries) firstCount += entry.at("InstallLocation") == "REG_SZ " + first.dest;
    EXPECT_EQ(firstCount, 1u);

    for (const Scene* scene : {&first, &second}) {
        EXPECT_EQ(QuietUninstall(scene->dest).exitCode, 0u);
    }
}

TEST_F(Uninstall, QuietlyTheFolderItsShortcutsAndItsEntryGoAndEverythingElseStays) {
    const PlayerFiles player;
    Scene other("Other Package", "Other Games");
    other.Install(PackageDisc("usa.iso"));
    Scene scene;
    scene.Install(PackageDisc("pal.iso"));
    ExpectInstalledShortcutsPointAt(scene.dest, true);
    const std::string otherLink = ShellPath(CSIDL_DESKTOPDIRECTORY) + "\\Other Korvel Velmora.lnk";
    ASSERT_TRUE(CreateShortcut(otherLink, other.dest + "\\Settings.exe", other.dest, "", "", ""));
    // Entries of ours: one whose folder was deleted by hand, one on a drive
    // that is not there now (unplugged, say), which must stay.
    const std::string stale = kUninstallKeyPrefix + std::string("0000000000000000");
    const std::string unplugged = kUninstallKeyPrefix + std::string("0000000000000001");
    ASSERT_FALSE(DirectoryExists("Q:\\"));
    for (const auto& [key, location] :
         {std::pair{stale, "C:\\gone\\Korvel Velmora 2010"}, std::pair{unplugged, "Q:\\Games\\Korvel Velmora 2010"}}) {
        ASSERT_EQ(RunAndCapture("reg add \"" + kParentKey + "\\" + key + "\" /v InstallLocation /d \"" + location +
                                "\" /f")
                      .exitCode,
                  0u);
    }

    // What an earlier removal left in the temporary folder goes with this one.
    const std::string earlier = TemporaryFolder() + "ZelvorUninstall-4242.exe";
    WriteFileBytes(earlier, "an earlier removal's program");

    const UninstallRun run = QuietUninstall(scene.dest);
    EXPECT_EQ(run.exitCode, 0u) << run.log;
    EXPECT_EQ(run.log, "2010 Korvel Velmora Ostrevia was removed. Your saves and achievements are still in " +
                           player.saves + ".\n");
    // Gone when the process has ended, with nothing left to finish after it.
    EXPECT_FALSE(DirectoryExists(scene.dest));
    EXPECT_FALSE(FileExists(earlier));
    EXPECT_TRUE(DirectoryExists(scene.parent));
    ExpectInstalledShortcutsPointAt(scene.dest, false);
    EXPECT_FALSE(DirectoryExists(ShellPath(CSIDL_PROGRAMS) + "\\2010 Korvel Velmora Ostrevia"));
    EXPECT_EQ(ReadShortcut(otherLink).target, other.dest + "\\Settings.exe");
    const auto entries = OurEntries();
    EXPECT_TRUE(EntryOf(entries, scene.dest).empty());
    EXPECT_FALSE(EntryOf(entries, other.dest).empty());
    EXPECT_EQ(entries.count(stale), 0u);
    EXPECT_EQ(entries.count(unplugged), 1u);
    RunAndCapture("reg delete \"" + kParentKey + "\\" + unplugged + "\" /f");
    EXPECT_TRUE(FileExists(other.dest + "\\Settings.exe"));
    player.ExpectUntouched();

    DeleteFileA(otherLink.c_str());
    EXPECT_EQ(QuietUninstall(other.dest).exitCode, 0u);
}

TEST_F(Uninstall, WhileTheGameOrItsSettingsWindowRunsNothingIsRemoved) {
    Scene scene;
    scene.Install(PackageDisc("pal.iso"));
    const std::string refusal = "2010 Korvel Velmora Ostrevia is running from " + scene.dest +
                                ". Close the game and its settings window, then start the removal again.\n";
    {
        // The holder stands in for the game: it keeps running until it is ended.
        const std::string game = scene.dest + "\\Korvel Velmora 2010.exe";
        ASSERT_TRUE(CopyFileA((TestBinDir() + "\\file_holder.exe").c_str(), game.c_str(), FALSE));
        const std::string held = scene.root / "held.txt";
        WriteFileBytes(held, "x");
        const Holder running(game, held, scene.root.path());
        const UninstallRun run = QuietUninstall(scene.dest);
        EXPECT_EQ(run.exitCode, 2u);
        EXPECT_EQ(run.log, refusal);
    }
    {
        ProgramWindow settings;
        settings.Start("\"" + scene.dest + "\\Settings.exe\"", scene.dest, "ZelvorLauncherWndClass");
        ASSERT_TRUE(settings.window()) << "without its window running the removal would go ahead";
        const UninstallRun run = QuietUninstall(scene.dest);
        EXPECT_EQ(run.exitCode, 2u);
        EXPECT_EQ(run.log, refusal);
    }
    for (const char* name : {"Settings.exe", "Korvel Velmora 2010.exe", "velmora2010.toml", "GameData"}) {
        EXPECT_NE(GetFileAttributesA((scene.dest + "\\" + name).c_str()), INVALID_FILE_ATTRIBUTES) << name;
    }
    ExpectInstalledShortcutsPointAt(scene.dest, true);
    EXPECT_FALSE(EntryOf(OurEntries(), scene.dest).empty());
    EXPECT_EQ(QuietUninstall(scene.dest).exitCode, 0u);
}

TEST_F(Uninstall, AHeldFileKeepsTheEntryUntilASecondRunFinishes) {
    const PlayerFiles player;
    Scene scene;
    scene.Install(PackageDisc("pal.iso"));
    const std::string held = scene.dest + "\\velmora2010.toml";
    Holder holder(TestBinDir() + "\\file_holder.exe", held, scene.root.path());

    const UninstallRun failed = QuietUninstall(scene.dest);
    EXPECT_NE(failed.exitCode, 0u);
    // Named as the player sees it in the folder, not as a folder that is not empty.
    EXPECT_EQ(failed.log,
              "2010 Korvel Velmora Ostrevia was not removed completely:\nvelmora2010.toml is in use by "
              "another program\n\nClose what uses these files, then start the removal again.\n");
    EXPECT_TRUE(FileExists(held));
    EXPECT_TRUE(FileExists(scene.dest + "\\Settings.exe"));
    EXPECT_FALSE(EntryOf(OurEntries(), scene.dest).empty());
    ExpectInstalledShortcutsPointAt(scene.dest, true);

    holder.End();
    const UninstallRun second = QuietUninstall(scene.dest);
    EXPECT_EQ(second.exitCode, 0u) << second.log;
    EXPECT_FALSE(DirectoryExists(scene.dest));
    EXPECT_TRUE(EntryOf(OurEntries(), scene.dest).empty());
    player.ExpectUntouched();
}

namespace {

// A download cache of known size in place of the session's own, which comes
// back afterwards (the installs of later cases take their SDK from it).
class StandInCache {
public:
    StandInCache() {
        EXPECT_TRUE(MoveFileA(folder.c_str(), kept_.c_str())) << GetLastError();
        EXPECT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
        for (const char* sub : {"\\downloads", "\\build", "\\tools", "\\tools\\LLVM-20.1.8"}) {
            CreateDirectoryA((folder + sub).c_str(), nullptr);
        }
        WriteFileBytes(folder + "\\downloads\\llvm-installer.exe", std::string(3000, 'd'));
        WriteFileBytes(folder + "\\build\\workspace.log", std::string(72, 'l'));
        WriteFileBytes(clang, std::string(5000, 'c'));
    }
    ~StandInCache() {
        RemoveTree(folder);
        MoveFileA(kept_.c_str(), folder.c_str());
    }
    StandInCache(const StandInCache&) = delete;
    StandInCache& operator=(const StandInCache&) = delete;

    std::string folder = ShellPath(CSIDL_LOCAL_APPDATA) + "\\Zelvor";
    std::string clang = folder + "\\tools\\LLVM-20.1.8\\clang.exe";

private:
    std::string kept_ = folder + ".kept";
};

HWND QuestionText(HWND window) { return FindWindowExA(window, nullptr, "Static", nullptr); }

}  // namespace

TEST_F(Uninstall, AskedOnceNoKeepsEverythingAndYesRemovesWithOrWithoutTheCache) {
    const PlayerFiles player;
    // Both installed before the cache is replaced: an install takes its SDK from it.
    Scene withCache("Cache Package", "Cache Games");
    withCache.Install(PackageDisc("usa.iso"));
    Scene scene;
    scene.Install(PackageDisc("pal.iso"));
    const StandInCache cache;

    {
        ProgramWindow asked;
        asked.Start("\"" + scene.dest + "\\Settings.exe\" --uninstall", scene.root.path(), uninstall_window_class);
        const std::string question = WindowTextOf(QuestionText(asked.window()));
        EXPECT_EQ(question, "Remove 2010 Korvel Velmora Ostrevia from " + scene.dest +
                                "?\n\nThe installed files, settings and shortcuts are removed; files you added stay.\n"
                                "Your saves and achievements stay in " +
                                player.saves +
                                ".\nThe build tools (Visual Studio Build Tools, LLVM) stay installed for other uses.");
        HWND cacheBox = GetDlgItem(asked.window(), uninstall_id_cache);
        // The tools folder's LLVM stays, so its size is not offered.
        EXPECT_EQ(WindowTextOf(cacheBox), "Also remove the download cache in " + cache.folder + " (3.0 KB)");
        EXPECT_FALSE(IsChecked(cacheBox));
        EXPECT_TRUE(IsEnabled(cacheBox));
        SetChecked(cacheBox, true);
        ClickButton(GetDlgItem(asked.window(), uninstall_id_no));
        EXPECT_EQ(asked.WaitForExit(20000), 1602u);
    }
    EXPECT_TRUE(FileExists(scene.dest + "\\Korvel Velmora 2010.exe"));
    ExpectInstalledShortcutsPointAt(scene.dest, true);
    EXPECT_FALSE(EntryOf(OurEntries(), scene.dest).empty());
    EXPECT_TRUE(FileExists(cache.folder + "\\downloads\\llvm-installer.exe"));

    for (const Scene* removed : {&scene, &withCache}) {
        const bool cacheToo = removed == &withCache;
        SCOPED_TRACE(cacheToo ? "with the cache" : "without the cache");
        ProgramWindow asked;
        asked.Start("\"" + removed->dest + "\\Settings.exe\" --uninstall", removed->root.path(),
                    uninstall_window_class);
        SetChecked(GetDlgItem(asked.window(), uninstall_id_cache), cacheToo);
        ClickButtonOpeningDialog(GetDlgItem(asked.window(), uninstall_id_yes));
        HWND done = WaitForMessageBox(asked.processId(), 60000);
        ASSERT_TRUE(done);
        EXPECT_EQ(MessageBoxText(done),
                  "2010 Korvel Velmora Ostrevia was removed. Your saves and achievements are "
                  "still in " +
                      player.saves + ".");
        AnswerMessageBox(done, IDOK);
        EXPECT_EQ(asked.WaitForExit(20000), 0u);

        EXPECT_FALSE(DirectoryExists(removed->dest));
        ExpectInstalledShortcutsPointAt(removed->dest, false);
        EXPECT_TRUE(EntryOf(OurEntries(), removed->dest).empty());
        EXPECT_EQ(FileExists(cache.folder + "\\downloads\\llvm-installer.exe"), !cacheToo);
        EXPECT_EQ(DirectoryExists(cache.folder + "\\build"), !cacheToo);
        EXPECT_TRUE(FileExists(cache.clang));
        player.ExpectUntouched();
    }
}

// The copy that cannot wait for its uninstaller cannot know that the program
// has ended: it deletes nothing and ends as incomplete.
TEST_F(Uninstall, ALeftoverRemovalThatCannotWaitRemovesNothing) {
    const TempDir root;
    const std::string copy = root / "ZelvorUninstall-1.exe";
    ASSERT_TRUE(CopyFileA((PackageSource() + "\\builder\\launcher\\ZelvorLauncher.exe").c_str(), copy.c_str(), FALSE));
    const std::string moved = root / "ZelvorUninstall-2.exe";
    WriteFileBytes(moved, "the uninstaller");
    // No handle of that value is open in a process started without inheriting any.
    const ProcessOutcome run = RunAndCapture("\"" + copy + "\" " + leftover_arguments(0x7FF8, moved), root.path());
    EXPECT_EQ(run.exitCode, static_cast<DWORD>(uninstall_incomplete));
    EXPECT_EQ(ReadFileBytes(moved), "the uninstaller");
}

namespace {

std::string Launcher() { return PackageSource() + "\\builder\\launcher\\ZelvorLauncher.exe"; }

// Files made by hand below the folder, each holding its own relative name, so
// that what stays can be told from anything put back.
void PutFiles(const std::string& folder, const std::vector<std::string>& files) {
    for (const std::string& file : files) {
        const std::string path = folder + "\\" + file;
        SHCreateDirectoryExA(nullptr, path.substr(0, path.rfind('\\')).c_str(), nullptr);
        WriteFileBytes(path, file);
    }
}

// A folder in the shape of an installation: the launcher, the game and its data.
void PutInstallation(const std::string& folder) {
    PutFiles(folder, {"Korvel Velmora 2010.exe", "GameData\\default.xex"});
    EXPECT_TRUE(CopyFileA(Launcher().c_str(), (folder + "\\Settings.exe").c_str(), FALSE));
}

void PutRecord(const std::string& folder, const std::vector<std::string>& lines) {
    std::string text = "# written by the test\r\n";
    for (const std::string& line : lines) text += line + "\r\n";
    WriteFileBytes(folder + "\\installed-files.txt", text);
}

void AddEntry(const std::string& folder) {
    EXPECT_EQ(RunAndCapture("reg add \"" + kParentKey + "\\" + UninstallKeyName(folder) +
                            "\" /v InstallLocation /d \"" + folder + "\" /f")
                  .exitCode,
              0u);
}

struct RemovalCase {
    const char* name;
    // Makes the case's game folder; returns what its removal says.
    std::function<std::string()> prepare;
    std::string folder;
    DWORD exitCode;
    std::vector<std::string> kept;  // below the folder, each holding its own relative name
    std::vector<std::string> gone;  // below the folder
    bool listedAfter;               // the entry is still there
};

}  // namespace

// Only what an installation's record names, and what the programs make there
// by known names, is removed; a folder that holds no installation, or whose
// record names a place outside it, loses nothing, and the saves folder never
// loses anything.
TEST_F(Uninstall, OnlyWhatTheInstallationPutThereIsRemoved) {
    const PlayerFiles player;
    const TempDir scratch;
    Scene scene("Player Package", "Player Games");
    const std::string stranger = scratch / "Downloads\\stuff";
    const std::string unlisted = scratch / "Unlisted\\Korvel Velmora 2010";
    const std::string outward = scratch / "Outward\\Korvel Velmora 2010";
    const std::vector<RemovalCase> cases = {
        {"a folder with the game's programs but no record and no entry",
         [&] {
             PutInstallation(stranger);
             PutFiles(stranger, {"letter.txt", "Photos\\beach.jpg"});
             return stranger + " holds no installation of 2010 Korvel Velmora Ostrevia. Nothing was removed.\n";
         },
         stranger,
         1,
         {"Korvel Velmora 2010.exe", "GameData\\default.xex", "letter.txt", "Photos\\beach.jpg"},
         {},
         false},
        {"an entry but no record",
         [&] {
             PutInstallation(unlisted);
             AddEntry(unlisted);
             return unlisted +
                    " holds no list of the files its installation put there (installed-files.txt). "
                    "Nothing was removed. Install the game into this folder again, then remove it.\n";
         },
         unlisted,
         1,
         {"Korvel Velmora 2010.exe", "GameData\\default.xex"},
         {},
         true},
        {"a record that names a file outside the folder",
         [&] {
             PutInstallation(outward);
             PutFiles(outward, {"..\\outside.txt"});
             PutRecord(outward, {"Korvel Velmora 2010.exe", "GameData\\", "GameData\\default.xex", "..\\outside.txt",
                                 "Settings.exe", "installed-files.txt"});
             AddEntry(outward);
             return "The list of installed files in " + outward +
                    " (installed-files.txt) names \"..\\outside.txt\", which is not a place inside the game folder. "
                    "Nothing was removed.\n";
         },
         outward,
         1,
         {"Korvel Velmora 2010.exe", "GameData\\default.xex", "..\\outside.txt"},
         {},
         true},
        {"an installation in the saves folder, its record naming the saves",
         [&] {
             PutInstallation(player.saves);
             PutRecord(player.saves,
                       {"Korvel Velmora 2010.exe", "GameData\\", "GameData\\default.xex", "uninstall_test.sav",
                        "achievements\\", "achievements\\7C3D91A2.toml", "Settings.exe", "installed-files.txt"});
             AddEntry(player.saves);
             return player.saves + " lies in the folder of your saves and achievements, " + player.saves +
                    ", and a removal never deletes anything there. Nothing was removed.\n";
         },
         player.saves,
         1,
         {"Korvel Velmora 2010.exe", "GameData\\default.xex"},
         {},
         true},
        {"a full install with the player's own files in it",
         [&] {
             scene.Install(PackageDisc("pal.iso"));
             ExpectInstalledShortcutsPointAt(scene.dest, true);
             // A read-only mark does not keep an installed file.
             EXPECT_TRUE(SetFileAttributesA((scene.dest + "\\game_logo.ico").c_str(), FILE_ATTRIBUTE_READONLY));
             PutFiles(scene.dest, {"my disc.iso", "Screenshots\\shot 1.png", "GameData\\mods\\better water.pak",
                                   "logs\\my notes.txt"});
             // What the game and the launcher make there by their own names.
             PutFiles(scene.dest,
                      {"logs\\velmora2010_1.log", "velmora2010.toml.bak-reset-20240101-120000", "velmora2010.toml.tmp",
                       "Settings.exe.old", "update_check_result.txt", "_extract\\media\\cut off.bin"});
             return "2010 Korvel Velmora Ostrevia was removed. These files were not installed with it and were "
                    "kept in " +
                    scene.dest +
                    ":\nGameData\\mods\nScreenshots\nlogs\\my notes.txt\nmy disc.iso\n"
                    "Your saves and achievements are still in " +
                    player.saves + ".\n";
         },
         scene.dest,
         0,
         {"my disc.iso", "Screenshots\\shot 1.png", "GameData\\mods\\better water.pak", "logs\\my notes.txt"},
         {"Settings.exe", "Korvel Velmora 2010.exe", "GameData\\default.xex", "GameData\\korveldllzf.xex",
          "GameData_complete.txt", "game_logo.ico", "licenses", "velmora2010.toml", "velmora2010.default.toml",
          "installed-files.txt", "logs\\velmora2010_1.log", "velmora2010.toml.bak-reset-20240101-120000",
          "velmora2010.toml.tmp", "Settings.exe.old", "update_check_result.txt", "_extract"},
         false},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string log = c.prepare();
        const UninstallRun run = QuietUninstall(c.folder);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.log, log);
        for (const std::string& file : c.kept) EXPECT_EQ(ReadFileBytes(c.folder + "\\" + file), file);
        for (const std::string& file : c.gone) {
            EXPECT_FALSE(FileExists(c.folder + "\\" + file) || DirectoryExists(c.folder + "\\" + file)) << file;
        }
        EXPECT_TRUE(DirectoryExists(c.folder));
        EXPECT_EQ(!EntryOf(OurEntries(), c.folder).empty(), c.listedAfter);
        ExpectInstalledShortcutsPointAt(c.folder, false);
        player.ExpectUntouched();
        RunAndCapture("reg delete \"" + kParentKey + "\\" + UninstallKeyName(c.folder) + "\" /f");
    }
    // The saves folder holds the player's files alone again.
    for (const char* file :
         {"\\Korvel Velmora 2010.exe", "\\GameData\\default.xex", "\\installed-files.txt", "\\Settings.exe"}) {
        DeleteFileA((player.saves + file).c_str());
    }
    RemoveDirectoryA((player.saves + "\\GameData").c_str());
}

// The saves folder as the installation folder is refused before anything is
// made or downloaded, headless with the destination's code and in the window
// at Start, however the folder is spelt.
TEST_F(Uninstall, TheSavesFolderIsRefusedAsTheInstallationFolder) {
    const PlayerFiles player;
    const std::string documents = ShellPath(CSIDL_PERSONAL);
    const std::string refusal = "The installation folder " + player.saves +
                                " is the folder of your saves and achievements, " + player.saves +
                                ". The game's files must not mix with them, or removing the game would put them at "
                                "risk. Choose another parent folder than Documents, for example C:\\Games.";
    Scene scene;
    const std::string iso = PackageDisc("pal.iso");
    const size_t before = ReadLogLines(scene.logFile()).size();
    EXPECT_EQ(RunHeadlessInstall(scene.package, iso, documents), 7u);
    std::vector<std::string> lines = ReadLogLines(scene.logFile());
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
    ExpectedLog refused = Prelude(iso, player.saves);
    AddFailure(refused, "ERROR: " + refusal);
    EXPECT_EQ(CompareLog(lines, refused), "");
    // Another spelling of the same folder: slashes, letter case, a detour.
    std::string spelt = documents + "\\..\\" + documents.substr(documents.rfind('\\') + 1) + "/korvel velmora 2010";
    EXPECT_EQ(RunHeadlessInstall(scene.package, iso, spelt), 7u);

    InstallerSession session(scene.package + "\\ZelvorInstaller.exe", "");
    ASSERT_TRUE(session.window());
    TypeText(session.control(IDC_ISO_PATH), iso);
    TypeText(session.control(IDC_DEST_PATH), documents);
    HWND box = session.ClickForMessageBox(IDC_START);
    ASSERT_TRUE(box);
    EXPECT_EQ(WindowTextOf(box), "Destination Not Allowed");
    EXPECT_EQ(MessageBoxText(box), refusal);
    session.Answer(box, IDOK);
    EXPECT_TRUE(IsEnabled(session.control(IDC_START)));
    EXPECT_EQ(WindowTextOf(session.logBox()), "") << "no run started";
    EXPECT_EQ(session.close(), 0u);

    EXPECT_FALSE(DirectoryExists(player.saves + "\\GameData"));
    EXPECT_FALSE(FileExists(player.saves + "\\Settings.exe"));
    player.ExpectUntouched();
}

// The part that the player's run starts with administrator rights takes away
// the installation's files and what belongs to all users, never the player's
// own shortcuts, and nothing at all for an account it cannot tell the saves of.
// Wine runs every process elevated, so the player's run never starts it here:
// it is started as that run would start it.
TEST_F(Uninstall, ThePartWithAdministratorRightsTakesOnlyWhatIsEveryones) {
    const PlayerFiles player;
    Scene scene;
    scene.Install(PackageDisc("pal.iso"));
    const std::string program = "\"" + scene.dest + "\\Settings.exe\" --uninstall --elevated-part --for-user ";
    // A group (Users) and an account whose profile is not loaded here.
    for (const char* account : {"S-1-5-32-545", "S-1-5-21-1-2-3-4"}) {
        SCOPED_TRACE(account);
        EXPECT_EQ(RunAndCapture(program + account, scene.root.path()).exitCode, 1u);
        EXPECT_TRUE(FileExists(scene.dest + "\\Settings.exe"));
        EXPECT_TRUE(FileExists(scene.dest + "\\GameData\\default.xex"));
        EXPECT_FALSE(EntryOf(OurEntries(), scene.dest).empty());
        ExpectInstalledShortcutsPointAt(scene.dest, true);
    }

    EXPECT_EQ(RunAndCapture(program + AccountSidByName(), scene.root.path()).exitCode, 0u);
    EXPECT_FALSE(DirectoryExists(scene.dest));
    EXPECT_TRUE(EntryOf(OurEntries(), scene.dest).empty());
    const std::vector<ExpectedShortcut> shortcuts = InstalledShortcuts();
    for (size_t i = 0; i < shortcuts.size(); ++i) {
        const bool allUsers = shortcuts[i].linkPath.rfind("C:\\users\\Public\\", 0) == 0 ||
                              shortcuts[i].linkPath.rfind("C:\\ProgramData\\", 0) == 0;
        EXPECT_EQ(FileExists(shortcuts[i].linkPath), !allUsers) << shortcuts[i].linkPath;
    }
    player.ExpectUntouched();
}
