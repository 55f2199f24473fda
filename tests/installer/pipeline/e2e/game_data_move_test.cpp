// The move of extracted files into GameData, in this process, in the install
// run's prefix: its robocopy is the stand-in that copies each file and then
// deletes it, as the real tool does, and records each call.
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/core/install_error.h"
#include "installer/log/install_log.h"
#include "installer/pipeline/game_data_move.h"
#include "installer/pipeline/game_data.h"
#include "tests/installer/pipeline/e2e/install_run_support.h"
#include "tests/support/standin_calls.h"
#include "tests/support/win_test_support.h"

#include <shlobj.h>

#include <gtest/gtest.h>

namespace {

// The volume and file index: a rename keeps them, a copy makes a new file.
struct FileIdentity {
    DWORD volume = 0;
    uint64_t index = 0;
    bool operator==(const FileIdentity& other) const { return volume == other.volume && index == other.index; }
};

FileIdentity IdentityOf(const std::string& path) {
    UniqueFileHandle file(CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    EXPECT_TRUE(file && GetFileInformationByHandle(file.get(), &info)) << path;
    return {info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// An _extract folder and a GameData folder that an earlier disc filled in part.
struct MoveScene {
    MoveScene() : extract(root / "Games\\_extract"), gameData(root / "Games\\GameData") {
        for (const std::string& folder :
             {extract + "\\media\\movies", extract + "\\data files", gameData + "\\media"}) {
            EXPECT_TRUE(SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr) == ERROR_SUCCESS) << folder;
        }
        WriteFileBytes(extract + "\\Default.XEX", "module");
        WriteFileBytes(extract + "\\media\\intro.wmv", "new intro");
        WriteFileBytes(extract + "\\media\\movies\\end.wmv", "end");
        WriteFileBytes(extract + "\\data files\\teams.bin", "teams");
        WriteFileBytes(gameData + "\\media\\intro.wmv", "intro of the earlier disc");
        WriteFileBytes(gameData + "\\media\\earlier only.bin", "earlier");
    }
    // What this process logged since the scene was made.
    std::string Logged() const { return LogTextSnapshot().substr(logStart); }

    TempDir root;
    std::string extract;
    std::string gameData;
    std::string record = root / "calls.txt";
    ScopedEnvironment recording{kStandInRecord, record};
    size_t logStart = LogTextSnapshot().size();
};

// A file held open by this process, as a game, a scanner or a sync client holds it.
UniqueFileHandle Hold(const std::string& path, DWORD sharing) {
    UniqueFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, 0, nullptr));
    EXPECT_TRUE(file) << path;
    return file;
}

}  // namespace

// A folder missing in GameData goes over in one rename with all it holds, one
// that is there is entered, and files replace those of an earlier disc; no
// byte is copied and robocopy is not started.
TEST(GameDataMove, RenamesEntriesAndMergesIntoFoldersThatAreThere) {
    MoveScene scene;
    const FileIdentity folder = IdentityOf(scene.extract + "\\data files");
    const FileIdentity deep = IdentityOf(scene.extract + "\\media\\movies\\end.wmv");
    const FileIdentity replacing = IdentityOf(scene.extract + "\\media\\intro.wmv");

    MoveGameEntries(scene.extract, scene.gameData, {"default.xex"}, scene.extract);

    EXPECT_EQ(IdentityOf(scene.gameData + "\\data files"), folder);
    EXPECT_EQ(IdentityOf(scene.gameData + "\\media\\movies\\end.wmv"), deep);
    EXPECT_EQ(IdentityOf(scene.gameData + "\\media\\intro.wmv"), replacing);
    EXPECT_EQ(ReadFileBytes(scene.gameData + "\\media\\intro.wmv"), "new intro");
    EXPECT_EQ(ReadFileBytes(scene.gameData + "\\data files\\teams.bin"), "teams");
    EXPECT_EQ(ReadFileBytes(scene.gameData + "\\media\\earlier only.bin"), "earlier");
    // The kept module stays, whatever the case of its name, and nothing else is left.
    EXPECT_EQ(ReadFileBytes(scene.extract + "\\default.xex"), "module");
    EXPECT_FALSE(DirectoryExists(scene.extract + "\\media"));
    EXPECT_FALSE(DirectoryExists(scene.extract + "\\data files"));
    EXPECT_FALSE(FileExists(scene.gameData + "\\default.xex"));
    EXPECT_FALSE(FileExists(scene.record)) << ReadFileBytes(scene.record);
    EXPECT_EQ(scene.Logged(), "");
}

// A target held open cannot be replaced by a rename; a copy over it can, when
// the holder lets others write. Only that file is copied, the log says why.
TEST(GameDataMove, AFileWhoseTargetIsHeldOpenIsCopiedInstead) {
    MoveScene scene;
    const std::string held = scene.gameData + "\\media\\intro.wmv";
    const UniqueFileHandle holder = Hold(held, FILE_SHARE_READ | FILE_SHARE_WRITE);
    const FileIdentity deep = IdentityOf(scene.extract + "\\media\\movies\\end.wmv");

    MoveGameEntries(scene.extract, scene.gameData, {}, scene.extract);

    EXPECT_EQ(ReadFileBytes(held), "new intro");
    EXPECT_FALSE(FileExists(scene.extract + "\\media\\intro.wmv"));
    EXPECT_EQ(IdentityOf(scene.gameData + "\\media\\movies\\end.wmv"), deep) << "the others are renamed";
    EXPECT_EQ(ReadFileBytes(scene.gameData + "\\default.xex"), "module");
    EXPECT_EQ(RecordedCalls(scene.record),
              (std::vector<RecordedCall>{{"robocopy", scene.extract + "\\media", scene.gameData + "\\media",
                                          "intro.wmv", "/MOVE", "/IS", "/R:1", "/W:1", "/NDL"}}));
    EXPECT_EQ(scene.Logged(),
              MoveCopyingLine(scene.extract + "\\media\\intro.wmv", Win32ErrorText(ERROR_ACCESS_DENIED)) + "\r\n");
}

// Held without write sharing, the copy fails too: the run names the file and
// the system's reason, and the file stays where it was.
TEST(GameDataMove, ACopyThatFailsNamesTheFileAndTheSystemsReason) {
    MoveScene scene;
    const std::string held = scene.gameData + "\\media\\intro.wmv";
    const UniqueFileHandle holder = Hold(held, FILE_SHARE_READ);
    const std::string source = scene.extract + "\\media\\intro.wmv";

    std::string message;
    try {
        MoveGameEntry(scene.extract + "\\media", scene.gameData + "\\media", scene.extract);
        ADD_FAILURE() << "the move went through";
    } catch (const InstallError& error) {
        EXPECT_EQ(error.code(), 8);
        message = error.message();
    }
    EXPECT_EQ(message, MoveFailureMessage(source, ERROR_SHARING_VIOLATION, Win32ErrorText(ERROR_SHARING_VIOLATION),
                                          scene.extract));
    EXPECT_EQ(ReadFileBytes(source), "new intro");
    EXPECT_EQ(ReadFileBytes(held), "intro of the earlier disc");
}
