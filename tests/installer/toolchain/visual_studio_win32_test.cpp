#include "installer/toolchain/visual_studio_win32.h"

#include "common/win32_text.h"
#include "installer/core/install_state.h"
#include "installer/toolchain/llvm_toolchain_win32.h"
#include "installer/toolchain/program_files.h"
#include "installer/toolchain/visual_studio.h"
#include "tests/installer/toolchain/download_test_server.h"
#include "tests/installer/toolchain/stage_test_support.h"
#include "tests/support/standin_calls.h"
#include "tests/support/win_test_support.h"

#include <windows.h>
#include <shlobj.h>
#include <wincrypt.h>

namespace {

const std::string kStep = "[STEP 6%] Checking Visual Studio C++ build tools...";
const std::string kLabel = "Visual Studio Build Tools bootstrapper";
const std::string kArguments =
    "--quiet --wait --norestart --add Microsoft.VisualStudio.Workload.VCTools --add "
    "Microsoft.VisualStudio.Component.VC.CMake.Project --includeRecommended";
const std::string kCode10 =
    "Visual Studio C++ Build Tools (CMake + Ninja + MSVC) are required by the offline installer and were not found. "
    "Install 'Visual Studio Build Tools' with the C++ workload, then run setup again - or use the online installer, "
    "which downloads them automatically.";
const char* const kMarker = "Common7\\Tools\\VsDevCmd.bat";
const char* const kCMake = "Common7\\IDE\\CommonExtensions\\Microsoft\\CMake\\CMake\\bin\\cmake.exe";
const char* const kNinja = "Common7\\IDE\\CommonExtensions\\Microsoft\\CMake\\Ninja\\ninja.exe";

void MakeVsFolder(const std::string& folder, bool marker, bool cmake, bool ninja) {
    for (const auto& [wanted, file] :
         {std::pair{marker, kMarker}, std::pair{cmake, kCMake}, std::pair{ninja, kNinja}}) {
        if (!wanted) continue;
        const std::string path = folder + "\\" + file;
        SHCreateDirectoryExA(nullptr, path.substr(0, path.find_last_of('\\')).c_str(), nullptr);
        WriteFileBytes(path, "stand-in");
    }
}

// A vswhere stand-in at `path` that prints `output` and ends with `exitCode`.
void PlaceVswhere(const std::string& path, const std::string& output, int exitCode = 0) {
    CopyFixture("vswhere", path);
    WriteFileBytes(FixtureStem(path) + ".out", output);
    WriteFileBytes(FixtureStem(path) + ".txt", "exit " + std::to_string(exitCode) + "\n");
}

// The stage's record pointed at the scratch folder: two vswhere places that
// hold nothing yet and a bootstrapper file in its own temporary folder.
VisualStudioConstants ScratchConstants(const TempDir& dir, const std::string& url) {
    VisualStudioConstants constants = BuiltInVisualStudioConstants();
    // A system whose Program Files folders lie elsewhere than on C:.
    constants.vswhereCandidates = VswhereCandidates({dir / "x64", dir / "x86"});
    constants.bootstrapperUrl = url;
    constants.bootstrapperFile = dir / "temp\\Zelvor-vs_BuildTools.exe";
    SHCreateDirectoryExA(nullptr, (dir / "temp").c_str(), nullptr);
    return constants;
}

// Trusts the test root that signed vs_bootstrapper_signed.exe, in this prefix only.
void TrustTestRoot() {
    const std::string der = ReadFileBytes(StandInFile("vs_bootstrapper_root.der"));
    ASSERT_FALSE(der.empty());
    ASSERT_TRUE(CertAddEncodedCertificateToSystemStoreA("Root", reinterpret_cast<const BYTE*>(der.data()),
                                                        static_cast<DWORD>(der.size())))
        << GetLastError();
}

}  // namespace

TEST(FindVisualStudio, VswhereAnswersAndTheMarker) {
    TempDir dir;
    MakeVsFolder(dir / "VS", true, true, true);
    MakeVsFolder(dir / "NoMarker", false, true, true);
    const struct {
        const char* name;
        std::string output;
        int exitCode;
        std::string found;
    } cases[] = {
        {"folder with blanks and line ends around it", " \t" + (dir / "VS") + " \r\n\r\n", 0, dir / "VS"},
        {"empty output", "", 0, ""},
        {"only blanks", " \r\n\t", 0, ""},
        {"non-zero exit", dir / "VS", 1, ""},
        {"folder without the marker", dir / "NoMarker", 0, ""},
        {"folder that does not exist", dir / "Missing", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VisualStudioConstants constants = ScratchConstants(dir, "");
        PlaceVswhere(constants.vswhereCandidates[0], c.output, c.exitCode);
        EXPECT_EQ(FindVisualStudio(constants), c.found);
    }
    const VisualStudioConstants constants = ScratchConstants(dir, "");
    EXPECT_EQ(FixtureStarts(constants.vswhereCandidates[0]).back(),
              "\"" + constants.vswhereCandidates[0] +
                  "\" -latest -products * -requires Microsoft.VisualStudio.Component.VC.Tools.x86.x64 -property "
                  "installationPath");
}

TEST(FindVisualStudio, FirstExistingCandidateIsAsked) {
    TempDir dir;
    MakeVsFolder(dir / "A", true, true, true);
    MakeVsFolder(dir / "B", true, true, true);
    const VisualStudioConstants constants = ScratchConstants(dir, "");
    EXPECT_EQ(FindVisualStudio(constants), "");  // neither candidate exists
    PlaceVswhere(constants.vswhereCandidates[1], dir / "B");
    EXPECT_EQ(FindVisualStudio(constants), dir / "B");
    PlaceVswhere(constants.vswhereCandidates[0], dir / "A");
    EXPECT_EQ(FindVisualStudio(constants), dir / "A");
}

// The places looked in by default are those the system names; its own
// environment says the same.
TEST(KnownProgramFilesFolders, AreTheSystemsAndTheBuiltInPlacesFollowThem) {
    const ProgramFilesFolders folders = KnownProgramFilesFolders();
    char native[MAX_PATH] = {};
    char x86[MAX_PATH] = {};
    ASSERT_GT(GetEnvironmentVariableA("ProgramFiles", native, MAX_PATH), 0u);
    ASSERT_GT(GetEnvironmentVariableA("ProgramFiles(x86)", x86, MAX_PATH), 0u);
    EXPECT_EQ(folders.programFiles, native);
    EXPECT_EQ(folders.programFilesX86, x86);
    EXPECT_EQ(BuiltInVisualStudioConstants().vswhereCandidates.front(),
              std::string(x86) + "\\Microsoft Visual Studio\\Installer\\vswhere.exe");
    EXPECT_EQ(BuiltInLlvmConstants().searchPlaces.at(1), std::string(native) + "\\LLVM\\bin");
}

TEST(HasCMakeAndNinja, BothAreNeeded) {
    TempDir dir;
    MakeVsFolder(dir / "both", false, true, true);
    MakeVsFolder(dir / "cmake", false, true, false);
    MakeVsFolder(dir / "ninja", false, false, true);
    EXPECT_TRUE(HasCMakeAndNinja(dir / "both"));
    EXPECT_FALSE(HasCMakeAndNinja(dir / "cmake"));
    EXPECT_FALSE(HasCMakeAndNinja(dir / "ninja"));
    EXPECT_FALSE(HasCMakeAndNinja(dir / "none"));
}

TEST(EnsureVisualStudio, UsableInstallationIsReturnedWithoutADownload) {
    ScopedInstallOptions options;
    installOptions.offlineMode = false;
    TempDir dir;
    MakeVsFolder(dir / "VS 2022", true, true, true);
    const std::string target = "/file/never?t=vs-found";
    const VisualStudioConstants constants = ScratchConstants(dir, ServerUrl(target));
    PlaceVswhere(constants.vswhereCandidates[0], dir / "VS 2022");
    const size_t before = LogSize();
    EXPECT_EQ(EnsureVisualStudio(constants), dir / "VS 2022");
    EXPECT_EQ(LinesSince(before),
              (std::vector<std::string>{kStep, "Visual Studio build tools found: " + (dir / "VS 2022")}));
    EXPECT_EQ(ServerRequestCount(target), 0);
}

TEST(EnsureVisualStudio, OfflineWithoutUsableToolsFailsBeforeAnyDownload) {
    ScopedInstallOptions options;
    installOptions.offlineMode = true;
    TempDir dir;
    MakeVsFolder(dir / "VS", true, true, false);  // no Ninja
    const std::string target = "/file/never?t=vs-offline";
    const VisualStudioConstants constants = ScratchConstants(dir, ServerUrl(target));

    size_t before = LogSize();
    EXPECT_EQ(Failure([&] { EnsureVisualStudio(constants); }), std::make_pair(10, kCode10));
    EXPECT_EQ(LinesSince(before), std::vector<std::string>{kStep});

    PlaceVswhere(constants.vswhereCandidates[0], dir / "VS");
    before = LogSize();
    EXPECT_EQ(Failure([&] { EnsureVisualStudio(constants); }), std::make_pair(10, kCode10));
    EXPECT_EQ(LinesSince(before),
              (std::vector<std::string>{kStep, "Visual Studio found at " + (dir / "VS") +
                                                   " but CMake/Ninja are missing; reinstalling the C++ workload."}));
    EXPECT_EQ(ServerRequestCount(target), 0);
    EXPECT_FALSE(FileExists(constants.bootstrapperFile));
}

// The signed stand-in bootstrapper is downloaded, verified and started
// elevated with the specified arguments; its exit code and what it installed
// decide the outcome.
TEST(EnsureVisualStudio, SignedBootstrapperExitCodes) {
    TrustTestRoot();
    const std::string signedFile = StandInFile("vs_bootstrapper_signed.exe");
    const std::string url = ServeFile("vs_bootstrapper_signed.exe", ReadFileBytes(signedFile));
    const struct {
        uint32_t exitCode;
        bool installs;
        int32_t code;  // 0: success
        std::string message;
        bool warning;
    } cases[] = {
        {0, true, 0, "", false},
        {3010, true, 0, "", false},
        {1641, true, 0, "", false},
        {1603, true, 0, "", true},
        {1603, false, 12, VsInstallerFailureMessage(1603), false},
        {112, false, 12, VsInstallerFailureMessage(112), false},
        {0, false, 13, "Visual Studio build tools were not detected after installation.", false},
        {3010, false, 13, "Visual Studio build tools were not detected after installation.", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.exitCode) + (c.installs ? " installing" : " not installing"));
        ScopedInstallOptions options;
        installOptions.offlineMode = false;
        buildToolsRestartPending = false;
        TempDir dir;
        const VisualStudioConstants constants = ScratchConstants(dir, url);
        const std::string vs = dir / "BuildTools";
        PlaceVswhere(constants.vswhereCandidates[1], vs);  // reports the folder before it is usable
        WriteFileBytes(FixtureStem(constants.bootstrapperFile) + ".txt",
                       "exit " + std::to_string(c.exitCode) + "\n" + (c.installs ? "install " + vs + "\n" : ""));

        const size_t before = LogSize();
        std::vector<std::string> expected =
            Concat({{kStep},
                    DownloadLines(kLabel, url, constants.bootstrapperFile, MegabytesOf(signedFile)),
                    {"Starting the Microsoft Build Tools installer. Approve the Windows elevation prompt."}});
        if (c.code == 0) {
            EXPECT_EQ(EnsureVisualStudio(constants), vs);
            if (c.warning) expected.push_back(VsInstallerExitWarning(c.exitCode));
            if (c.exitCode == 3010 || c.exitCode == 1641) expected.push_back(BuildToolsRestartLine());
            expected.push_back("Visual Studio build tools installed: " + vs);
        } else {
            EXPECT_EQ(Failure([&] { EnsureVisualStudio(constants); }), std::make_pair(c.code, c.message));
        }
        EXPECT_EQ(LinesSince(before), expected);
        // Only a restart that a successful installation waits for is pending.
        EXPECT_EQ(buildToolsRestartPending, c.code == 0 && (c.exitCode == 3010 || c.exitCode == 1641));
        const auto starts = FixtureStarts(constants.bootstrapperFile);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_NE(starts[0].find(" " + kArguments), std::string::npos) << starts[0];
        EXPECT_TRUE(FileExists(constants.bootstrapperFile));  // left in place
    }
}

// A valid signature by another signer than Microsoft is refused like a broken one.
TEST(EnsureVisualStudio, UnsignedTamperedOrNotMicrosoftSignedBootstrapperIsDeletedAndNeverStarted) {
    TrustTestRoot();
    const struct {
        const char* fixture;
        std::string message;
    } cases[] = {
        {"vs_bootstrapper", BootstrapperSignatureMessage(0x800B0100u, "")},           // TRUST_E_NOSIGNATURE
        {"vs_bootstrapper_tampered", BootstrapperSignatureMessage(0x80096010u, "")},  // TRUST_E_BAD_DIGEST
        {"vs_bootstrapper_other_signer", BootstrapperSignerMessage("Zelvor Test Publisher", "")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        ScopedInstallOptions options;
        installOptions.offlineMode = false;
        TempDir dir;
        const std::string served = StandInFile(std::string(c.fixture) + ".exe");
        const std::string url = ServeFile(std::string(c.fixture) + ".exe", ReadFileBytes(served));
        const VisualStudioConstants constants = ScratchConstants(dir, url);
        WriteFileBytes(FixtureStem(constants.bootstrapperFile) + ".txt", "exit 0\n");

        const size_t before = LogSize();
        EXPECT_EQ(Failure([&] { EnsureVisualStudio(constants); }), std::make_pair(23, c.message));
        EXPECT_EQ(LinesSince(before),
                  Concat({{kStep}, DownloadLines(kLabel, url, constants.bootstrapperFile, MegabytesOf(served))}));
        EXPECT_FALSE(FileExists(constants.bootstrapperFile));
        EXPECT_TRUE(FixtureStarts(constants.bootstrapperFile).empty());
    }
}

// Between the check and the start nothing else may change, replace or delete
// the checked file; the bootstrapper itself can still be started.
TEST(EnsureVisualStudio, TheCheckedBootstrapperIsHeldUntilItHasRun) {
    TrustTestRoot();
    ScopedInstallOptions options;
    installOptions.offlineMode = false;
    TempDir dir;
    const std::string url =
        ServeFile("vs_bootstrapper_signed.exe", ReadFileBytes(StandInFile("vs_bootstrapper_signed.exe")));
    VisualStudioConstants constants = ScratchConstants(dir, url);
    const std::string vs = dir / "BuildTools";
    PlaceVswhere(constants.vswhereCandidates[1], vs);
    WriteFileBytes(FixtureStem(constants.bootstrapperFile) + ".txt", "exit 0\ninstall " + vs + "\n");
    std::vector<DWORD> refusals;
    constants.startElevated = [&](const std::string& program, const std::string& parameters, uint32_t& exitCode) {
        HANDLE writer =
            CreateFileA(program.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, 0, nullptr);
        refusals.push_back(writer == INVALID_HANDLE_VALUE ? GetLastError() : 0);
        if (writer != INVALID_HANDLE_VALUE) CloseHandle(writer);
        refusals.push_back(DeleteFileA(program.c_str()) ? 0 : GetLastError());
        refusals.push_back(MoveFileA(program.c_str(), (program + ".moved").c_str()) ? 0 : GetLastError());
        return RunElevated(program, parameters, exitCode);
    };
    EXPECT_EQ(EnsureVisualStudio(constants), vs);
    const std::vector<DWORD> sharingViolations(3, ERROR_SHARING_VIOLATION);
    EXPECT_EQ(refusals, sharingViolations);
    EXPECT_EQ(FixtureStarts(constants.bootstrapperFile).size(), 1u);
    // Once it has run the hold ends.
    EXPECT_TRUE(DeleteFileA(constants.bootstrapperFile.c_str())) << GetLastError();
}

TEST(EnsureVisualStudio, DeclinedElevationAndFailedDownload) {
    ScopedInstallOptions options;
    installOptions.offlineMode = false;
    TempDir dir;
    const std::string url =
        ServeFile("vs_bootstrapper_signed.exe", ReadFileBytes(StandInFile("vs_bootstrapper_signed.exe")));
    VisualStudioConstants constants = ScratchConstants(dir, url);
    // Wine starts every "runas" without a prompt, so the declined prompt is the record's.
    constants.startElevated = [](const std::string&, const std::string&, uint32_t&) { return false; };
    EXPECT_EQ(Failure([&] { EnsureVisualStudio(constants); }),
              std::make_pair(11, std::string("Visual Studio Build Tools could not be installed (elevation was declined "
                                             "or failed). Install 'Visual Studio Build Tools' with the C++ workload "
                                             "manually and run setup again.")));
    EXPECT_TRUE(FixtureStarts(constants.bootstrapperFile).empty());

    constants.bootstrapperUrl = ServerUrl("/status/404?t=vs-bootstrapper");
    EXPECT_EQ(Failure([&] { EnsureVisualStudio(constants); }),
              std::make_pair(20, "Download failed for " + kLabel + ": HTTP 404 for " + constants.bootstrapperUrl));
}
