#include "launcher/settings/settings_document.h"
#include "launcher/settings/settings_reset.h"
#include "launcher/settings/settings_schema.h"

#include "common/win_handles.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

const std::string user_file =
    "# my settings\n"
    "[display]\r\n"
    "FullScreen = false\n"
    "game_only = '\xe9t\xe9'\r\n"
    "anisotropic_override = 4";

const LoadResult kRead{};

const std::string snapshot_file = "# installed\r\nanisotropic_override = 16\r\npresent_effect = \"fsr\"\r\n";

std::vector<std::string> files_named(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found{};
    UniqueFindHandle search(FindFirstFileA(pattern.c_str(), &found));
    if (!search) return names;
    do names.push_back(found.cFileName);
    while (FindNextFileA(search.get(), &found));
    return names;
}

bool read_only(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

struct GameFolder {
    TempDir dir;
    std::string settings = dir / "velmora2010.toml";
    std::string defaults = dir / "velmora2010.default.toml";

    std::vector<std::string> backups() const { return files_named(settings + ".bak-reset-*"); }
};

TEST(SettingsFiles, LoadAndSaveKeepForeignLinesAndEndEveryLineWithCrLf) {
    GameFolder game;
    WriteFileBytes(game.settings, user_file);

    SettingsDocument document;
    ASSERT_EQ(document.load(game.settings), kRead);
    EXPECT_FALSE(document.get_bool("fullscreen", true));
    EXPECT_EQ(document.get_string("game_only", ""), "\xe9t\xe9");
    document.set_bool("fullscreen", true);
    document.set_int("monitor", 2);
    ASSERT_TRUE(document.save(game.settings).replaced());

    // The missing key goes above the table header: below it, it would read as one of the table's.
    EXPECT_EQ(ReadFileBytes(game.settings),
              "# my settings\r\nmonitor = 2\r\n[display]\r\nfullscreen = true\r\ngame_only = '\xe9t\xe9'\r\n"
              "anisotropic_override = 4\r\n");
    EXPECT_FALSE(FileExists(game.settings + ".tmp"));
}

TEST(SettingsFiles, MissingFileLoadsEmptyAndTheFirstSaveCreatesIt) {
    GameFolder game;
    SettingsDocument document;
    document.set_int("stale", 1);
    EXPECT_EQ(document.load(game.settings), (LoadResult{LoadOutcome::missing, ERROR_FILE_NOT_FOUND}));
    EXPECT_TRUE(document.lines.empty());
    EXPECT_TRUE(document.key_index.empty());

    document.set_string("resolution", "1280x720");
    document.set_bool("vsync", false);
    ASSERT_TRUE(document.save(game.settings).replaced());
    EXPECT_EQ(ReadFileBytes(game.settings), "resolution = \"1280x720\"\r\nvsync = false\r\n");

    EXPECT_EQ(document.load(game.dir / "missing\\velmora2010.toml"),
              (LoadResult{LoadOutcome::missing, ERROR_PATH_NOT_FOUND}));
    // A folder is no settings file, and it is not missing either.
    EXPECT_EQ(document.load(game.dir.path()).outcome, LoadOutcome::unreadable);
    EXPECT_NE(document.load(game.dir.path()).error, 0u);
}

TEST(SettingsFiles, LoadReadsAFileAnotherProgramHoldsOpenForWriting) {
    GameFolder game;
    WriteFileBytes(game.settings, "monitor = 3\r\n");
    UniqueFileHandle writer(CreateFileA(game.settings.c_str(), GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(writer);
    SettingsDocument document;
    ASSERT_EQ(document.load(game.settings), kRead);
    EXPECT_EQ(document.get_int("monitor", 1), 3);
}

TEST(SettingsFiles, SaveThatCannotCreateTheTemporaryFileLeavesTheOldFileUntouched) {
    GameFolder game;
    WriteFileBytes(game.settings, user_file);
    ASSERT_TRUE(CreateDirectoryA((game.settings + ".tmp").c_str(), nullptr));

    SettingsDocument document;
    document.set_int("monitor", 2);
    // The code of the failed creation, not of the cleanup after it.
    EXPECT_EQ(document.save(game.settings), (FileReplacement{ReplaceStep::temporary_file, ERROR_ACCESS_DENIED}));
    EXPECT_EQ(ReadFileBytes(game.settings), user_file);

    EXPECT_EQ(document.save(game.dir / "missing\\velmora2010.toml"),
              (FileReplacement{ReplaceStep::temporary_file, ERROR_PATH_NOT_FOUND}));
    EXPECT_FALSE(DirectoryExists(game.dir / "missing"));
}

TEST(SettingsFiles, SaveOverALockedFileLeavesTheCompleteNewTextInTmp) {
    GameFolder game;
    WriteFileBytes(game.settings, user_file);
    SettingsDocument document;
    ASSERT_EQ(document.load(game.settings), kRead);
    document.set_int("monitor", 2);
    {
        // Open without delete sharing, as an editor holding the file would.
        UniqueFileHandle holder(
            CreateFileA(game.settings.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_EQ(document.save(game.settings).failed, ReplaceStep::replacing_move);
    }
    EXPECT_EQ(ReadFileBytes(game.settings), user_file);
    EXPECT_EQ(ReadFileBytes(game.settings + ".tmp"), document.to_text());

    // The next save replaces both.
    ASSERT_TRUE(document.save(game.settings).replaced());
    EXPECT_EQ(ReadFileBytes(game.settings), document.to_text());
    EXPECT_FALSE(FileExists(game.settings + ".tmp"));
}

// Another program holding `path` open without sharing: a scanner that lets go
// after `hold_ms`, or one that never does (0) until the object goes.
class HeldFile {
public:
    HeldFile(const std::string& path, DWORD hold_ms)
        : file_(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS, 0, nullptr)) {
        EXPECT_TRUE(file_) << "cannot hold " << path;
        if (hold_ms)
            releaser_ = std::thread([this, hold_ms] {
                Sleep(hold_ms);
                file_.reset();
            });
    }
    ~HeldFile() {
        if (releaser_.joinable()) releaser_.join();
    }

private:
    UniqueFileHandle file_;
    std::thread releaser_;
};

TEST(SettingsFiles, SaveWaitsForAProgramThatHoldsTheFileForAMoment) {
    const struct {
        const char* name;
        const char* held;  // appended to the settings path
        ReplaceStep step;  // what a holder that never lets go fails
    } cases[] = {{"the temporary file", ".tmp", ReplaceStep::temporary_file},
                 {"the settings file", "", ReplaceStep::replacing_move}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameFolder game;
        WriteFileBytes(game.settings, user_file);
        SettingsDocument document;
        ASSERT_EQ(document.load(game.settings), kRead);
        document.set_int("monitor", 2);
        {
            const HeldFile scanner(game.settings + c.held, 200);
            EXPECT_TRUE(document.save(game.settings).replaced());
        }
        EXPECT_EQ(ReadFileBytes(game.settings), document.to_text());
        EXPECT_FALSE(FileExists(game.settings + ".tmp"));

        // One that never lets go: the refusal's code, and the old text stays.
        WriteFileBytes(game.settings, user_file);
        {
            const HeldFile holder(game.settings + c.held, 0);
            const FileReplacement refused = document.save(game.settings);
            EXPECT_EQ(refused.failed, c.step);
            EXPECT_TRUE(refused.error == ERROR_SHARING_VIOLATION || refused.error == ERROR_ACCESS_DENIED)
                << refused.error;
        }
        EXPECT_EQ(ReadFileBytes(game.settings), user_file);
    }
}

TEST(SettingsReset, ABackupOfTheSameSecondIsNeverOverwritten) {
    GameFolder game;
    WriteFileBytes(game.settings, user_file);
    WriteFileBytes(game.defaults, snapshot_file);
    // Earlier backups under this second's and the next second's name.
    SYSTEMTIME now{};
    GetLocalTime(&now);
    FILETIME file_time{};
    ASSERT_TRUE(SystemTimeToFileTime(&now, &file_time));
    std::vector<std::string> earlier;
    for (int second = 0; second < 2; ++second) {
        ULARGE_INTEGER ticks{{file_time.dwLowDateTime, file_time.dwHighDateTime}};
        ticks.QuadPart += 10000000ull * second;
        const FILETIME moved{ticks.LowPart, ticks.HighPart};
        SYSTEMTIME t{};
        ASSERT_TRUE(FileTimeToSystemTime(&moved, &t));
        earlier.push_back(reset_backup_path(game.settings, {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond}));
        WriteFileBytes(earlier.back(), "earlier backup " + std::to_string(second));
    }
    SettingsDocument document;
    EXPECT_EQ(reset_to_installed_defaults(document, game.settings, game.defaults), ResetOutcome::snapshot_restored);
    EXPECT_EQ(reset_to_installed_defaults(document, game.settings, game.defaults), ResetOutcome::snapshot_restored);

    for (int second = 0; second < 2; ++second) {
        EXPECT_EQ(ReadFileBytes(earlier[second]), "earlier backup " + std::to_string(second));
    }
    const std::vector<std::string> backups = game.backups();
    ASSERT_EQ(backups.size(), 4u);
    std::vector<std::string> made;
    for (const std::string& name : backups) {
        if (game.dir / name != earlier[0] && game.dir / name != earlier[1])
            made.push_back(ReadFileBytes(game.dir / name));
    }
    std::sort(made.begin(), made.end());
    std::vector<std::string> expected{user_file, snapshot_file};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(made, expected) << "the first reset's backup and the second's";
}

TEST(SettingsReset, WithBothFilesBacksUpAndRestoresTheSnapshotByteForByte) {
    GameFolder game;
    WriteFileBytes(game.settings, user_file);
    WriteFileBytes(game.defaults, snapshot_file);
    SettingsDocument document;

    EXPECT_EQ(reset_to_installed_defaults(document, game.settings, game.defaults), ResetOutcome::snapshot_restored);

    EXPECT_EQ(ReadFileBytes(game.settings), snapshot_file);
    EXPECT_EQ(ReadFileBytes(game.defaults), snapshot_file);
    const auto backups = game.backups();
    ASSERT_EQ(backups.size(), 1u);
    const std::string& name = backups[0];
    ASSERT_EQ(name.size(), std::string("velmora2010.toml.bak-reset-").size() + 15);
    const std::string stamp = name.substr(name.size() - 15);
    EXPECT_EQ(stamp.find_first_not_of("0123456789", 0), 8u) << stamp;
    EXPECT_EQ(stamp.substr(9).find_first_not_of("0123456789"), std::string::npos) << stamp;
    EXPECT_EQ(ReadFileBytes(game.dir / name), user_file);
}

TEST(SettingsReset, ReadOnlySettingsFileIsStillReplacedAndLeftWritable) {
    GameFolder game;
    WriteFileBytes(game.settings, user_file);
    WriteFileBytes(game.defaults, snapshot_file);
    ASSERT_TRUE(SetFileAttributesA(game.settings.c_str(), FILE_ATTRIBUTE_READONLY));
    SettingsDocument document;

    EXPECT_EQ(reset_to_installed_defaults(document, game.settings, game.defaults), ResetOutcome::snapshot_restored);

    EXPECT_EQ(ReadFileBytes(game.settings), snapshot_file);
    EXPECT_FALSE(read_only(game.settings));
    ASSERT_EQ(game.backups().size(), 1u);
    EXPECT_EQ(ReadFileBytes(game.dir / game.backups()[0]), user_file);
}

TEST(SettingsReset, ReadOnlySnapshotDoesNotMakeTheSettingsFileReadOnly) {
    // Windows refuses to replace a read-only file, so a settings file that
    // inherited the snapshot's mark would silently drop every later save.
    for (const bool settings_present : {true, false}) {
        SCOPED_TRACE(settings_present ? "over a settings file" : "without a settings file");
        GameFolder game;
        if (settings_present) WriteFileBytes(game.settings, user_file);
        WriteFileBytes(game.defaults, snapshot_file);
        ASSERT_TRUE(SetFileAttributesA(game.defaults.c_str(), FILE_ATTRIBUTE_READONLY));
        SettingsDocument document;

        EXPECT_EQ(reset_to_installed_defaults(document, game.settings, game.defaults), ResetOutcome::snapshot_restored);

        EXPECT_EQ(ReadFileBytes(game.settings), snapshot_file);
        EXPECT_TRUE(read_only(game.defaults));
        EXPECT_FALSE(read_only(game.settings));
        ASSERT_EQ(document.load(game.settings), kRead);
        document.set_int("monitor", 2);
        EXPECT_TRUE(document.save(game.settings).replaced());
    }
}

TEST(SettingsReset, WithoutASnapshotWritesTheBuiltinDefaultsAndKeepsForeignLines) {
    GameFolder game;
    WriteFileBytes(game.settings, user_file);
    SettingsDocument document;

    EXPECT_EQ(reset_to_installed_defaults(document, game.settings, game.defaults),
              ResetOutcome::builtin_defaults_written);

    ASSERT_EQ(game.backups().size(), 1u);
    EXPECT_EQ(ReadFileBytes(game.dir / game.backups()[0]), user_file);
    EXPECT_FALSE(FileExists(game.defaults));
    SettingsDocument reread;
    ASSERT_EQ(reread.load(game.settings), kRead);
    size_t written_keys = 0;
    for (const SettingKey& entry : settings_schema()) written_keys += entry.written ? 1 : 0;
    ASSERT_EQ(reread.lines.size(), 3 + written_keys);
    // The keys the file lacked go above its table, the file's own lines stay in place.
    const size_t table = reread.lines.size() - 4;
    EXPECT_EQ(reread.lines[0], "# my settings");
    EXPECT_EQ(reread.lines[1], "monitor = 1");
    EXPECT_EQ(reread.lines[table], "[display]");
    EXPECT_EQ(reread.lines[table + 1], "fullscreen = true");
    EXPECT_EQ(reread.lines[table + 2], "game_only = '\xe9t\xe9'");
    EXPECT_EQ(reread.lines[table + 3], "anisotropic_override = 16");
    EXPECT_EQ(reread.get_string("present_effect", ""), "fsr");
}

TEST(SettingsReset, SnapshotThatCannotBeCopiedFallsBackToTheBuiltinDefaults) {
    GameFolder game;
    WriteFileBytes(game.settings, user_file);
    ASSERT_TRUE(CreateDirectoryA(game.defaults.c_str(), nullptr));
    SettingsDocument document;

    EXPECT_EQ(reset_to_installed_defaults(document, game.settings, game.defaults),
              ResetOutcome::builtin_defaults_written);
    SettingsDocument reread;
    ASSERT_EQ(reread.load(game.settings), kRead);
    EXPECT_EQ(reread.lines[0], "# my settings");
    EXPECT_EQ(reread.get_int("anisotropic_override", 0), 16);
}

TEST(SettingsReset, WithNeitherFileCreatesTheBuiltinKeysOnly) {
    GameFolder game;
    SettingsDocument document;
    document.set_int("leftover", 1);

    EXPECT_EQ(reset_to_installed_defaults(document, game.settings, game.defaults),
              ResetOutcome::builtin_defaults_written);

    EXPECT_TRUE(game.backups().empty());
    SettingsDocument builtin;
    write_builtin_defaults(builtin);
    EXPECT_EQ(ReadFileBytes(game.settings), builtin.to_text());
    EXPECT_FALSE(FileExists(game.defaults));
}

TEST(SettingsSnapshot, IsCreatedFromTheCurrentSettingsOnlyWhenMissing) {
    GameFolder game;
    ensure_default_snapshot(game.settings, game.defaults);
    EXPECT_FALSE(FileExists(game.settings));
    EXPECT_FALSE(FileExists(game.defaults));

    WriteFileBytes(game.settings, user_file);
    ensure_default_snapshot(game.settings, game.defaults);
    EXPECT_EQ(ReadFileBytes(game.defaults), user_file);

    WriteFileBytes(game.settings, "monitor = 2\r\n");
    ensure_default_snapshot(game.settings, game.defaults);
    EXPECT_EQ(ReadFileBytes(game.defaults), user_file);
}

TEST(SettingsSnapshot, OnlyASnapshotIsNeverCopiedBack) {
    GameFolder game;
    WriteFileBytes(game.defaults, snapshot_file);
    ensure_default_snapshot(game.settings, game.defaults);
    EXPECT_FALSE(FileExists(game.settings));
    EXPECT_EQ(ReadFileBytes(game.defaults), snapshot_file);
}

TEST(SettingsReset, NothingIsReplacedWhenTheBackupCannotBeMade) {
    // A settings file another program holds without sharing cannot be copied.
    for (const bool with_snapshot : {true, false}) {
        SCOPED_TRACE(with_snapshot ? "with a snapshot" : "without a snapshot");
        GameFolder game;
        WriteFileBytes(game.settings, user_file);
        if (with_snapshot) WriteFileBytes(game.defaults, snapshot_file);
        SettingsDocument document;
        unsigned long error = 0;
        {
            UniqueFileHandle held(CreateFileA(game.settings.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            ASSERT_TRUE(held);
            EXPECT_EQ(reset_to_installed_defaults(document, game.settings, game.defaults, &error),
                      ResetOutcome::backup_failed);
        }
        EXPECT_EQ(error, static_cast<unsigned long>(ERROR_SHARING_VIOLATION));
        EXPECT_EQ(ReadFileBytes(game.settings), user_file);
        EXPECT_TRUE(document.lines.empty());
    }
}

TEST(SettingsReset, BuiltinDefaultsThatCannotBeSavedAreReportedAndLeaveTheFile) {
    GameFolder game;
    WriteFileBytes(game.settings, user_file);
    // A folder where the temporary file must go makes the save fail.
    ASSERT_TRUE(CreateDirectoryA((game.settings + ".tmp").c_str(), nullptr));
    SettingsDocument document;
    unsigned long error = 0;
    EXPECT_EQ(reset_to_installed_defaults(document, game.settings, game.defaults, &error), ResetOutcome::not_written);
    EXPECT_NE(error, 0u);
    EXPECT_EQ(ReadFileBytes(game.settings), user_file);
    ASSERT_EQ(game.backups().size(), 1u);
}

}  // namespace
