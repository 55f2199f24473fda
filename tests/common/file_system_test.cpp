// The file and folder helpers both programs share.
#include "common/file_system.h"

#include "tests/support/win_test_support.h"

#include <windows.h>
#include <shlobj.h>
#include <winioctl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

TEST(EnsureDirectory, CreatesMissingParentsAndAcceptsAnExistingFolder) {
    TempDir root;
    const std::string deep = root / "a b\\c\\d";
    EXPECT_TRUE(EnsureDirectory(deep));
    EXPECT_TRUE(IsDirectory(deep));
    EXPECT_TRUE(EnsureDirectory(deep));
    EXPECT_FALSE(EnsureDirectory(""));
}

TEST(PathQueries, TellFilesFromFoldersAndPickTheFirstExisting) {
    TempDir root;
    WriteFileBytes(root / "file.txt", "x");
    EXPECT_TRUE(PathExists(root / "file.txt"));
    EXPECT_FALSE(IsDirectory(root / "file.txt"));
    EXPECT_TRUE(PathExists(root.path()));
    EXPECT_FALSE(PathExists(root / "missing"));
    EXPECT_EQ(FirstExisting({root / "missing", root / "file.txt", root.path()}), root / "file.txt");
    EXPECT_EQ(FirstExisting({root / "missing"}), "");
    EXPECT_EQ(FirstExisting({}), "");
}

TEST(EnsureParentDir, CreatesEveryMissingFolder) {
    TempDir dir;
    EnsureParentDir(dir / "a\\b\\c\\file.bin");
    EXPECT_TRUE(DirectoryExists(dir / "a\\b\\c"));
    EXPECT_FALSE(FileExists(dir / "a\\b\\c\\file.bin"));
    EnsureParentDir(dir / "a\\b\\c\\file.bin");  // already there: nothing changes
    EXPECT_TRUE(DirectoryExists(dir / "a\\b\\c"));
}

TEST(RemoveFolderTree, RemovesReadOnlyFilesAndAwkwardNames) {
    TempDir scratch;
    const std::string folder = scratch / "_extract %TEMP% ^& !x!";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\media").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA((folder + "\\media\\empty").c_str(), nullptr));
    WriteFileBytes(folder + "\\media\\intro.wmv", "movie");
    WriteFileBytes(folder + "\\locked.bin", "read-only");
    ASSERT_TRUE(SetFileAttributesA((folder + "\\locked.bin").c_str(), FILE_ATTRIBUTE_READONLY));
    // A folder beside it whose name the removed one begins with stays.
    const std::string beside = scratch / "_extract %TEMP% ^& !x!.keep";
    ASSERT_TRUE(CreateDirectoryA(beside.c_str(), nullptr));

    RemoveFolderTree(folder);
    EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(DirectoryExists(beside));
}

namespace {

std::wstring Wide(const std::string& text) {
    std::wstring wide(text.size(), L'\0');
    wide.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                                        wide.data(), static_cast<int>(wide.size()))));
    return wide;
}

// A junction at `link` to `target`, made as "mklink /J" makes one; the
// system's error when it refuses.
DWORD MakeJunction(const std::string& link, const std::string& target) {
    if (!CreateDirectoryA(link.c_str(), nullptr)) return GetLastError();
    HANDLE folder = CreateFileA(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (folder == INVALID_HANDLE_VALUE) return GetLastError();
    // The mount point layout of the reparse data: tag, lengths, then the
    // substitute name and the print name, each ending in a null character.
    const std::wstring substitute = L"\\??\\" + Wide(target);
    const std::wstring print = Wide(target);
    const WORD substituteBytes = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
    const WORD printBytes = static_cast<WORD>(print.size() * sizeof(wchar_t));
    std::vector<BYTE> data(8 + 8 + substituteBytes + printBytes + 2 * sizeof(wchar_t), 0);
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    const WORD fields[] = {static_cast<WORD>(data.size() - 8),
                           0,
                           0,
                           substituteBytes,
                           static_cast<WORD>(substituteBytes + sizeof(wchar_t)),
                           printBytes};
    std::memcpy(data.data(), &tag, sizeof tag);
    std::memcpy(data.data() + 4, fields, sizeof fields);
    std::memcpy(data.data() + 16, substitute.data(), substituteBytes);
    std::memcpy(data.data() + 16 + substituteBytes + sizeof(wchar_t), print.data(), printBytes);
    DWORD returned = 0;
    const BOOL made = DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, data.data(), static_cast<DWORD>(data.size()),
                                      nullptr, 0, &returned, nullptr);
    const DWORD error = made ? ERROR_SUCCESS : GetLastError();
    CloseHandle(folder);
    if (!made) RemoveDirectoryA(link.c_str());
    return error;
}

DWORD MakeSymbolicLink(const std::string& link, const std::string& target) {
    if (!CreateSymbolicLinkA(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY)) return GetLastError();
    return IsLink(link) ? ERROR_SUCCESS : ERROR_NOT_SUPPORTED;
}

}  // namespace

// A folder the run removes may be a link the player planted, or hold one: the
// link goes, and the folder it points to keeps its files.
TEST(RemoveFolderTree, RemovesLinksAsLinksNeverThroughThem) {
    const struct {
        const char* kind;
        DWORD (*make)(const std::string& link, const std::string& target);
    } kinds[] = {{"junction", MakeJunction}, {"symbolic link", MakeSymbolicLink}};
    std::string unmade;
    int made = 0;
    for (const auto& kind : kinds) {
        TempDir scratch;
        const std::string target = scratch / "target";
        ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
        WriteFileBytes(target + "\\keep.txt", "must survive");
        const std::string removed = scratch / "_extract";
        ASSERT_TRUE(CreateDirectoryA(removed.c_str(), nullptr));
        if (const DWORD error = kind.make(removed + "\\inner", target); error != ERROR_SUCCESS) {
            unmade += std::string(kind.kind) + ": error " + std::to_string(error) + "; ";
            continue;
        }
        ++made;
        ASSERT_TRUE(FileExists(removed + "\\inner\\keep.txt")) << kind.kind;
        RemoveFolderTree(removed);
        EXPECT_FALSE(PathExists(removed)) << kind.kind;

        const std::string planted = scratch / "planted";
        ASSERT_EQ(kind.make(planted, target), static_cast<DWORD>(ERROR_SUCCESS)) << kind.kind;
        RemoveFolderTree(planted);
        EXPECT_FALSE(PathExists(planted)) << kind.kind;
        EXPECT_EQ(ReadFileBytes(target + "\\keep.txt"), "must survive") << kind.kind;
    }
    if (made == 0) GTEST_SKIP() << "this system made no folder link: " << unmade;
    if (!unmade.empty()) std::printf("Links this system did not make: %s\n", unmade.c_str());
}

TEST(FolderEntries, NamesFilesAndFoldersButNotTheDotEntries) {
    TempDir root;
    EXPECT_EQ(FolderEntries(root.path()), std::vector<std::string>{});
    EXPECT_EQ(FolderEntries(root / "missing"), std::vector<std::string>{});
    WriteFileBytes(root / "a file.txt", "x");
    ASSERT_TRUE(CreateDirectoryA((root / "sub %x%").c_str(), nullptr));
    WriteFileBytes(root / "sub %x%\\inner.txt", "y");
    std::vector<std::string> entries = FolderEntries(root.path());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"a file.txt", "sub %x%"}));
}

// The write probe is made new and goes with its handle: it leaves nothing, and
// a file that has its name already, which is not ours, is neither written nor removed.
TEST(CanWriteOrCreateFolder, LeavesNothingAndNeverTouchesAFileOfTheProbesName) {
    TempDir root;
    EXPECT_TRUE(CanWriteOrCreateFolder(root / "Games\\Korvel Velmora 2010"));
    EXPECT_EQ(FolderEntries(root.path()), std::vector<std::string>{});
    const std::string theirs = root / ".write_test_tmp";
    WriteFileBytes(theirs, "not the installer's");
    (void)CanWriteOrCreateFolder(root.path());
    EXPECT_EQ(ReadFileBytes(theirs), "not the installer's");
}

TEST(ShellFolderPath, TheSystemsFolderOrNothing) {
    const auto localAppData = ShellFolderPath(CSIDL_LOCAL_APPDATA);
    ASSERT_TRUE(localAppData.has_value());
    EXPECT_TRUE(DirectoryExists(*localAppData)) << *localAppData;
    // No folder has this number: the call fails and the callers' fallbacks apply.
    EXPECT_EQ(ShellFolderPath(0xFF), std::nullopt);
}
