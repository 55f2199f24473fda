// The settings saves as a player meets them on a PC of their own: a file with
// the read-only mark, a stale temporary file with marks, a folder this account
// may not write. Root, which runs the other sessions, writes through all of
// them, so these tests run as the player account (tests/support/player_run.sh)
// and reach nothing in the build tree but what that script copies beside them.
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "launcher/settings/file_replacement.h"
#include "launcher/settings/settings_document.h"
#include "launcher/ui/control_ids.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <string>

namespace {

constexpr const char* kNotSaved = "Settings could not be saved to velmora2010.toml.\r\n\r\n";
constexpr const char* kReadOnly =
    "velmora2010.toml is marked read-only (as a copy from a backup or a disc can be), "
    "and Windows does not replace a read-only file.";
constexpr const char* kClearQuestion = "\r\n\r\nClear the read-only mark and save again?";

bool read_only(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

void mark_read_only(const std::string& path) { ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY)); }

bool can_create_file_in(const std::string& folder) {
    // A name of its own each time: a probe made just before the folder turned
    // unwritable cannot be deleted, and must not fail the next one.
    static int probes = 0;
    const std::string probe = folder + "\\write-probe-" + std::to_string(++probes);
    UniqueFileHandle file(CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
    if (!file) return false;
    file.reset();
    DeleteFileA(probe.c_str());
    return true;
}

// The Linux path of a Windows path, through Wine's own export.
std::string unix_path_of(const std::string& path) {
    using UnixFileName = char*(CDECL*)(LPCWSTR);
    const auto unix_file_name = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
    if (!unix_file_name) return {};
    const std::wstring wide = AnsiToWide(path);
    char* name = unix_file_name(wide.c_str());
    if (!name) return {};
    std::string result = name;
    HeapFree(GetProcessHeap(), 0, name);
    return result;
}

// Takes this account's write permission on the folder away, or gives it
// back, as a folder of another account's (Program Files, say) has it on
// Windows. Wine keeps no access lists: chmod, which Wine starts as a Linux
// program, is what the account's own file system honours.
void set_folder_writable(const std::string& folder, bool writable) {
    const std::string unix_folder = unix_path_of(folder);
    ASSERT_FALSE(unix_folder.empty()) << "no Linux path for " << folder;
    std::string command = std::string("Z:\\bin\\chmod ") + (writable ? "u+w" : "a-w") + " \"" + unix_folder + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    ASSERT_TRUE(
        CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        << GetLastError();
    { const UniqueProcessInformation close_at_once(started); }
    // The Windows side cannot wait for a Linux program or read its exit code
    // here: its effect is waited for instead.
    for (int i = 0; i < 400 && can_create_file_in(folder) != writable; ++i) Sleep(25);
    ASSERT_EQ(can_create_file_in(folder), writable) << folder;
}

// A game folder the account may not write while the object lives.
class UnwritableFolder {
public:
    explicit UnwritableFolder(std::string folder) : folder_(std::move(folder)) { set_folder_writable(folder_, false); }
    ~UnwritableFolder() { set_folder_writable(folder_, true); }
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    std::string folder_;
};

void place_game(const std::string& folder) {
    ASSERT_TRUE(
        CopyFileA((TestBinDir() + "\\fake_game.exe").c_str(), (folder + "\\Korvel Velmora 2010.exe").c_str(), FALSE));
}

std::string game_run(const LauncherSession& launcher) {
    const std::string record = launcher.in_folder("game_run.txt");
    for (int i = 0; i < 200 && !FileExists(record); ++i) Sleep(50);
    return ReadFileBytes(record);
}

void save_with_window_mode(const LauncherSession& launcher, int mode) {
    SelectComboItem(launcher.control(kIdWindowMode), mode);
    ClickButtonOpeningDialog(launcher.control(kIdSaveSettings));
}

}  // namespace

TEST(PlayerSettingsFiles, AReadOnlyFileIsNotReplacedUntilItsMarkIsCleared) {
    TempDir game;
    const std::string settings = game / "velmora2010.toml";
    WriteFileBytes(settings, "fullscreen = true\r\n");
    mark_read_only(settings);
    SettingsDocument document;
    document.set_bool("fullscreen", false);

    EXPECT_EQ(document.save(settings), (FileReplacement{ReplaceStep::read_only, ERROR_ACCESS_DENIED}));
    EXPECT_EQ(ReadFileBytes(settings), "fullscreen = true\r\n");
    EXPECT_TRUE(read_only(settings));

    EXPECT_EQ(clear_read_only_mark(settings), 0u);
    EXPECT_FALSE(read_only(settings));
    EXPECT_TRUE(document.save(settings).replaced());
    EXPECT_EQ(ReadFileBytes(settings), "fullscreen = false\r\n");
    EXPECT_FALSE(FileExists(settings + ".tmp"));
}

// A temporary file left by an earlier save and marked since cannot be
// overwritten by this account: its marks go first.
TEST(PlayerSettingsFiles, AStaleTemporaryFileWithMarksIsWrittenOver) {
    const struct {
        const char* what;
        DWORD marks;
    } cases[] = {{"read-only", FILE_ATTRIBUTE_READONLY},
                 {"hidden", FILE_ATTRIBUTE_HIDDEN},
                 {"read-only and hidden", FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir game;
        const std::string settings = game / "velmora2010.toml";
        WriteFileBytes(settings, "fullscreen = true\r\n");
        WriteFileBytes(settings + ".tmp", "stale text of an earlier save\r\n");
        ASSERT_TRUE(SetFileAttributesA((settings + ".tmp").c_str(), c.marks));
        SettingsDocument document;
        document.set_bool("fullscreen", false);
        EXPECT_TRUE(document.save(settings).replaced());
        EXPECT_EQ(ReadFileBytes(settings), "fullscreen = false\r\n");
        EXPECT_FALSE(FileExists(settings + ".tmp"));
    }
}

TEST(PlayerSettingsFiles, AFolderTheAccountMayNotWriteFailsAtTheTemporaryFile) {
    TempDir game;
    const std::string settings = game / "velmora2010.toml";
    WriteFileBytes(settings, "fullscreen = true\r\n");
    SettingsDocument document;
    document.set_bool("fullscreen", false);
    {
        const UnwritableFolder unwritable(game.path());
        EXPECT_EQ(document.save(settings), (FileReplacement{ReplaceStep::temporary_file, ERROR_ACCESS_DENIED}));
    }
    EXPECT_EQ(ReadFileBytes(settings), "fullscreen = true\r\n");
}

// Save on a read-only file says so and offers to clear the mark: No leaves
// the file as it is, Yes clears the mark and saves.
TEST(PlayerLauncher, SaveOnAReadOnlyFileSaysSoAndClearsTheMarkWhenThePlayerAgrees) {
    const std::string settings = "fullscreen = true\r\n";
    LauncherSession launcher(
        LauncherStart{settings, {}, [](const std::string& folder) { mark_read_only(folder + "\\velmora2010.toml"); }});
    ASSERT_TRUE(launcher.window());
    const std::string file = launcher.in_folder("velmora2010.toml");

    save_with_window_mode(launcher, 1);
    EXPECT_EQ(answer_box(launcher, "Settings Not Saved", IDNO), kNotSaved + std::string(kReadOnly) + kClearQuestion);
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 500)) << "No ends it";
    EXPECT_EQ(launcher.settings_text(), settings);
    EXPECT_TRUE(read_only(file));

    save_with_window_mode(launcher, 1);
    answer_box(launcher, "Settings Not Saved", IDYES);
    EXPECT_EQ(answer_box(launcher, "Settings Saved"), "Settings saved to velmora2010.toml.");
    EXPECT_FALSE(read_only(file));
    EXPECT_NE(launcher.settings_text().find("fullscreen = false\r\n"), std::string::npos) << launcher.settings_text();
}

// The start-up save of a correction meets the mark too, and is offered the same.
TEST(PlayerLauncher, TheStartUpCorrectionOfAReadOnlyFileIsSavedOnceTheMarkIsCleared) {
    LauncherSession launcher(
        LauncherStart{"draw_resolution_scale_x = 3\r\nnative_2x_msaa = true\r\n", {}, [](const std::string& folder) {
                          mark_read_only(folder + "\\velmora2010.toml");
                      }});
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(answer_box(launcher, "Settings Not Saved", IDYES), kNotSaved + std::string(kReadOnly) + kClearQuestion);
    answer_box(launcher, "Settings Saved");
    SettingsDocument saved;
    saved.load_text(launcher.settings_text());
    EXPECT_FALSE(saved.get_bool("native_2x_msaa", true)) << launcher.settings_text();
    EXPECT_FALSE(read_only(launcher.in_folder("velmora2010.toml")));
}

// PLAY on a read-only file: cleared when asked, the choices are saved and the game gets them.
TEST(PlayerLauncher, PlayOnAReadOnlyFileSavesTheChoicesOnceTheMarkIsCleared) {
    LauncherSession launcher(LauncherStart{"anisotropic_override = 16\r\n", {}, [](const std::string& folder) {
                                               place_game(folder);
                                               mark_read_only(folder + "\\velmora2010.toml");
                                           }});
    ASSERT_TRUE(launcher.window());
    SelectTab(launcher.control(kIdTabs), kPageGraphics);
    SelectComboItem(launcher.control(kIdAnisotropic), 3);  // 8x
    ClickButtonOpeningDialog(launcher.control(kIdPlay));
    EXPECT_EQ(answer_box(launcher, "Settings Not Saved", IDYES), kNotSaved + std::string(kReadOnly) + kClearQuestion);
    EXPECT_EQ(launcher.wait_for_exit(), 0u);
    EXPECT_NE(game_run(launcher).find("\nTARN_ANISOTROPIC_OVERRIDE=8\n"), std::string::npos);
    EXPECT_NE(launcher.settings_text().find("anisotropic_override = 8\r\n"), std::string::npos);
}

// A folder the account may not write: the box names it, and adds the
// Controlled folder access of Windows Security where that guards the folder
// (Documents, the Desktop).
TEST(PlayerLauncher, AFolderThatCannotBeWrittenIsNamedWithWhatMayBlockIt) {
    // The account's Documents, made if its profile has none yet.
    PWSTR documents = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &documents);
    const UniqueCoTaskMemory<PWSTR> owned(documents);
    ASSERT_EQ(found, S_OK);
    const std::string in_documents = WideToAnsi(documents) + "\\Zelvor test " + std::to_string(GetCurrentProcessId());
    const struct {
        const char* what;
        std::string place;  // empty: a scratch folder
        bool guarded;
    } cases[] = {{"a scratch folder", {}, false}, {"a folder in Documents", in_documents, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string settings = "fullscreen = true\r\n";
        LauncherStart start{settings};
        start.place = c.place;
        {
            LauncherSession launcher(start);
            ASSERT_TRUE(launcher.window());
            const UnwritableFolder unwritable(launcher.folder());
            save_with_window_mode(launcher, 1);
            std::string expected = kNotSaved + ("The folder " + launcher.folder()) +
                                   " cannot be written: this Windows account has no write access to it.";
            if (c.guarded) {
                expected +=
                    " Controlled folder access of Windows Security, which guards Documents and the Desktop, "
                    "may also be blocking Settings.exe there: allow it under Ransomware protection.";
            }
            EXPECT_EQ(answer_box(launcher, "Settings Not Saved"), expected + "\r\n\r\n" + Win32ErrorText(5));
            ASSERT_TRUE(WaitUntilIdle(launcher.window()));
            EXPECT_EQ(launcher.settings_text(), settings);
        }
        if (!c.place.empty()) RemoveTree(c.place);
    }
}
