// RunInstall in this process, driven as the installer window drives it: on a
// worker thread, with a progress bar and a status line whose updates are
// recorded, WM_INSTALL_FINISHED posted to a window of this thread, and Cancel
// pressed while the build runs.
#include "installer/core/install_options.h"
#include "installer/log/install_log.h"
#include "installer/pipeline/install_pipeline.h"
#include "installer/core/install_state.h"
#include "installer/pipeline/port_build.h"
#include "installer/toolchain/cached_download.h"
#include "installer/toolchain/visual_studio.h"
#include "tests/installer/pipeline/e2e/install_run_support.h"
#include "tests/installer/pipeline/e2e/run_window.h"
#include "tests/support/win_test_support.h"
#include "common/win_handles.h"

#include <commctrl.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace {

struct InProcessScene {
    InProcessScene() : package(root / "Zelvor Package"), dest(root / "Games\\Korvel Velmora 2010") {
        CopyPackage(package);
        installOptions.installerDir = package;
        installOptions.jobs = kTestJobs;
        installOptions.offlineMode = false;
    }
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

    TempDir root;
    std::string package;
    std::string dest;
    size_t logStart = LogTextSnapshot().size();
};

bool ProcessListed(DWORD pid) {
    UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
        if (entry.th32ProcessID == pid) return true;
    }
    return false;
}

}  // namespace

TEST(InProcessInstall, SuccessMovesTheBarWithTheBuildAndPostsZero) {
    InProcessScene scene;
    RunWindow window;
    installedFolder.clear();
    window.Run(PackageDisc("pal.iso"), scene.dest);

    EXPECT_EQ(recorded.outcome, 0);
    EXPECT_FALSE(installRunning.load());
    EXPECT_EQ(installedFolder, scene.dest);
    // Each step, then the build's stage markers and counters ([1/6] 70, [2/6]
    // 74, [3/6] 79, [3/4] 85, [4/4] 92; the others would not raise the bar).
    EXPECT_EQ(recorded.positions, (std::vector<int>{2, 6, 15, 36, 55, 57, 62, 65, 70, 74, 79, 85, 92, 94, 97, 100}));
    const std::vector<std::string> compiling = {"Compiling game code... 1/6", "Compiling game code... 2/6",
                                                "Compiling game code... 3/6", "Compiling game code... 3/4",
                                                "Compiling game code... 4/4"};
    auto at = std::search(recorded.statuses.begin(), recorded.statuses.end(), compiling.begin(), compiling.end());
    EXPECT_NE(at, recorded.statuses.end()) << ::testing::PrintToString(recorded.statuses);
    EXPECT_EQ(recorded.statuses.back(), "Installation completed successfully!");
    const auto log = scene.Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "[STEP 100%] Installation completed successfully!");
    EXPECT_EQ(log.back(), "SUCCESS: Online install finished.");
}

TEST(InProcessInstall, CancelDuringTheBuildEndsEveryProcessOfTheRun) {
    InProcessScene scene;
    const std::string pids = scene.root / "build pids";
    ASSERT_TRUE(CreateDirectoryA(pids.c_str(), nullptr));
    ScopedEnvironment hang("PL_BUILD_HANG", pids);
    RunWindow window;
    // A cancel request left from before the run is forgotten when it starts.
    cancelRequested.store(true);

    DWORD buildPid = 0;
    DWORD grandchildPid = 0;
    UniqueHandle build;
    UniqueHandle grandchild;
    window.Run(PackageDisc("pal.iso"), scene.dest, [&] {
        if (buildPid != 0 || !FileExists(pids + "\\build.pid") || !FileExists(pids + "\\grandchild.pid")) return;
        buildPid = std::stoul(ReadFileBytes(pids + "\\build.pid"));
        grandchildPid = std::stoul(ReadFileBytes(pids + "\\grandchild.pid"));
        build.reset(OpenProcess(SYNCHRONIZE, FALSE, buildPid));
        grandchild.reset(OpenProcess(SYNCHRONIZE, FALSE, grandchildPid));
        cancelRequested.store(true);  // what the Cancel button does
    });

    ASSERT_NE(buildPid, 0u) << "the build never started";
    EXPECT_EQ(recorded.outcome, -1);
    EXPECT_FALSE(installRunning.load());
    ASSERT_TRUE(build && grandchild);
    EXPECT_EQ(WaitForSingleObject(build.get(), 5000), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(grandchild.get(), 5000), WAIT_OBJECT_0);
    build.reset();
    grandchild.reset();
    EXPECT_FALSE(ProcessListed(buildPid));
    EXPECT_FALSE(ProcessListed(grandchildPid));

    const auto log = scene.Log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 3], "[3/6] Compiling the game code");
    EXPECT_EQ(log[log.size() - 2], "Installation cancelled by the user.");
    EXPECT_EQ(log.back(), "[STEP 0%] Cancelled.");
}

TEST(InProcessInstall, AFailurePostsItsCode) {
    InProcessScene scene;
    RunWindow window;
    window.Run(scene.root / "missing.iso", scene.dest);
    EXPECT_EQ(recorded.outcome, 6);
    EXPECT_EQ(recorded.positions, (std::vector<int>{2, 0}));
    EXPECT_EQ(recorded.statuses.back(), "Failed.");
}

// Build Tools installed by an earlier run in this process asked for a restart
// (3010), which cannot have come since: a failing build says so, and a
// successful headless run ends with 3010.
TEST(InProcessInstall, ARestartPendingForBuildToolsIsNamedAndEndsASuccessfulRunWith3010) {
    InProcessScene scene;
    // Taken back however the test ends, so that no later run inherits it.
    struct PendingRestart {
        PendingRestart() { buildToolsRestartPending = true; }
        ~PendingRestart() { buildToolsRestartPending = false; }
    } pending;
    {
        ScopedEnvironment failing("PL_BUILD_EXIT", "1");
        RunWindow window;
        window.Run(PackageDisc("pal.iso"), scene.dest);
    }
    EXPECT_EQ(recorded.outcome, 14);
    const auto log = scene.Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2],
              "ERROR: " + WithPendingRestart(BuildExitFailureMessage(1, ZelvorCacheDir() + "\\build")));
    EXPECT_EQ(HeadlessExitCode(14), 14);

    RunWindow window;
    window.Run(PackageDisc("pal.iso"), scene.dest);
    EXPECT_EQ(recorded.outcome, 0) << "the window's run succeeds";
    EXPECT_EQ(HeadlessExitCode(0), 3010);
}
