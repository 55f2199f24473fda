// One table of awkward paths through a whole headless install and the
// installed launcher's PLAY: every program the run starts records the
// arguments it received, and each must be the path exactly as given. The
// session's Documents folder lies outside the profile.
#include "common/win_handles.h"
#include "installer/pipeline/destination_limit.h"
#include "launcher/ui/control_ids.h"
#include "tests/installer/pipeline/e2e/install_run_support.h"
#include "tests/installer/pipeline/shortcut_test_files.h"
#include "tests/support/program_window.h"
#include "tests/support/standin_calls.h"
#include "tests/support/ui_driver.h"
#include "tests/support/win_test_support.h"

#include <shellapi.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <regex>

namespace {

// The size counts the terminator, which is cut off again so that the result can be joined and
// compared.
std::wstring Wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), size);
    wide.resize(wide.size() - 1);
    return wide;
}

// Empty parts between separators are kept, but a closing separator adds none: "a,,b," split at the
// comma gives a, an empty part and b. A record that ends in a line feed thus yields no empty last
// call.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1) {
        parts.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
}

// A Documents folder outside the profile, set for this prefix (these tests run
// in a Wine session of their own).
std::string DocumentsOutsideTheProfile() {
    const std::string documents = "C:\\Zelvor Shared (O'Neil) & Co\\Dokumente \xe6\x96\x87\xe6\xa1\xa3 #1";
    SHCreateDirectoryExA(nullptr, documents.c_str(), nullptr);
    const std::wstring value = Wide(documents);
    const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    for (const auto& [key, type] :
         {std::pair{L"User Shell Folders", REG_EXPAND_SZ}, std::pair{L"Shell Folders", REG_SZ}}) {
        const std::wstring path = std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\") + key;
        HKEY opened = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) ==
            ERROR_SUCCESS) {
            RegSetValueExW(opened, L"Personal", 0, type, reinterpret_cast<const BYTE*>(value.c_str()), bytes);
            RegCloseKey(opened);
        }
    }
    return documents;
}

// The "=" belongs to the match, so a longer name with the same beginning is not taken. A missing
// name gives a text that shows up in the failed comparison.
std::string GameRunValue(const std::string& record, const std::string& name) {
    for (const std::string& line : Split(ReadFileBytes(record), '\n')) {
        if (line.rfind(name + "=", 0) == 0) return line.substr(name.size() + 1);
    }
    return "(no " + name + ")";
}

// Starts the installed launcher from another folder, counts the achievements
// it shows as unlocked, presses PLAY and waits for it to end; the fake game
// records where and how it was started.
void PlayFrom(const std::string& dest, const std::string& otherFolder, int& unlocked) {
    ASSERT_TRUE(
        CopyFileA((TestBinDir() + "\\fake_game.exe").c_str(), (dest + "\\Korvel Velmora 2010.exe").c_str(), FALSE));
    ProgramWindow launcher;
    launcher.Start("\"" + dest + "\\Settings.exe\"", otherFolder, kLauncherWindowClass);
    ASSERT_TRUE(launcher.window());
    unlocked = 0;
    for (const std::string& line : ListBoxItems(GetDlgItem(launcher.window(), kIdAchievementsList))) {
        unlocked += line.rfind("[UNLOCKED]", 0) == 0 ? 1 : 0;
    }
    ClickButtonOpeningDialog(GetDlgItem(launcher.window(), kIdPlay));
    ASSERT_NE(launcher.WaitForExit(20000), static_cast<DWORD>(STILL_ACTIVE)) << "the launcher did not end after PLAY";
}

struct PathCase {
    const char* what;
    std::string package;  // folder names inside the test's scratch folder
    // The installation goes into a "Korvel Velmora 2010" folder inside this one.
    std::string parent;
    std::string iso;
};

std::vector<PathCase> PathTable(const std::string& root) {
    std::vector<PathCase> table = {
        {"blanks, an apostrophe, parentheses and &", "Zelvor  Package (O'Brien & Co)", "Games (x86) & Friends' Stuff",
         "Velmora (PAL) & O'Neil's.iso"},
        {"%NAME%, #, ! and ^", "Pkg %TEMP% #1 !PATH!", "100% %TEMP% #2 !PATH! ^^caret^ ^&",
         "disc %USERNAME% ^& !x! #3.iso"},
        {"accented and CJK letters",
         "P\xc3\xa4"
         "ckage \xc3\x86r\xc3\xb8 \xe6\xb8\xb8\xe6\x88\x8f",
         "Spiele f\xc3\xbcr Zo\xc3\xab \xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0 \xea\xb2\x8c\xec\x9e\x84",
         "\xe5\x85\x89\xe7\x9b\x98 \xc3\xa9t\xc3\xa9.iso"},
    };
    // The deepest file of the run, the fixture disc's deepest one extracted,
    // ends exactly at the 259-byte limit.
    const std::string deepest = "\\_extract\\data files\\teams\\ostrevia.bin";
    const std::string head = "Long & 50% ";
    const size_t fill =
        kPathLimitBytes - deepest.size() - std::string("\\Korvel Velmora 2010").size() - root.size() - 1 - head.size();
    table.push_back(
        {"a destination whose deepest file ends at the limit", "P", head + std::string(fill, 'x'), "d.iso"});
    return table;
}

}  // namespace

TEST(AwkwardPaths, EightBitCallsTakeUtf8Names) {
    // The tests pass UTF-8 bytes to the A functions, which read them as UTF-8 only under this code
    // page.
    EXPECT_EQ(GetACP(), 65001u) << "the manifest's UTF-8 code page";
    TempDir dir;
    const std::string name = "\xe6\xb8\xb8\xe6\x88\x8f \xe3\x82\xb2\xe3\x83\xbc\xe3\x83\xa0 \xc3\xa9 %TEMP% ^!.txt";
    UniqueFileHandle file(
        CreateFileA((dir / name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), "round trip", 10, &written, nullptr));
    // The file was opened without sharing, so it must be closed before it can be read back below.
    file.reset();
    // The UTF-16 name the system stored is the one the UTF-8 bytes spell.
    WIN32_FIND_DATAW found{};
    // The folder is new and holds this one file, so the pattern can find no other.
    UniqueFindHandle search(FindFirstFileW((Wide(dir.path()) + L"\\*.txt").c_str(), &found));
    ASSERT_TRUE(search);
    EXPECT_EQ(std::wstring(found.cFileName), L"\u6e38\u620f \u30b2\u30fc\u30e0 \u00e9 %TEMP% ^!.txt");
    EXPECT_EQ(ReadFileBytes(dir / name), "round trip");
}

TEST(AwkwardPaths, EveryProgramOfTheRunAndPlayReceivesEachPathWhole) {
    const std::string documents = DocumentsOutsideTheProfile();
    char profile[MAX_PATH] = {};
    char shellDocuments[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROFILE, nullptr, SHGFP_TYPE_CURRENT, profile)));
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, shellDocuments)));
    ASSERT_EQ(std::string(shellDocuments), documents);
    ASSERT_NE(documents.rfind(profile, 0), 0u) << "Documents lies outside " << profile;
    // Each install creates the saves folder there; a session may have kept one.
    const std::string saves = documents + "\\Korvel Velmora 2010";

    const std::string tree = PackageDiscTree("pal");
    TempDir probe;
    for (const PathCase& c : PathTable(probe.path())) {
        SCOPED_TRACE(c.what);
        Scene scene(c.package, c.parent);
        ASSERT_EQ(scene.root.path().size(), probe.path().size()) << "the long row is measured on such a folder";
        const std::string iso = scene.root / c.iso;
        ASSERT_TRUE(CopyFileA(PackageDisc("pal.iso").c_str(), iso.c_str(), FALSE));
        const std::string record = scene.root / "calls.txt";
        ScopedEnvironment recording(kStandInRecord, record);
        RemoveTree(saves);

        EXPECT_EQ(CompareLog(scene.Install(iso), SuccessfulInstall(scene, iso, kPlainLayout, tree, "PAL")), "");
        EXPECT_EQ(TreeListing(scene.dest + "\\GameData", true), TreeListing(tree, false));
        EXPECT_FALSE(DirectoryExists(scene.dest + "\\_extract")) << "removed with its awkward name";
        EXPECT_TRUE(DirectoryExists(saves));
        EXPECT_TRUE(FileExists(scene.dest + "\\licenses\\LICENSE-fixture.txt"));

        // The move into GameData renames: it starts no program. After the
        // grant, the access lists of the two programs.
        std::vector<RecordedCall> calls = RecordedCalls(record);
        ASSERT_EQ(calls.size(), 5u + 3 * 2) << ReadFileBytes(record);
        std::vector<RecordedCall> programs(calls.begin() + 5, calls.end());
        calls.resize(5);
        ASSERT_EQ(calls[4].size(), 8u);
        EXPECT_TRUE(std::regex_match(calls[4][3], std::regex(R"(\*S-1-5-[0-9-]+:\(OI\)\(CI\)M)"))) << calls[4][3];
        calls[4][3] = "(the user's grant)";
        const std::vector<RecordedCall> expected = {
            {"vswhere", "-latest", "-products", "*", "-requires", "Microsoft.VisualStudio.Component.VC.Tools.x86.x64",
             "-property", "installationPath"},
            {"clang", "--version"},
            {"powershell", "-NoProfile", "-ExecutionPolicy", "Bypass", "-File",
             scene.package + "\\builder\\RunBuild.ps1", "-VsPath", VsFolder(), "-LlvmBin", LlvmFolder(), "-SdkRoot",
             SdkFolder(), "-GameData", scene.dest + "\\GameData", "-Output", scene.dest, "-Jobs",
             std::to_string(kTestJobs)},
            {"robocopy", scene.package + "\\builder\\licenses", scene.dest + "\\licenses", "/E", "/R:1", "/W:1", "/NFL",
             "/NDL", "/XJ"},
            {"icacls", scene.dest, "/grant", "(the user's grant)", "/T", "/C", "/L", "/Q"},
        };
        EXPECT_EQ(calls, expected);
        std::vector<RecordedCall> expectedPrograms;
        for (const char* program : {"Korvel Velmora 2010.exe", "Settings.exe"}) {
            const std::string file = scene.dest + "\\" + program;
            expectedPrograms.push_back({"icacls", file, "/setowner", "*S-1-5-32-544", "/C", "/L", "/Q"});
            expectedPrograms.push_back({"icacls", file, "/reset", "/C", "/L", "/Q"});
            expectedPrograms.push_back({"icacls", file, "/inheritance:r", "/grant:r", "*S-1-5-32-544:(F)",
                                        "*S-1-5-18:(F)", "*S-1-5-32-545:(RX)", "/C", "/L", "/Q"});
        }
        // In the folder's listing order.
        std::sort(programs.begin(), programs.end());
        std::sort(expectedPrograms.begin(), expectedPrograms.end());
        EXPECT_EQ(programs, expectedPrograms);

        // What the game writes there; the launcher must find it.
        SHCreateDirectoryExA(nullptr, (saves + "\\achievements").c_str(), nullptr);
        WriteFileBytes(saves + "\\achievements\\7C3D91A2.toml", "[unlocked.29]\n[unlocked.43]\n");
        int unlocked = -1;
        PlayFrom(scene.dest, scene.root.path(), unlocked);
        EXPECT_EQ(unlocked, 2) << "the achievements file in Documents";
        const std::string run = scene.dest + "\\game_run.txt";
        for (int i = 0; i < 200 && !FileExists(run); ++i) Sleep(50);
        EXPECT_EQ(GameRunValue(run, "command_line_utf8"), "\"" + scene.dest + "\\Korvel Velmora 2010.exe\"");
        EXPECT_EQ(GameRunValue(run, "working_folder_utf8"), scene.dest);

        // The direct-launch shortcut, started through the shell as a click
        // starts it, holds the path the wide interface was given. Wine stores
        // it in the installer's code page, which this program shares; only
        // Windows shows that Explorer reads it back in another.
        const std::string link = InstalledShortcuts()[3].linkPath;
        EXPECT_EQ(ReadShortcut(link).target, scene.dest + "\\Korvel Velmora 2010.exe");
        ASSERT_TRUE(DeleteFileA(run.c_str()));
        const std::wstring wideLink = Wide(link);
        SHELLEXECUTEINFOW start{};
        start.cbSize = sizeof start;
        start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
        start.lpFile = wideLink.c_str();
        start.nShow = SW_SHOWNORMAL;
        ASSERT_TRUE(ShellExecuteExW(&start)) << GetLastError();
        const UniqueHandle game(start.hProcess);
        for (int i = 0; i < 200 && !FileExists(run); ++i) Sleep(50);
        EXPECT_NE(GameRunValue(run, "command_line_utf8").find(scene.dest + "\\Korvel Velmora 2010.exe"),
                  std::string::npos)
            << ReadFileBytes(run);
        EXPECT_EQ(GameRunValue(run, "working_folder_utf8"), scene.dest);
    }
}

// One byte past the installer's own deepest file, and one past the disc's
// (known from its listing; the long row above ends exactly at the limit).
TEST(AwkwardPaths, ADestinationTooLongIsRefusedBeforeAnyDownload) {
    const std::string discDeepest = "data files\\teams\\ostrevia.bin";
    // The first length is 235. The second is 259 - 10 - 29 + 1 = 221, which passes the installer's
    // own limit of 234, so only the disc's deepest file can refuse it.
    const struct {
        const char* what;
        size_t length;
    } rows[] = {{"the installer's files", kLongestDestination + 1},
                {"the disc's files", kPathLimitBytes - std::string("\\_extract\\").size() - discDeepest.size() + 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir probe;
        const std::string head = "Too long \xe6\xb8\xb8 ";
        // What is left after the game's folder, the scratch folder, a separator and the head.
        // Sizes are in bytes, so the head counts 13, its CJK letter taking 3.
        const size_t fill =
            row.length - std::string("\\Korvel Velmora 2010").size() - probe.path().size() - 1 - head.size();
        Scene scene("Package", head + std::string(fill, 'y'));
        // Holds only if the scene's scratch folder is as long as the probe's; otherwise the row
        // would miss its limit by the difference.
        ASSERT_EQ(scene.dest.size(), row.length);
        const std::string iso = scene.root / "disc.iso";
        ASSERT_TRUE(CopyFileA(PackageDisc("pal.iso").c_str(), iso.c_str(), FALSE));
        // The installer's own limit comes first. At 235 bytes it gives the message, at 221 it
        // gives none and the disc's message is expected.
        const auto message = DestinationTooLongMessage(scene.dest)
                                 ? DestinationTooLongMessage(scene.dest)
                                 : DestinationTooLongForDiscMessage(scene.dest, discDeepest);
        ExpectedLog refused = Prelude(iso, scene.dest);
        // If neither check refuses the path, the placeholder goes into the expected log and makes
        // the comparison fail with a readable text.
        AddFailure(refused, "ERROR: " + message.value_or("(accepted)"));
        EXPECT_EQ(CompareLog(scene.Install(iso, 24), refused), "");
        // The parent is missing before the run, so finding it afterwards would mean that the
        // refusal came too late.
        EXPECT_FALSE(DirectoryExists(scene.parent)) << "nothing was created";
    }
}
