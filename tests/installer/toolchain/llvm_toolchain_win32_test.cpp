#include "installer/toolchain/llvm_toolchain_win32.h"

#include "common/win32_text.h"
#include "installer/toolchain/file_digest_win32.h"
#include "installer/toolchain/llvm_toolchain.h"
#include "tests/installer/toolchain/download_test_server.h"
#include "tests/installer/toolchain/stage_test_support.h"
#include "tests/support/standin_calls.h"
#include "tests/support/win_test_support.h"

#include <windows.h>
#include <shlobj.h>

namespace {

constexpr uint32_t kElevationRequired = 740;  // ERROR_ELEVATION_REQUIRED
const std::string kStep = "[STEP 15%] Checking LLVM / Clang compiler...";
const std::string kLabel = "LLVM 20.1.8 (about 386 MB)";
const std::string kPayloadLabel = "bundled LLVM installer";
const std::string kCode14 =
    "The offline package is incomplete: payload\\LLVM-20.1.8-win64.exe is missing next to the installer. "
    "Re-download the offline installer archive.";
const std::string kCode16 =
    "LLVM 20.1.8 was downloaded but clang was not found afterwards. Install LLVM 20.1.8 manually and run setup again.";

std::string InstallerFixture() { return StandInProgram("llvm_installer"); }

// The stage's record pointed at the scratch folder: its install folder's bin
// first, then three other places (the default ones of a system whose Program
// Files folders lie there), a cache file and the served stand-in installer.
LlvmConstants ScratchConstants(const TempDir& dir, const std::string& servedName) {
    LlvmConstants constants = BuiltInLlvmConstants();
    constants.installFolder = dir / "Zelvor\\tools\\LLVM-20.1.8";
    constants.searchPlaces = LlvmSearchPlaces(dir.path(), {dir / "Program Files", dir / "Program Files (x86)"});
    constants.cacheFile = dir / "Zelvor\\downloads\\LLVM-20.1.8-win64.exe";
    constants.installerUrl =
        servedName.empty() ? ServerUrl("/status/404") : ServeFile(servedName, ReadFileBytes(InstallerFixture()));
    constants.installerSha256 = Sha256File(InstallerFixture());
    return constants;
}

// A clang stand-in in `bin` that prints `versionText`, with a clang++.exe beside it.
void PlaceClang(const std::string& bin, const std::string& versionText) {
    CopyFixture("clang", bin + "\\clang.exe");
    WriteFileBytes(bin + "\\clang.out", versionText);
    WriteFileBytes(bin + "\\clang++.exe", "stand-in");
}

// Settings of the stand-in installer copied to `installer`.
void SetInstaller(const std::string& installer, const std::string& settings) {
    WriteFileBytes(FixtureStem(installer) + ".txt", settings);
}

std::vector<std::string> InstallLines(const LlvmConstants& constants) {
    return {"Installing LLVM to " + constants.installFolder};
}

}  // namespace

TEST(FindLlvm, FirstPlaceHoldingClangPlusPlus) {
    TempDir dir;
    const LlvmConstants constants = ScratchConstants(dir, "");
    EXPECT_EQ(FindLlvm(constants), "");
    SHCreateDirectoryExA(nullptr, constants.searchPlaces[1].c_str(), nullptr);
    WriteFileBytes(constants.searchPlaces[1] + "\\clang.exe", "no clang++ beside it");
    EXPECT_EQ(FindLlvm(constants), "");
    PlaceClang(constants.searchPlaces[3], "clang version 20.1.8");
    EXPECT_EQ(FindLlvm(constants), constants.searchPlaces[3]);
    PlaceClang(constants.searchPlaces[2], "clang version 20.1.8");
    EXPECT_EQ(FindLlvm(constants), constants.searchPlaces[2]);
    PlaceClang(constants.searchPlaces[1], "clang version 20.1.8");
    EXPECT_EQ(FindLlvm(constants), constants.searchPlaces[1]);
    PlaceClang(constants.searchPlaces[0], "clang version 20.1.8");
    EXPECT_EQ(FindLlvm(constants), constants.searchPlaces[0]);  // the per-user install wins
}

TEST(EnsureLlvm, FoundClangIsReportedWithItsVersion) {
    const std::pair<std::string, std::string> cases[] = {
        {"clang version 20.1.8 \r\nTarget: x86_64-pc-windows-msvc\r\nThread model: posix\r\n", "20.1.8"},
        {"clang version 19.1.0\r\n", "19.1.0"},
        {"garbage that names no version at all", ""},
        {"", ""},
    };
    for (const auto& [output, version] : cases) {
        SCOPED_TRACE(output);
        ScopedInstallOptions options;
        TempDir dir;
        const LlvmConstants constants = ScratchConstants(dir, "");
        PlaceClang(constants.searchPlaces[1], output);
        const size_t before = LogSize();
        EXPECT_EQ(EnsureLlvm(constants), constants.searchPlaces[1]);
        EXPECT_EQ(LinesSince(before),
                  (std::vector<std::string>{kStep,
                                            "LLVM Clang found: " + constants.searchPlaces[1] + " (" + version + ")"}));
        EXPECT_EQ(FixtureStarts(constants.searchPlaces[1] + "\\clang.exe"),
                  std::vector<std::string>{"\"" + constants.searchPlaces[1] + "\\clang.exe\" --version"});
    }
}

TEST(ClangVersion, MissingClangGivesNothing) {
    TempDir dir;
    EXPECT_EQ(ClangVersion(dir.path()), "");
}

TEST(EnsureLlvm, OnlineDownloadsVerifiesAndInstallsSilently) {
    ScopedInstallOptions options;
    installOptions.offlineMode = false;
    installOptions.llvmInstallerPath = "C:\\not\\consulted\\online.exe";
    TempDir dir;
    const LlvmConstants constants = ScratchConstants(dir, "tc_llvm_online.exe");
    const size_t before = LogSize();
    EXPECT_EQ(EnsureLlvm(constants), constants.installFolder + "\\bin");
    EXPECT_EQ(LinesSince(before), Concat({{kStep},
                                          DownloadLines(kLabel, constants.installerUrl, constants.cacheFile,
                                                        MegabytesOf(InstallerFixture())),
                                          {"SHA-256 verified for " + kLabel + ": " + constants.installerSha256},
                                          InstallLines(constants),
                                          {"LLVM installed: " + constants.installFolder + "\\bin"}}));
    EXPECT_EQ(FixtureStarts(constants.cacheFile),
              std::vector<std::string>{"\"" + constants.cacheFile + "\" /S /D=" + constants.installFolder});
    EXPECT_TRUE(FileExists(constants.installFolder + "\\bin\\clang.exe"));
    EXPECT_TRUE(FileExists(constants.cacheFile));  // never deleted
}

TEST(EnsureLlvm, OnlineCachedInstallerIsUsedWithoutARequest) {
    ScopedInstallOptions options;
    installOptions.offlineMode = false;
    TempDir dir;
    LlvmConstants constants = ScratchConstants(dir, "");
    constants.installerUrl = ServerUrl("/file/tc_llvm_cached.exe?t=llvm-cached");
    CopyFixture("llvm_installer", constants.cacheFile);
    SetInstaller(constants.cacheFile, "exit 2\n");
    const size_t before = LogSize();
    EXPECT_EQ(EnsureLlvm(constants), constants.installFolder + "\\bin");
    EXPECT_EQ(LinesSince(before),
              Concat({{kStep, "SHA-256 verified for " + kLabel + ": " + constants.installerSha256,
                       "Using cached download: " + constants.cacheFile},
                      InstallLines(constants),
                      {"NOTE: The LLVM installer exited with code 2; checking for an existing installation.",
                       "LLVM installed: " + constants.installFolder + "\\bin"}}));
    EXPECT_EQ(ServerRequestCount("/file/tc_llvm_cached.exe?t=llvm-cached"), 0);
}

TEST(EnsureLlvm, OnlineDownloadWithAnotherDigestIsRefused) {
    ScopedInstallOptions options;
    installOptions.offlineMode = false;
    TempDir dir;
    LlvmConstants constants = ScratchConstants(dir, "tc_llvm_wrong.exe");
    constants.installerSha256 = std::string(64, '0');
    EXPECT_EQ(Failure([&] { EnsureLlvm(constants); }),
              std::make_pair(22, "Could not download " + kLabel + ": Downloaded " + kLabel +
                                     " failed its integrity check."));
    EXPECT_FALSE(FileExists(constants.cacheFile));
    EXPECT_FALSE(FileExists(constants.installFolder + "\\bin\\clang++.exe"));
}

TEST(EnsureLlvm, OfflineInstallerFromTheOptionOrThePayload) {
    for (const bool fromOption : {false, true}) {
        SCOPED_TRACE(fromOption ? "--llvm-exe" : "payload");
        ScopedInstallOptions options;
        TempDir dir;
        const LlvmConstants constants = ScratchConstants(dir, "");
        installOptions.offlineMode = true;
        installOptions.payloadDir = dir / "payload";
        CopyFixture("llvm_installer", dir / "payload\\LLVM-20.1.8-win64.exe");
        if (fromOption) {
            installOptions.llvmInstallerPath = dir / "my llvm\\setup.exe";
            CopyFixture("llvm_installer", installOptions.llvmInstallerPath);
        }
        const std::string installer =
            fromOption ? installOptions.llvmInstallerPath : dir / "payload\\LLVM-20.1.8-win64.exe";
        const size_t before = LogSize();
        EXPECT_EQ(EnsureLlvm(constants), constants.installFolder + "\\bin");
        EXPECT_EQ(LinesSince(before),
                  Concat({{kStep, "Using the bundled LLVM installer: " + installer,
                           "SHA-256 verified for " + kPayloadLabel + ": " + constants.installerSha256},
                          InstallLines(constants),
                          {"LLVM installed: " + constants.installFolder + "\\bin"}}));
        EXPECT_EQ(FixtureStarts(installer).size(), 1u);
    }
}

TEST(EnsureLlvm, OfflineMissingOrDamagedInstaller) {
    ScopedInstallOptions options;
    TempDir dir;
    const LlvmConstants constants = ScratchConstants(dir, "");
    installOptions.offlineMode = true;

    installOptions.payloadDir = "";
    EXPECT_EQ(Failure([&] { EnsureLlvm(constants); }), std::make_pair(14, kCode14));

    installOptions.payloadDir = dir / "payload";
    EXPECT_EQ(Failure([&] { EnsureLlvm(constants); }), std::make_pair(14, kCode14));

    // A missing --llvm-exe file keeps the payload wording, even with a payload installer present.
    CopyFixture("llvm_installer", dir / "payload\\LLVM-20.1.8-win64.exe");
    installOptions.llvmInstallerPath = dir / "missing.exe";
    EXPECT_EQ(Failure([&] { EnsureLlvm(constants); }), std::make_pair(14, kCode14));

    installOptions.llvmInstallerPath = dir / "damaged.exe";
    WriteFileBytes(installOptions.llvmInstallerPath, "not the installer");
    const size_t before = LogSize();
    EXPECT_EQ(Failure([&] { EnsureLlvm(constants); }),
              std::make_pair(21, std::string("The bundled LLVM installer failed its integrity check.")));
    EXPECT_EQ(LinesSince(before),
              Concat({{kStep, "Using the bundled LLVM installer: " + installOptions.llvmInstallerPath},
                      MismatchLines(kPayloadLabel, constants.installerSha256,
                                    Sha256File(installOptions.llvmInstallerPath))}));
}

// Wine starts everything elevated, so the refused normal start (error 740)
// comes from the record.
TEST(EnsureLlvm, RefusedNormalStartIsRetriedElevated) {
    ScopedInstallOptions options;
    installOptions.offlineMode = true;
    TempDir dir;
    LlvmConstants constants = ScratchConstants(dir, "");
    installOptions.llvmInstallerPath = dir / "LLVM-20.1.8-win64.exe";
    CopyFixture("llvm_installer", installOptions.llvmInstallerPath);
    constants.startNormally = [](const std::string&, uint32_t&, uint32_t& error) {
        error = kElevationRequired;
        return false;
    };
    const size_t before = LogSize();
    EXPECT_EQ(EnsureLlvm(constants), constants.installFolder + "\\bin");
    const auto lines = LinesSince(before);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[4], "The LLVM installer needs administrator rights (error 740); retrying with a UAC prompt.");
    EXPECT_EQ(lines[5], "LLVM installed: " + constants.installFolder + "\\bin");
    const auto starts = FixtureStarts(installOptions.llvmInstallerPath);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_NE(starts[0].find(" /S /D=" + constants.installFolder), std::string::npos) << starts[0];

    TempDir other;
    LlvmConstants refused = constants;
    refused.startElevated = [](const std::string&, const std::string&, uint32_t&) { return false; };
    refused.installFolder = other / "LLVM";
    refused.searchPlaces = {other / "LLVM\\bin"};
    EXPECT_EQ(Failure([&] { EnsureLlvm(refused); }),
              std::make_pair(15, "Could not start the LLVM installer: " + Win32ErrorText(kElevationRequired)));
}

TEST(EnsureLlvm, ClangStillMissingGetsOneElevatedRetry) {
    for (const std::string mode : {"second", "never"}) {
        SCOPED_TRACE(mode);
        ScopedInstallOptions options;
        installOptions.offlineMode = true;
        TempDir dir;
        const LlvmConstants constants = ScratchConstants(dir, "");
        installOptions.llvmInstallerPath = dir / "LLVM-20.1.8-win64.exe";
        CopyFixture("llvm_installer", installOptions.llvmInstallerPath);
        SetInstaller(installOptions.llvmInstallerPath, "install " + mode + "\n");
        const size_t before = LogSize();
        if (mode == "second") {
            EXPECT_EQ(EnsureLlvm(constants), constants.installFolder + "\\bin");
        } else {
            EXPECT_EQ(Failure([&] { EnsureLlvm(constants); }), std::make_pair(16, kCode16));
        }
        auto lines = LinesSince(before);
        ASSERT_GE(lines.size(), 5u);
        EXPECT_EQ(lines[4], "LLVM is not visible yet; retrying the installer with elevation.");
        if (mode == "second") {
            EXPECT_EQ(lines.at(5), "LLVM installed: " + constants.installFolder + "\\bin");
        }
        EXPECT_EQ(FixtureStarts(installOptions.llvmInstallerPath).size(), 2u);
    }
}

namespace {

// What another program meets when it tries to change the installer file:
// the errors of a write, a rename and a delete (ERROR_SUCCESS for one that worked).
std::vector<DWORD> WriterErrors(const std::string& installer) {
    std::vector<DWORD> errors;
    {
        UniqueFileHandle writer(CreateFileA(installer.c_str(), GENERIC_WRITE,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        errors.push_back(writer ? ERROR_SUCCESS : GetLastError());
    }
    const std::string aside = installer + ".swapped";
    const bool renamed = MoveFileExA(installer.c_str(), aside.c_str(), 0) != 0;
    errors.push_back(renamed ? ERROR_SUCCESS : GetLastError());
    if (renamed) MoveFileExA(aside.c_str(), installer.c_str(), 0);
    return errors;
}

}  // namespace

// The installer file lies where the player may write (the download cache,
// --llvm-exe): from before its digest until its last start has ended, a
// writer can neither change it nor swap another file into its place, and
// the file can still be started, normally or elevated.
TEST(EnsureLlvm, TheCheckedInstallerIsHeldAgainstWritersUntilItHasRun) {
    const std::vector<DWORD> refused = {ERROR_SHARING_VIOLATION, ERROR_SHARING_VIOLATION};
    const std::vector<DWORD> free = {ERROR_SUCCESS, ERROR_SUCCESS};
    for (const std::string source : {"cache", "payload", "option"}) {
        SCOPED_TRACE(source);
        ScopedInstallOptions options;
        TempDir dir;
        LlvmConstants constants = ScratchConstants(dir, "");
        std::string installer = constants.cacheFile;
        installOptions.offlineMode = source != "cache";
        if (source == "cache") {
            constants.installerUrl = ServerUrl("/file/tc_llvm_held.exe?t=llvm-held");
        } else if (source == "payload") {
            installOptions.payloadDir = dir / "payload";
            installer = dir / "payload\\LLVM-20.1.8-win64.exe";
        } else {
            installer = installOptions.llvmInstallerPath = dir / "my llvm\\setup.exe";
        }
        CopyFixture("llvm_installer", installer);
        // The option's installer is refused a normal start and runs elevated;
        // the others' first run leaves clang missing, and the retry is elevated.
        SetInstaller(installer, source == "option" ? "" : "install second\n");
        std::vector<std::vector<DWORD>> normal;
        std::vector<std::vector<DWORD>> elevated;
        const NormalStart startNormally = constants.startNormally;
        constants.startNormally = [&](const std::string& line, uint32_t& exitCode, uint32_t& error) {
            normal.push_back(WriterErrors(installer));
            if (source != "option") return startNormally(line, exitCode, error);
            error = kElevationRequired;
            return false;
        };
        const ElevatedStart startElevated = constants.startElevated;
        constants.startElevated = [&](const std::string& program, const std::string& arguments, uint32_t& exitCode) {
            elevated.push_back(WriterErrors(installer));
            return startElevated(program, arguments, exitCode);
        };

        EXPECT_EQ(EnsureLlvm(constants), constants.installFolder + "\\bin");
        EXPECT_EQ(normal, std::vector<std::vector<DWORD>>{refused});
        EXPECT_EQ(elevated, std::vector<std::vector<DWORD>>{refused});
        EXPECT_EQ(FixtureStarts(installer).size(), 2u - (source == "option" ? 1u : 0u));
        // Let go once the stage has ended.
        EXPECT_EQ(WriterErrors(installer), free);
    }
}
