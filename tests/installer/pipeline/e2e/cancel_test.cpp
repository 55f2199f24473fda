// A whole install run in this process, as the installer window drives it,
// cancelled at each stage that can take long, and the outcomes that need a
// stage stopped or failing at a chosen point. The Wine session is this
// binary's own: the cases remove and restore the per-user SDK of its prefix so
// that the SDK stage downloads or extracts.
#include "installer/core/install_options.h"
#include "installer/log/install_log.h"
#include "installer/log/system_tools.h"
#include "installer/pipeline/game_data.h"
#include "installer/pipeline/install_pipeline.h"
#include "installer/core/install_state.h"
#include "installer/core/package_paths.h"
#include "installer/toolchain/cached_download.h"
#include "tests/installer/pipeline/e2e/install_run_support.h"
#include "tests/installer/pipeline/e2e/run_window.h"
#include "tests/installer/toolchain/download_test_server.h"
#include "tests/support/standin_calls.h"
#include "tests/support/win_test_support.h"
#include "common/win_handles.h"

#include <commctrl.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace {

struct ProcessEntry {
    DWORD pid = 0;
    std::string name;
};

std::vector<ProcessEntry> ListProcesses() {
    std::vector<ProcessEntry> processes;
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
        std::string name = entry.szExeFile;
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        processes.push_back({entry.th32ProcessID, name});
    }
    return processes;
}

// Wine starts and ends its desktop and service processes by itself.
bool IsWinesOwn(const std::string& name) {
    static const char* const kNames[] = {"explorer.exe", "services.exe", "winedevice.exe", "plugplay.exe",
                                         "svchost.exe",  "rpcss.exe",    "tabtip.exe"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* own) { return name == own; });
}

// The processes that are not in `baseline` and are not Wine's own, as "name (pid)".
std::vector<std::string> NewProcesses(const std::vector<ProcessEntry>& baseline) {
    std::vector<std::string> found;
    for (const ProcessEntry& process : ListProcesses()) {
        if (IsWinesOwn(process.name)) continue;
        const bool old = std::any_of(baseline.begin(), baseline.end(), [&](const ProcessEntry& before) {
            return before.pid == process.pid && before.name == process.name;
        });
        if (!old) found.push_back(process.name + " (" + std::to_string(process.pid) + ")");
    }
    return found;
}

size_t CountNamed(const std::vector<std::string>& processes, const std::string& name) {
    return static_cast<size_t>(std::count_if(processes.begin(), processes.end(), [&](const std::string& process) {
        return process.compare(0, name.size() + 2, name + " (") == 0;
    }));
}

std::string SdkCache() { return LocalAppDataDir() + "\\Zelvor\\downloads\\" + kSdkArchiveName; }

// The archive the build compiled its digest from.
std::string GoodSdkArchive() { return TestBinDir() + "\\..\\fixtures\\" + kSdkArchiveName; }

void RemoveSdk() {
    RemoveTree(SdkFolder());
    RemoveTree(SdkFolder() + ".extracting");
    RemoveTree(SdkFolder() + ".old");
    DeleteFileA(SdkCache().c_str());
}

// A complete SDK, as the session's setup left it, so that its stage finds it.
void ProvideSdk() {
    RemoveSdk();
    SHCreateDirectoryExA(nullptr, (SdkFolder() + "\\out\\win-amd64\\Release").c_str(), nullptr);
    WriteFileBytes(SdkFolder() + "\\CMakeLists.txt", "cmake_minimum_required(VERSION 3.25)\n");
    WriteFileBytes(SdkFolder() + "\\out\\win-amd64\\Release\\tarnwell.exe", "fixture");
}

void CacheGoodSdkArchive() {
    SHCreateDirectoryExA(nullptr, (LocalAppDataDir() + "\\Zelvor\\downloads").c_str(), nullptr);
    ASSERT_TRUE(CopyFileA(GoodSdkArchive().c_str(), SdkCache().c_str(), FALSE)) << GoodSdkArchive();
}

// tar.exe in the system folder, where the installer looks for it, for one
// test: this prefix is the cancel tests' own, and has no tar otherwise. The
// record of its starts goes with it.
class TarStandIn {
public:
    TarStandIn() { EXPECT_TRUE(CopyFileA(StandInProgram("tar").c_str(), tool().c_str(), TRUE)) << tool(); }
    ~TarStandIn() {
        DeleteFileA(tool().c_str());
        DeleteFileA((tool().substr(0, tool().size() - 4) + ".cmdline").c_str());
    }
    TarStandIn(const TarStandIn&) = delete;
    TarStandIn& operator=(const TarStandIn&) = delete;
    std::string tool() const { return SystemToolPath("tar.exe"); }
};

struct CancelScene {
    CancelScene() : package(root / "Zelvor Package"), dest(root / "Games\\Korvel Velmora 2010"), pids(root / "pids") {
        CopyPackage(package);
        CreateDirectoryA(pids.c_str(), nullptr);
        installOptions.installerDir = package;
        installOptions.jobs = kTestJobs;
        installOptions.offlineMode = false;
        installOptions.sdkArchiveUrl.clear();
        installOptions.sdkArchivePath.clear();
    }
    ~CancelScene() { installOptions = saved; }
    CancelScene(const CancelScene&) = delete;
    CancelScene& operator=(const CancelScene&) = delete;

    // The log file's place is fixed by the process's first line, so this
    // run's lines are read from the in-memory log.
    std::vector<std::string> Log() const {
        const std::string text = LogTextSnapshot().substr(logStart);
        std::vector<std::string> lines;
        for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            lines.push_back(text.substr(start, end - start));
        }
        return lines;
    }
    bool HasPids(const char* first, const char* second) const {
        return FileExists(pids + "\\" + first) && FileExists(pids + "\\" + second);
    }

    InstallOptions saved = installOptions;
    TempDir root;
    std::string package;
    std::string dest;
    std::string pids;
    size_t logStart = LogTextSnapshot().size();
    std::vector<ProcessEntry> baseline = ListProcesses();
};

struct CancelledRun {
    bool pressed = false;
    std::vector<std::string> atCancel;  // the run's processes when Cancel was pressed
    std::vector<std::string> left;      // the run's processes still there after it ended
};

// Waits a little for processes that were ended to leave the list.
std::vector<std::string> ProcessesLeft(const CancelScene& scene) {
    std::vector<std::string> left = NewProcesses(scene.baseline);
    for (int i = 0; i < 50 && !left.empty(); ++i) {
        Sleep(100);
        left = NewProcesses(scene.baseline);
    }
    return left;
}

// Runs the install and presses Cancel once `underWay` holds.
CancelledRun RunAndCancel(CancelScene& scene, const std::string& iso, const std::function<bool()>& underWay) {
    RunWindow window;
    CancelledRun run;
    window.Run(iso, scene.dest, [&] {
        if (run.pressed || !underWay()) return;
        run.atCancel = NewProcesses(scene.baseline);
        run.pressed = true;
        cancelRequested.store(true);  // what the Cancel button does
    });
    run.left = ProcessesLeft(scene);
    return run;
}

std::vector<std::string> Tail(const std::vector<std::string>& lines, size_t count) {
    return std::vector<std::string>(lines.end() - static_cast<ptrdiff_t>(std::min(count, lines.size())), lines.end());
}

// The cancelled outcome: -1 posted, the run over, the bar at 0 with
// "Cancelled.", the log ending in `lastLines` and the two cancel lines, and
// none of the run's processes left.
void ExpectCancelled(const CancelScene& scene, const CancelledRun& run, std::vector<std::string> lastLines) {
    EXPECT_TRUE(run.pressed) << "the stage was never seen under way";
    EXPECT_EQ(recorded.outcome, -1);
    EXPECT_FALSE(installRunning.load());
    ASSERT_FALSE(recorded.positions.empty());
    EXPECT_EQ(recorded.positions.back(), 0);
    ASSERT_FALSE(recorded.statuses.empty());
    EXPECT_EQ(recorded.statuses.back(), "Cancelled.");
    lastLines.push_back("Installation cancelled by the user.");
    lastLines.push_back("[STEP 0%] Cancelled.");
    const auto log = scene.Log();
    EXPECT_EQ(Tail(log, lastLines.size()), lastLines) << ::testing::PrintToString(log);
    EXPECT_TRUE(run.left.empty()) << ::testing::PrintToString(run.left);
}

// A disc image whose one file is far larger than an extraction writes before
// a cancel arrives. Its data is a hole, so the image takes no disk space.
void WriteLargeDisc(const std::string& path, uint32_t fileSize) {
    constexpr size_t kSector = 2048;
    std::string head(34 * kSector, '\0');
    auto put32 = [&](size_t at, uint32_t value) {
        for (int i = 0; i < 4; ++i) head[at + i] = static_cast<char>(value >> (8 * i));
    };
    const size_t descriptor = 32 * kSector;
    std::memcpy(&head[descriptor], "MICROSOFT*XBOX*MEDIA", 20);
    put32(descriptor + 0x14, 33);  // root folder table: sector 33, one sector
    put32(descriptor + 0x18, kSector);
    std::memcpy(&head[descriptor + kSector - 20], "MICROSOFT*XBOX*MEDIA", 20);
    const size_t root = 33 * kSector;
    std::fill(head.begin() + root, head.begin() + root + kSector, '\xff');
    put32(root, 0);  // no left or right subtree
    put32(root + 4, 34);
    put32(root + 8, fileSize);
    head[root + 12] = 0x20;
    head[root + 13] = 7;
    std::memcpy(&head[root + 14], "big.bin", 7);

    UniqueFileHandle file(CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file.get(), head.data(), static_cast<DWORD>(head.size()), &written, nullptr));
    LARGE_INTEGER end{};
    end.QuadPart = static_cast<LONGLONG>(head.size()) + fileSize;
    ASSERT_TRUE(SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file.get()));
}

}  // namespace

TEST(CancelRun, DuringTheHostChecksEndsAtTheFirstCheck) {
    ProvideSdk();
    CancelScene scene;
    RunWindow window;
    // The host step's position is announced before its checks, and after the
    // run has forgotten earlier requests.
    atPosition = [](int position) {
        if (position == 2) cancelRequested.store(true);
    };
    window.Run(PackageDisc("pal.iso"), scene.dest);

    EXPECT_EQ(recorded.outcome, -1);
    EXPECT_FALSE(installRunning.load());
    EXPECT_EQ(recorded.positions, (std::vector<int>{2, 0}));
    EXPECT_EQ(recorded.statuses.back(), "Cancelled.");
    ExpectedLog expected = HostLines();
    Add(expected, {"Installation cancelled by the user.", "[STEP 0%] Cancelled."});
    EXPECT_EQ(CompareLog(scene.Log(), expected), "");
    EXPECT_FALSE(DirectoryExists(scene.root / "Games"));
    EXPECT_TRUE(ProcessesLeft(scene).empty());
}

TEST(CancelRun, DuringTheSdkDownloadLeavesNoPartialArchive) {
    RemoveSdk();
    CancelScene scene;
    // About 80 KB a second: the download is far from its end at the cancel.
    installOptions.sdkArchiveUrl = ServerUrl("/slow/100000000?cancel-run");
    const CancelledRun run = RunAndCancel(scene, PackageDisc("pal.iso"), [] { return FileExists(SdkCache()); });

    ExpectCancelled(scene, run,
                    {"Downloading Tarnwell SDK (about 114 MB)", "  from: " + installOptions.sdkArchiveUrl,
                     "  to:   " + SdkCache()});
    EXPECT_FALSE(FileExists(SdkCache()));
    EXPECT_FALSE(DirectoryExists(SdkFolder()));
    EXPECT_FALSE(DirectoryExists(scene.root / "Games"));
}

TEST(CancelRun, DuringTheSdkExtractionEndsTarAndWhatItStarted) {
    RemoveSdk();
    CacheGoodSdkArchive();
    CancelScene scene;
    const TarStandIn tar;
    ScopedEnvironment hang("PL_TAR_HANG", scene.pids);
    const CancelledRun run =
        RunAndCancel(scene, PackageDisc("pal.iso"), [&] { return scene.HasPids("tar.pid", "grandchild.pid"); });

    ExpectCancelled(scene, run,
                    {"[STEP 53%] Extracting the Tarnwell SDK...", "Extracting SDK with Windows tar: " + tar.tool()});
    EXPECT_EQ(CountNamed(run.atCancel, "tar.exe"), 2u) << ::testing::PrintToString(run.atCancel);
    EXPECT_FALSE(DirectoryExists(SdkFolder()));
    EXPECT_FALSE(DirectoryExists(scene.root / "Games"));
}

// Where tar is missing PowerShell extracts, and a cancel while it runs ends
// the stage as an extraction failure (code 18), as that fallback specifies;
// its processes are ended all the same.
TEST(CancelRun, DuringThePowerShellFallbackEndsItAsAnExtractionFailure) {
    RemoveSdk();
    CacheGoodSdkArchive();
    CancelScene scene;
    ASSERT_FALSE(FileExists(SystemToolPath("tar.exe"))) << "this prefix has no tar";
    ScopedEnvironment hang("PL_EXPAND_HANG", scene.pids);
    const CancelledRun run =
        RunAndCancel(scene, PackageDisc("pal.iso"), [&] { return scene.HasPids("expand.pid", "grandchild.pid"); });

    ASSERT_TRUE(run.pressed) << "PowerShell never started";
    EXPECT_EQ(recorded.outcome, 18);
    EXPECT_EQ(recorded.statuses.back(), "Failed.");
    EXPECT_EQ(Tail(scene.Log(), 4),
              (std::vector<std::string>{"tar.exe not found; falling back to PowerShell Expand-Archive.",
                                        "tar extraction failed (-1); trying PowerShell Expand-Archive.",
                                        "ERROR: Could not extract the Tarnwell SDK archive.", "[STEP 0%] Failed."}));
    EXPECT_EQ(CountNamed(run.atCancel, "powershell.exe"), 2u) << ::testing::PrintToString(run.atCancel);
    EXPECT_TRUE(run.left.empty()) << ::testing::PrintToString(run.left);
}

TEST(CancelRun, DuringTheIsoExtractionEndsExtractXiso) {
    ProvideSdk();
    CancelScene scene;
    const std::string iso = scene.root / "large disc.iso";
    WriteLargeDisc(iso, 0xF0000000u);
    const std::string written = scene.dest + "\\_extract\\big.bin";
    const CancelledRun run = RunAndCancel(scene, iso, [&] { return FileExists(written); });

    ExpectCancelled(scene, run,
                    {"[STEP 57%] Extracting game files from your ISO (this takes a few minutes)...",
                     "Running: " +
                         ExtractCommandLine(PackagePath("tools\\extract-xiso.exe"), scene.dest + "\\_extract", iso)});
    EXPECT_EQ(CountNamed(run.atCancel, "extract-xiso.exe"), 1u) << ::testing::PrintToString(run.atCancel);
    // Nothing is rolled back, and nothing reaches GameData.
    EXPECT_TRUE(FileExists(written));
    EXPECT_FALSE(FileExists(scene.dest + "\\GameData\\big.bin"));
}

TEST(CancelRun, DuringTheBuildEndsTheBuildAndWhatItStarted) {
    ProvideSdk();
    CancelScene scene;
    ScopedEnvironment hang("PL_BUILD_HANG", scene.pids);
    const CancelledRun run =
        RunAndCancel(scene, PackageDisc("pal.iso"), [&] { return scene.HasPids("build.pid", "grandchild.pid"); });

    ExpectCancelled(scene, run, {"[3/6] Compiling the game code"});
    EXPECT_EQ(CountNamed(run.atCancel, "powershell.exe"), 2u) << ::testing::PrintToString(run.atCancel);
    EXPECT_FALSE(FileExists(scene.dest + "\\Korvel Velmora 2010.exe"));
}

TEST(FailingStage, KeepsTheEarlierResultsAndCreatesNoDestination) {
    RemoveSdk();
    CancelScene scene;
    const std::string missing = scene.root / "missing sdk.zip";
    installOptions.sdkArchivePath = missing;
    vsPath = llvmBin = sdkRoot = "left by an earlier run";
    RunWindow window;
    window.Run(PackageDisc("pal.iso"), scene.dest);

    EXPECT_EQ(recorded.outcome, 17);
    EXPECT_EQ(vsPath, VsFolder());
    EXPECT_EQ(llvmBin, LlvmFolder());
    EXPECT_EQ(sdkRoot, "left by an earlier run");
    EXPECT_FALSE(DirectoryExists(scene.root / "Games"));
    EXPECT_EQ(Tail(scene.Log(), 2),
              (std::vector<std::string>{"ERROR: The SDK archive passed with --sdk-zip was not found: " + missing,
                                        "[STEP 0%] Failed."}));
    EXPECT_EQ(recorded.positions.back(), 0);
    EXPECT_EQ(recorded.statuses.back(), "Failed.");
}

// Run only under a limit of the process's data size (ctest sets it), since the
// tool's output grows until an allocation fails.
TEST(StandardException, AnAllocationFailurePostsOneAndEndsTheTool) {
    // Wine reports no limits through Z:\proc\self, so ctest names the one it set.
    const char* limit = std::getenv("PL_DATA_SIZE_LIMIT");
    ASSERT_TRUE(limit && *limit) << "no limit of the data size: run this case through ctest";
    RemoveSdk();
    CacheGoodSdkArchive();
    CancelScene scene;
    const TarStandIn tar;
    ScopedEnvironment flood("PL_TAR_FLOOD", scene.pids);
    RunWindow window;
    window.Run(PackageDisc("pal.iso"), scene.dest);

    EXPECT_TRUE(scene.HasPids("tar.pid", "grandchild.pid"));
    EXPECT_EQ(recorded.outcome, 1);
    EXPECT_FALSE(installRunning.load());
    EXPECT_EQ(Tail(scene.Log(), 3), (std::vector<std::string>{"Extracting SDK with Windows tar: " + tar.tool(),
                                                              "ERROR: std::bad_alloc", "[STEP 0%] Failed."}));
    EXPECT_EQ(recorded.statuses.back(), "Failed.");
    const auto left = ProcessesLeft(scene);
    EXPECT_TRUE(left.empty()) << ::testing::PrintToString(left);
}
