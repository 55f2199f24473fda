#include "installer/frontend/installer_entry.h"

#include "installer/core/install_options.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

TEST(CommandLineArguments, SplitsLikeTheShellAndConvertsToAnsi) {
    const auto args = CommandLineArguments(L"prog.exe --install \"D:\\my games\\game.iso\" E:\\Games");
    ASSERT_TRUE(args);
    EXPECT_EQ(*args, (std::vector<std::string>{"prog.exe", "--install", "D:\\my games\\game.iso", "E:\\Games"}));
}

TEST(CommandLineArguments, AnArgumentTooLongForTheBufferBecomesEmptyAndKeepsItsPlace) {
    const std::wstring fits = L"C:\\" + std::wstring(256, L'a');  // 259 bytes
    const std::wstring tooLong = fits + L"b";                     // 260 bytes
    const auto args = CommandLineArguments((L"prog.exe --iso " + tooLong + L" --dest " + fits).c_str());
    ASSERT_TRUE(args);
    ASSERT_EQ(args->size(), 5u);
    EXPECT_EQ((*args)[2], "");
    EXPECT_EQ((*args)[3], "--dest");
    EXPECT_EQ((*args)[4], "C:\\" + std::string(256, 'a'));
}

TEST(InstallerDirectory, IsTheFolderOfTheRunningProgram) { EXPECT_EQ(InstallerDirectory(), TestBinDir()); }

namespace {

// Points this process's HKEY_LOCAL_MACHINE at a scratch key, where Wine's
// folder query then reads the Program Files (x86) folder; put back and
// removed when it goes.
class ScratchMachineKey {
public:
    ScratchMachineKey() {
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, kName, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(RegOverridePredefKey(HKEY_LOCAL_MACHINE, key_), ERROR_SUCCESS);
    }
    ~ScratchMachineKey() {
        RegOverridePredefKey(HKEY_LOCAL_MACHINE, nullptr);
        RegCloseKey(key_);
        RegDeleteTreeA(HKEY_CURRENT_USER, kName);
    }
    ScratchMachineKey(const ScratchMachineKey&) = delete;
    ScratchMachineKey& operator=(const ScratchMachineKey&) = delete;

    void SetProgramFilesX86(const std::string& folder) {
        ASSERT_EQ(RegSetKeyValueA(key_, "Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir (x86)", REG_SZ,
                                  folder.c_str(), static_cast<DWORD>(folder.size() + 1)),
                  ERROR_SUCCESS);
    }

private:
    static constexpr const char* kName = "Software\\Zelvor tests\\machine";
    HKEY key_ = nullptr;
};

}  // namespace

TEST(DefaultDestination, IsUnderProgramFilesX86OrTheFixedFolderWhenTheQueryFails) {
    TempDir programs;
    ScratchMachineKey machine;
    machine.SetProgramFilesX86(programs.path());
    EXPECT_EQ(DefaultDestination(), programs / "Korvel Velmora 2010");
    // The query fails for a folder that does not exist.
    machine.SetProgramFilesX86(programs / "gone");
    EXPECT_EQ(DefaultDestination(), "C:\\Program Files (x86)\\Korvel Velmora 2010");
}

TEST(DetectOfflinePackage, EitherPayloadFileOrTheSwitchMakesItOffline) {
    const InstallOptions saved = installOptions;
    struct Case {
        const char* payloadFile;
        bool requested;
        bool offline;
    };
    const Case cases[] = {
        {nullptr, false, false},
        {nullptr, true, true},
        {"LLVM-20.1.8-win64.exe", false, true},
        {"Zelvor-Tarnwell-SDK-0.3.3-win64.zip", false, true},
        {"unrelated.zip", false, false},
    };
    for (const Case& c : cases) {
        TempDir package;
        ASSERT_TRUE(CreateDirectoryA((package / "payload").c_str(), nullptr));
        if (c.payloadFile) WriteFileBytes(package / "payload" + "\\" + c.payloadFile, "x");
        installOptions = InstallOptions{};
        installOptions.installerDir = package.path();
        installOptions.offlineRequested = c.requested;
        EXPECT_EQ(DetectOfflinePackage(), c.offline) << (c.payloadFile ? c.payloadFile : "none");
        EXPECT_EQ(installOptions.offlineMode, c.offline);
        EXPECT_EQ(installOptions.payloadDir, package / "payload");
    }
    installOptions = saved;
}

namespace {

// A copy of the real installer in its own folder, so that what it writes beside itself shows.
struct InstallerCopy {
    TempDir folder;
    std::string exe = folder / "ZelvorInstaller.exe";
    InstallerCopy() { CopyFileA((TestBinDir() + "\\ZelvorInstaller.exe").c_str(), exe.c_str(), FALSE); }
};

}  // namespace

TEST(InstallerEntry, HelpExitsZeroWithoutAnyOutputOrLog) {
    InstallerCopy installer;
    for (const char* args : {"--help", "-h", "--install D:\\a.iso E:\\b -h"}) {
        const ProcessOutcome run = RunAndCapture("\"" + installer.exe + "\" " + args, installer.folder.path());
        EXPECT_FALSE(run.timedOut) << args;
        EXPECT_EQ(run.exitCode, 0u) << args;
        EXPECT_EQ(run.output, "") << args;
    }
    EXPECT_FALSE(FileExists(installer.folder / "install_last.log"));
}

TEST(InstallerEntry, AHeadlessRunWithAMissingIsoExitsWithItsCodeWithoutInstalling) {
    // Every other command line opens the window (see the installer window tests).
    InstallerCopy installer;
    TempDir target;
    const std::string args = "--install missing.iso \"" + target.path() + "\"";
    const ProcessOutcome run = RunAndCapture("\"" + installer.exe + "\" " + args, installer.folder.path());
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 6u) << "the code of \"ISO file not found\"";
    EXPECT_FALSE(DirectoryExists(target / "Korvel Velmora 2010"));
}
