#include "installer/toolchain/sdk_provisioning_win32.h"

#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/log/install_log.h"
#include "installer/toolchain/file_digest_win32.h"
#include "installer/toolchain/sdk_provisioning.h"
#include "tests/installer/toolchain/download_test_server.h"
#include "tests/installer/toolchain/stage_test_support.h"
#include "tests/support/win_test_support.h"

#include <windows.h>
#include <shlobj.h>

#include <thread>

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

const std::string kStep = "[STEP 36%] Checking Tarnwell SDK (downloaded once, cached)...";
const std::string kExtractStep = "[STEP 53%] Extracting the Tarnwell SDK...";
const std::string kLabel = "Tarnwell SDK (about 114 MB)";
const std::string kVerifyLabel = "Tarnwell SDK archive";
const std::string kTarnwell = "out\\win-amd64\\Release\\tarnwell.exe";

Entries SdkEntries(const std::string& prefix = "") {
    return {{prefix + "CMakeLists.txt", "project(tarnwell)\n"},
            {prefix + "out/", ""},
            {prefix + "out/win-amd64/Release/tarnwell.exe", "stand-in tarnwell"},
            {prefix + "include/tarnwell.h", "#pragma once\n"}};
}

// The stage's record pointed at `base`: the SDK and cache folders, a tar
// stand-in at the place of Windows tar, and a recording PowerShell stand-in.
SdkConstants ScratchConstants(const std::string& base) {
    SdkConstants constants = BuiltInSdkConstants();
    constants.sdkFolder = base + "\\Zelvor\\sdk\\tarnwell-bundled-v0.3.3";
    constants.cacheFile = base + "\\Zelvor\\downloads\\Zelvor-Tarnwell-SDK-0.3.3-win64.zip";
    constants.tarTool = base + "\\Windows\\System32\\tar.exe";
    CopyFixture("tar", constants.tarTool);
    CopyFixture("powershell", base + "\\ps\\powershell.exe");
    constants.powershell = "\"" + base + "\\ps\\powershell.exe\"";
    constants.builtInUrls = {ServerUrl("/status/404?t=sdk-unused-1"), ServerUrl("/status/404?t=sdk-unused-2")};
    return constants;
}

// An archive of `entries` at `path`; the record then expects its digest.
void MakeArchive(SdkConstants& constants, const std::string& path, const Entries& entries) {
    WriteStoredZip(path, entries);
    constants.archiveSha256 = Sha256File(path);
}

std::vector<std::string> TarLines(const SdkConstants& constants) {
    return {kExtractStep, "Extracting SDK with Windows tar: " + constants.tarTool};
}

std::string Ready(const SdkConstants& constants) { return "Tarnwell SDK ready: " + constants.sdkFolder; }

}  // namespace

TEST(IsSdkComplete, NeedsCMakeListsAndTheTarnwellProgram) {
    TempDir dir;
    WriteFileBytes(dir / "CMakeLists.txt", "");
    EXPECT_FALSE(IsSdkComplete(dir.path()));
    SHCreateDirectoryExA(nullptr, (dir / "out\\win-amd64\\Release").c_str(), nullptr);
    WriteFileBytes(dir / kTarnwell, "");
    EXPECT_TRUE(IsSdkComplete(dir.path()));
    DeleteFileA((dir / "CMakeLists.txt").c_str());
    EXPECT_FALSE(IsSdkComplete(dir.path()));
}

// A build without a release digest carries the digest of the stand-in archive
// that the configuration wrote beside the build.
TEST(BuiltInSdkConstants, DigestOfTheStandInArchiveAndTheReleaseUrls) {
    const SdkConstants constants = BuiltInSdkConstants();
    EXPECT_EQ(constants.archiveSha256,
              Sha256File(TestBinDir() + "\\..\\fixtures\\Zelvor-Tarnwell-SDK-0.3.3-win64.zip"));
    EXPECT_EQ(
        constants.builtInUrls,
        (std::vector<std::string>{"https://github.com/Tavrosk/Korvel_Velmora_2010_PC_Port/releases/download/v0.3/"
                                  "Zelvor-Tarnwell-SDK-0.3.3-win64.zip",
                                  "https://github.com/Tavrosk/Korvel_Velmora_2010_PC_Port/releases/latest/download/"
                                  "Zelvor-Tarnwell-SDK-0.3.3-win64.zip"}));
}

TEST(EnsureSdk, CompleteSdkIsUsedWithoutLookingAtAnyArchive) {
    ScopedInstallOptions options;
    TempDir dir;
    const SdkConstants constants = ScratchConstants(dir.path());
    WriteStoredZip(dir / "unpacked.zip", SdkEntries());
    SHCreateDirectoryExA(nullptr, constants.sdkFolder.c_str(), nullptr);
    WriteFileBytes(constants.sdkFolder + "\\CMakeLists.txt", "");
    SHCreateDirectoryExA(nullptr, (constants.sdkFolder + "\\out\\win-amd64\\Release").c_str(), nullptr);
    WriteFileBytes(constants.sdkFolder + "\\" + kTarnwell, "");
    installOptions.sdkArchivePath = dir / "missing.zip";
    const size_t before = LogSize();
    EXPECT_EQ(EnsureSdk(constants), constants.sdkFolder);
    EXPECT_EQ(LinesSince(before), (std::vector<std::string>{kStep, "Tarnwell SDK found: " + constants.sdkFolder}));
}

TEST(EnsureSdk, ExplicitArchiveIsExtractedWithTarEvenWithAnotherDigest) {
    for (const bool matching : {true, false}) {
        SCOPED_TRACE(matching ? "matching digest" : "other digest");
        ScopedInstallOptions options;
        TempDir dir;
        SdkConstants constants = ScratchConstants(dir.path());
        const std::string archive = dir / "my sdk\\sdk.zip";
        MakeArchive(constants, archive, SdkEntries());
        const std::string actual = constants.archiveSha256;
        if (!matching) constants.archiveSha256 = std::string(64, 'a');
        installOptions.sdkArchivePath = archive;
        installOptions.offlineMode = true;  // an explicit archive keeps the payload out of it
        installOptions.payloadDir = dir / "payload";

        const size_t before = LogSize();
        EXPECT_EQ(EnsureSdk(constants), constants.sdkFolder);
        const std::vector<std::string> verification =
            matching ? std::vector<std::string>{"SHA-256 verified for " + kVerifyLabel + ": " + actual}
                     : Concat({MismatchLines(kVerifyLabel, constants.archiveSha256, actual),
                               {"WARNING: continuing with the local archive because it was explicitly provided."}});
        EXPECT_EQ(LinesSince(before), Concat({{kStep, "Using local SDK archive: " + archive},
                                              verification,
                                              TarLines(constants),
                                              {Ready(constants)}}));
        EXPECT_TRUE(IsSdkComplete(constants.sdkFolder));
        EXPECT_EQ(ReadFileBytes(constants.sdkFolder + "\\include\\tarnwell.h"), "#pragma once\n");
        EXPECT_EQ(FixtureStarts(constants.tarTool),
                  std::vector<std::string>{"\"" + constants.tarTool + "\" -xf \"" + archive + "\" -C \"" +
                                           constants.sdkFolder + ".extracting\""});
        EXPECT_FALSE(sdkArchiveFromPayload);
    }
}

TEST(EnsureSdk, MissingArchives) {
    ScopedInstallOptions options;
    TempDir dir;
    const SdkConstants constants = ScratchConstants(dir.path());
    installOptions.sdkArchivePath = dir / "missing.zip";
    EXPECT_EQ(Failure([&] { EnsureSdk(constants); }),
              std::make_pair(17, "The SDK archive passed with --sdk-zip was not found: " + (dir / "missing.zip")));

    installOptions.sdkArchivePath = "";
    installOptions.offlineMode = true;
    installOptions.payloadDir = dir / "payload";
    EXPECT_EQ(Failure([&] { EnsureSdk(constants); }),
              std::make_pair(17, std::string(
                                     "The offline package is incomplete: payload\\Zelvor-Tarnwell-SDK-0.3.3-win64.zip "
                                     "is missing next to the installer. Re-download the offline installer archive.")));
    EXPECT_FALSE(sdkArchiveFromPayload);
}

TEST(EnsureSdk, PayloadArchiveIsRememberedForLaterRuns) {
    ScopedInstallOptions options;
    TempDir dir;
    SdkConstants constants = ScratchConstants(dir.path());
    const std::string payload = dir / "payload\\Zelvor-Tarnwell-SDK-0.3.3-win64.zip";
    MakeArchive(constants, payload, SdkEntries());
    installOptions.offlineMode = true;
    installOptions.payloadDir = dir / "payload";
    installOptions.sdkArchiveUrl = ServerUrl("/status/404?t=sdk-url-offline");

    size_t before = LogSize();
    EXPECT_EQ(EnsureSdk(constants), constants.sdkFolder);
    const std::string verified = "SHA-256 verified for " + kVerifyLabel + ": " + constants.archiveSha256;
    EXPECT_EQ(LinesSince(before), Concat({{kStep, "Using the bundled Tarnwell SDK archive: " + payload, verified},
                                          TarLines(constants),
                                          {Ready(constants)}}));
    EXPECT_TRUE(sdkArchiveFromPayload);
    EXPECT_EQ(installOptions.sdkArchivePath, payload);
    EXPECT_EQ(ServerRequestCount("/status/404?t=sdk-url-offline"), 0);

    // A later run of the process takes the same archive without announcing it again.
    DeleteFileA((constants.sdkFolder + "\\" + kTarnwell).c_str());
    before = LogSize();
    EXPECT_EQ(EnsureSdk(constants), constants.sdkFolder);
    EXPECT_EQ(LinesSince(before), Concat({{kStep, verified}, TarLines(constants), {Ready(constants)}}));

    // ... and keeps the payload's rule: a damaged archive stops the run.
    DeleteFileA((constants.sdkFolder + "\\" + kTarnwell).c_str());
    WriteFileBytes(payload, "damaged");
    before = LogSize();
    EXPECT_EQ(Failure([&] { EnsureSdk(constants); }),
              std::make_pair(21, std::string("The bundled Tarnwell SDK archive failed its integrity check.")));
    EXPECT_EQ(LinesSince(before),
              Concat({{kStep}, MismatchLines(kVerifyLabel, constants.archiveSha256, Sha256File(payload))}));
}

TEST(EnsureSdk, OnlineMirrorsStartWithTheGivenUrl) {
    ScopedInstallOptions options;
    TempDir dir;
    SdkConstants constants = ScratchConstants(dir.path());
    WriteStoredZip(dir / "served.zip", SdkEntries());
    constants.archiveSha256 = Sha256File(dir / "served.zip");
    const std::string given = ServerUrl("/status/404?t=sdk-given");
    const std::string first = ServerUrl("/status/404?t=sdk-first");
    const std::string second = ServeFile("tc_sdk_online.zip", ReadFileBytes(dir / "served.zip"));
    constants.builtInUrls = {first, second};
    installOptions.sdkArchiveUrl = given;

    const size_t before = LogSize();
    EXPECT_EQ(EnsureSdk(constants), constants.sdkFolder);
    const std::string cache = constants.cacheFile;
    auto failed = [&](const std::string& url) {
        return std::vector<std::string>{"Downloading " + kLabel, "  from: " + url, "  to:   " + cache,
                                        "WARNING: Download failed for " + kLabel + ": HTTP 404 for " + url,
                                        "Retrying with the next mirror..."};
    };
    EXPECT_EQ(LinesSince(before), Concat({{kStep},
                                          failed(given),
                                          failed(first),
                                          DownloadLines(kLabel, second, cache, MegabytesOf(dir / "served.zip")),
                                          {"SHA-256 verified for " + kLabel + ": " + constants.archiveSha256},
                                          TarLines(constants),
                                          {Ready(constants)}}));
    EXPECT_TRUE(IsSdkComplete(constants.sdkFolder));
    EXPECT_TRUE(FileExists(cache));
}

TEST(EnsureSdk, OneWrappingFolderIsUnwrapped) {
    ScopedInstallOptions options;
    TempDir dir;
    SdkConstants constants = ScratchConstants(dir.path());
    MakeArchive(constants, dir / "wrapped.zip", SdkEntries("tarnwell-sdk-0.3.3/"));
    installOptions.sdkArchivePath = dir / "wrapped.zip";
    const size_t before = LogSize();
    EXPECT_EQ(EnsureSdk(constants), constants.sdkFolder);
    const auto lines = LinesSince(before);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Unwrapped nested SDK folder: tarnwell-sdk-0.3.3");
    EXPECT_EQ(lines.back(), Ready(constants));
    EXPECT_TRUE(IsSdkComplete(constants.sdkFolder));
}

TEST(EnsureSdk, ContentWithoutCMakeListsAtTheTopOrOneLevelDown) {
    const Entries cases[] = {
        {{"a/CMakeLists.txt", "x"}, {"b/readme.txt", "y"}},  // two top-level folders
        {{"outer/inner/CMakeLists.txt", "x"}},               // two levels down
        {{"readme.txt", "x"}},
    };
    for (const auto& entries : cases) {
        SCOPED_TRACE(entries[0].first);
        ScopedInstallOptions options;
        TempDir dir;
        SdkConstants constants = ScratchConstants(dir.path());
        MakeArchive(constants, dir / "odd.zip", entries);
        installOptions.sdkArchivePath = dir / "odd.zip";
        EXPECT_EQ(Failure([&] { EnsureSdk(constants); }),
                  std::make_pair(19,
                                 std::string("The extracted Tarnwell SDK is incomplete (CMakeLists.txt is missing).")));
        EXPECT_FALSE(DirectoryExists(constants.sdkFolder));
    }
}

// A profile path with a single quote in it, and no tar: PowerShell gets both
// paths quoted so that its stand-in reads them back and extracts.
TEST(EnsureSdk, WithoutTarPowerShellExtractsPathsWithQuotes) {
    ScopedInstallOptions options;
    TempDir dir;
    const std::string base = dir / "O'Brien's";
    SdkConstants constants = ScratchConstants(base);
    constants.tarTool = base + "\\Windows\\System32\\no-tar-here.exe";
    MakeArchive(constants, base + "\\sdk.zip", SdkEntries());
    installOptions.sdkArchivePath = base + "\\sdk.zip";
    const size_t before = LogSize();
    EXPECT_EQ(EnsureSdk(constants), constants.sdkFolder);
    EXPECT_EQ(LinesSince(before),
              Concat({{kStep, "Using local SDK archive: " + installOptions.sdkArchivePath,
                       "SHA-256 verified for " + kVerifyLabel + ": " + constants.archiveSha256, kExtractStep,
                       "tar.exe not found; falling back to PowerShell Expand-Archive.",
                       "tar extraction failed (-1); trying PowerShell Expand-Archive.", Ready(constants)}}));
    EXPECT_TRUE(IsSdkComplete(constants.sdkFolder));
    const auto starts = FixtureStarts(base + "\\ps\\powershell.exe");
    ASSERT_EQ(starts.size(), 1u);
    const std::string quotedBase = dir / "O''Brien''s";
    EXPECT_EQ(starts[0], "\"" + base +
                             "\\ps\\powershell.exe\" -NoProfile -ExecutionPolicy Bypass -Command "
                             "\"Expand-Archive -LiteralPath '" +
                             quotedBase + "\\sdk.zip' -DestinationPath '" + quotedBase +
                             "\\Zelvor\\sdk\\tarnwell-bundled-v0.3.3.extracting' -Force\"");
}

// The stand-in must refuse what the real Expand-Archive refuses, or a call
// without -Force over an earlier attempt's files would pass here and fail on Windows.
TEST(PowerShellStandIn, ReplacesFilesAlreadyThereOnlyWithForce) {
    const struct {
        const char* what;
        bool earlierFile;
        bool force;
        DWORD exitCode;
        std::string header;  // what the folder holds afterwards
    } cases[] = {
        {"into an empty folder", false, false, 0, "#pragma once\n"},
        {"over a file with -Force", true, true, 0, "#pragma once\n"},
        {"over a file without -Force", true, false, 1, "earlier"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        CopyFixture("powershell", dir / "powershell.exe");
        WriteStoredZip(dir / "sdk.zip", SdkEntries());
        if (c.earlierFile) {
            ASSERT_TRUE(CreateDirectoryA((dir / "sdk").c_str(), nullptr));
            ASSERT_TRUE(CreateDirectoryA((dir / "sdk\\include").c_str(), nullptr));
            WriteFileBytes(dir / "sdk\\include\\tarnwell.h", "earlier");
        }
        std::string command =
            ExpandArchiveCommandLine("\"" + (dir / "powershell.exe") + "\"", dir / "sdk.zip", dir / "sdk");
        if (!c.force) command.replace(command.rfind(" -Force"), 7, "");
        const ProcessOutcome outcome = RunAndCapture(command);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
        EXPECT_EQ(outcome.output.rfind("Expand-Archive : ", 0) == 0, c.exitCode != 0) << outcome.output;
        EXPECT_EQ(ReadFileBytes(dir / "sdk\\include\\tarnwell.h"), c.header);
    }
}

TEST(EnsureSdk, TarAndPowerShellBothFailing) {
    ScopedInstallOptions options;
    TempDir dir;
    SdkConstants constants = ScratchConstants(dir.path());
    WriteFileBytes(dir / "broken.zip", "this is no zip archive");
    constants.archiveSha256 = Sha256File(dir / "broken.zip");
    installOptions.sdkArchivePath = dir / "broken.zip";
    WriteFileBytes(dir / "ps\\powershell.txt", "exit 1\n");
    const size_t before = LogSize();
    EXPECT_EQ(Failure([&] { EnsureSdk(constants); }),
              std::make_pair(18, std::string("Could not extract the Tarnwell SDK archive.")));
    const auto lines = LinesSince(before);
    // tar's own output is discarded; of PowerShell's only the error line is logged.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"Extracting SDK with Windows tar: " + constants.tarTool,
                                        "tar extraction failed (2); trying PowerShell Expand-Archive.",
                                        "Expand-Archive : an error stopped the stand-in"}));
}

TEST(EnsureSdk, IncompleteSdkIsReplacedThroughOld) {
    ScopedInstallOptions options;
    TempDir dir;
    SdkConstants constants = ScratchConstants(dir.path());
    MakeArchive(constants, dir / "sdk.zip", SdkEntries());
    installOptions.sdkArchivePath = dir / "sdk.zip";
    SHCreateDirectoryExA(nullptr, constants.sdkFolder.c_str(), nullptr);
    WriteFileBytes(constants.sdkFolder + "\\CMakeLists.txt", "old");
    WriteFileBytes(constants.sdkFolder + "\\stale.txt", "old");
    SHCreateDirectoryExA(nullptr, (constants.sdkFolder + ".extracting").c_str(), nullptr);
    WriteFileBytes(constants.sdkFolder + ".extracting\\leftover.txt", "from an earlier run");

    EXPECT_EQ(EnsureSdk(constants), constants.sdkFolder);
    EXPECT_EQ(ReadFileBytes(constants.sdkFolder + "\\CMakeLists.txt"), "project(tarnwell)\n");
    EXPECT_FALSE(FileExists(constants.sdkFolder + "\\stale.txt"));
    EXPECT_FALSE(FileExists(constants.sdkFolder + "\\leftover.txt"));
    EXPECT_FALSE(DirectoryExists(constants.sdkFolder + ".old"));
    EXPECT_FALSE(DirectoryExists(constants.sdkFolder + ".extracting"));
}

// The extracted folder is held open without delete sharing, so it cannot be
// moved into place: the old copy must be back afterwards. Then a folder
// appears in the old copy's place while the swap waits for the held one, so
// the old copy cannot go back: the message says where it is, and the next run
// keeps it as the old copy instead of deleting it.
TEST(EnsureSdk, FailedSwapsKeepTheOldCopy) {
    ScopedInstallOptions options;
    TempDir dir;
    SdkConstants constants = ScratchConstants(dir.path());
    MakeArchive(constants, dir / "sdk.zip", SdkEntries());
    installOptions.sdkArchivePath = dir / "sdk.zip";
    const std::string old = constants.sdkFolder + ".old";
    const std::string notMoved = "Could not move the extracted SDK into place: " + constants.sdkFolder;
    ASSERT_EQ(SHCreateDirectoryExA(nullptr, constants.sdkFolder.c_str(), nullptr), ERROR_SUCCESS);
    WriteFileBytes(constants.sdkFolder + "\\CMakeLists.txt", "old");
    const std::string extracting = constants.sdkFolder + ".extracting";
    ASSERT_EQ(SHCreateDirectoryExA(nullptr, extracting.c_str(), nullptr), ERROR_SUCCESS);
    UniqueFileHandle held(CreateFileA(extracting.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    ASSERT_TRUE(held);

    EXPECT_EQ(Failure([&] { EnsureSdk(constants); }), std::make_pair(19, notMoved));
    EXPECT_EQ(ReadFileBytes(constants.sdkFolder + "\\CMakeLists.txt"), "old");
    EXPECT_FALSE(DirectoryExists(old));

    std::thread squatter([&] {
        // The swap retries the held move for two seconds; the old copy is aside by then.
        for (int i = 0; i < 1500 && !DirectoryExists(old); ++i) Sleep(1);
        EXPECT_TRUE(CreateDirectoryA(constants.sdkFolder.c_str(), nullptr)) << GetLastError();
    });
    const auto failure = Failure([&] { EnsureSdk(constants); });
    squatter.join();
    EXPECT_EQ(failure, std::make_pair(19, notMoved + ". The previous SDK could not be put back either and is kept in " +
                                              old + " (" + Win32ErrorText(ERROR_ALREADY_EXISTS) + ")."));
    EXPECT_EQ(ReadFileBytes(old + "\\CMakeLists.txt"), "old");

    // The next run, with the squatting folder gone and the move failing again.
    ASSERT_TRUE(RemoveDirectoryA(constants.sdkFolder.c_str()));
    EXPECT_EQ(Failure([&] { EnsureSdk(constants); }), std::make_pair(19, notMoved));
    EXPECT_EQ(ReadFileBytes(constants.sdkFolder + "\\CMakeLists.txt"), "old");
    EXPECT_FALSE(DirectoryExists(old));
}

TEST(EnsureSdk, CancelDuringPowerShellEndsAsAnExtractionFailure) {
    ScopedInstallOptions options;
    TempDir dir;
    SdkConstants constants = ScratchConstants(dir.path());
    constants.tarTool = dir / "no-tar.exe";
    MakeArchive(constants, dir / "sdk.zip", SdkEntries());
    installOptions.sdkArchivePath = dir / "sdk.zip";
    WriteFileBytes(dir / "ps\\powershell.txt", "sleep 20000\n");
    CancelSoon cancel;
    EXPECT_EQ(Failure([&] { EnsureSdk(constants); }),
              std::make_pair(18, std::string("Could not extract the Tarnwell SDK archive.")));
}

TEST(EnsureSdk, CancelDuringTarEndsAsCancelled) {
    ScopedInstallOptions options;
    TempDir dir;
    SdkConstants constants = ScratchConstants(dir.path());
    MakeArchive(constants, dir / "sdk.zip", SdkEntries());
    installOptions.sdkArchivePath = dir / "sdk.zip";
    WriteFileBytes(FixtureStem(constants.tarTool) + ".txt", "sleep 20000\n");
    const size_t before = LogSize();
    {
        CancelSoon cancel;
        EXPECT_EQ(Failure([&] { EnsureSdk(constants); }), std::make_pair(-1, std::string("Cancelled")));
    }
    EXPECT_EQ(LinesSince(before).back(), "Extracting SDK with Windows tar: " + constants.tarTool);
}
