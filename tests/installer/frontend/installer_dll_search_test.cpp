// The installer is started from Downloads, where any page may leave a DLL:
// none that it uses is taken from its own folder, neither at start nor when
// a download loads WinHTTP.

#include "tests/support/dll_markers.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

namespace {

// The installer in a scratch package with what its preflight looks for.
struct MarkedPackage {
    MarkedPackage() {
        EXPECT_TRUE(CopyFileA((TestBinDir() + "\\ZelvorInstaller.exe").c_str(), exe.c_str(), FALSE));
        EXPECT_TRUE(CreateDirectoryA((folder / "builder").c_str(), nullptr));
        EXPECT_TRUE(CreateDirectoryA((folder / "builder\\tools").c_str(), nullptr));
        EXPECT_TRUE(CopyFileA((TestBinDir() + "\\extract-xiso.exe").c_str(),
                              (folder / "builder\\tools\\extract-xiso.exe").c_str(), FALSE));
        WriteFileBytes(folder / "disc.iso", "no image: the run stops at its first download");
    }
    ProcessOutcome Run(const std::string& arguments) const {
        return RunAndCapture("\"" + exe + "\" " + arguments, folder.path(), 30000);
    }
    TempDir folder;
    std::string exe = folder / "ZelvorInstaller.exe";
};

}  // namespace

TEST(InstallerDllSearch, NoDllIsTakenFromTheInstallersFolderAtStart) {
    const MarkedPackage package;
    const MarkerDlls markers(package.folder.path(), "ZelvorInstaller.exe",
                             {"winhttp.dll", "wintrust.dll", "crypt32.dll", "comctl32.dll"});
    // What a program imports is loaded before its first line runs.
    const ProcessOutcome run = package.Run("--help");
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_EQ(markers.Loaded(), std::vector<std::string>{});
}

// Wine resolves what its own WinHTTP imports (crypt32.dll) in the program's
// folder first, where Windows takes a System32 DLL's imports from System32:
// that name is left out here.
TEST(InstallerDllSearch, NoDllIsTakenFromTheInstallersFolderWhenADownloadStarts) {
    const MarkedPackage package;
    const MarkerDlls markers(package.folder.path(), "ZelvorInstaller.exe",
                             {"winhttp.dll", "wintrust.dll", "comctl32.dll"});
    // No Build Tools in this prefix: the online run downloads their bootstrapper
    // first, which loads WinHTTP, and fails here without a network.
    const ProcessOutcome run =
        package.Run("--install \"" + (package.folder / "disc.iso") + "\" \"" + (package.folder / "Games") + "\"");
    // A marker in WinHTTP's place makes the first call fail, and Wine then waits in its debugger.
    EXPECT_FALSE(run.timedOut);
    const std::string log = ReadFileBytes(package.folder / "install_last.log");
    EXPECT_EQ(run.exitCode, 20u) << log;
    // The system's WinHTTP answered: a marker has none of its functions.
    EXPECT_NE(log.find("ERROR: Download failed for Visual Studio Build Tools bootstrapper: "), std::string::npos)
        << log;
    EXPECT_EQ(markers.Loaded(), std::vector<std::string>{});
}
