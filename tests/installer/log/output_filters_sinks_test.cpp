#include "installer/log/output_filters_sinks.h"

#include "installer/log/install_log.h"
#include "installer/log/process_runner.h"
#include "tests/installer/log/log_controls.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

namespace {

std::string LoggedSince(size_t offset) { return LogTextSnapshot().substr(offset); }

}  // namespace

TEST(BuildOutputFilter, MovesTheBarAndStatusUpAndLogsTheKeptLines) {
    LogControls window;
    int32_t buildProgress = 66;
    const LineSink sink = BuildOutputFilter(buildProgress);
    const size_t before = LogTextSnapshot().size();

    sink("[250/1000] Building CXX object src/a.cpp.obj");
    EXPECT_EQ(buildProgress, 72);
    EXPECT_EQ(window.Position(), 72);
    EXPECT_EQ(WindowText(window.status), "Compiling game code... 250/1000");

    sink("[2/6] Compiling the game");
    sink("[1/1000] behind the bar");
    sink("src/a.cpp(3): warning C4100: unused parameter");
    sink("");
    EXPECT_EQ(buildProgress, 74);
    EXPECT_EQ(window.Position(), 74);
    EXPECT_EQ(WindowText(window.status), "Compiling game code... 2/6");
    const std::string kept = "[2/6] Compiling the game\r\nsrc/a.cpp(3): warning C4100: unused parameter\r\n";
    EXPECT_EQ(LoggedSince(before), kept);
    EXPECT_EQ(WindowText(window.box), kept);
}

TEST(BuildOutputFilter, FollowsARealChildsOutputThroughTheRunner) {
    int32_t buildProgress = 66;
    const std::atomic<bool> cancel{false};
    const size_t before = LogTextSnapshot().size();
    const std::string child = "\"" + TestBinDir() + "\\runner_child.exe\" ";
    EXPECT_EQ(RunStreaming(child + R"(out "LLVM: 20.1.8\r\n[1/3] Building a\r[2/3] Building b\r\n[3/3] Linking\nBUILD-OK")",
                           {}, BuildOutputFilter(buildProgress), cancel),
              0);
    EXPECT_EQ(buildProgress, 92);
    EXPECT_EQ(LoggedSince(before), "LLVM: 20.1.8\r\nBUILD-OK\r\n");
}

TEST(OutputFilters, ExtractArchiveAndDiscardSinks) {
    const size_t before = LogTextSnapshot().size();
    ExtractOutputFilter("extracting default.xex (1024 bytes)");
    ExtractOutputFilter("creating Media");
    ExtractOutputFilter("extract-xiso summary: 2 files");
    ArchiveOutputFilter("Expanding 10%");
    ArchiveOutputFilter("System.IO.IOException: disk full");
    DiscardOutput("tar: error Exception");
    EXPECT_EQ(LoggedSince(before), "extract-xiso summary: 2 files\r\nSystem.IO.IOException: disk full\r\n");
}
