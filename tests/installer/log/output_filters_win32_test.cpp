#include "installer/log/output_filters_win32.h"

#include "installer/log/install_log.h"
#include "installer/log/output_filters.h"
#include "installer/log/process_runner.h"
#include "tests/installer/log/log_controls.h"
#include "tests/installer/log/logged_lines.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <deque>

TEST(BuildOutputFilter, MovesTheBarAndStatusUpAndLogsTheKeptLines) {
    LogControls window;
    int32_t buildProgress = 66;
    std::deque<std::string> dropped;
    const LineSink sink = BuildOutputFilter(buildProgress, dropped);
    const size_t before = LogSize();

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
    EXPECT_EQ(LogTextSince(before), kept);
    EXPECT_EQ(WindowText(window.box), kept);
    EXPECT_EQ(dropped,
              (std::deque<std::string>{"[250/1000] Building CXX object src/a.cpp.obj", "[1/1000] behind the bar"}));
}

// After a failed build the log shows the newest dropped lines under one
// heading, the reason among them when no keep-list entry named it.
TEST(BuildOutputFilter, FailedBuildShowsTheLastDroppedLines) {
    int32_t buildProgress = 66;
    std::deque<std::string> dropped;
    const LineSink sink = BuildOutputFilter(buildProgress, dropped);
    for (int i = 1; i <= 25; ++i) sink("dropped line " + std::to_string(i));
    sink("RunBuild.ps1 : A parameter cannot be found that matches parameter name 'Jobs'.");
    ASSERT_EQ(dropped.size(), kDroppedLinesKept);
    size_t before = LogSize();
    LogDroppedBuildLines(dropped);
    std::string expected = "Last 20 build output lines not shown above:\r\n";
    for (int i = 7; i <= 25; ++i) expected += "dropped line " + std::to_string(i) + "\r\n";
    expected += "RunBuild.ps1 : A parameter cannot be found that matches parameter name 'Jobs'.\r\n";
    EXPECT_EQ(LogTextSince(before), expected);

    before = LogSize();
    LogDroppedBuildLines({"only one"});
    EXPECT_EQ(LogTextSince(before), "Last 1 build output lines not shown above:\r\nonly one\r\n");
    before = LogSize();
    LogDroppedBuildLines({});
    EXPECT_EQ(LogTextSince(before), "");
}

TEST(BuildOutputFilter, FollowsARealChildsOutputThroughTheRunner) {
    int32_t buildProgress = 66;
    std::deque<std::string> dropped;
    const std::atomic<bool> cancel{false};
    const size_t before = LogSize();
    const std::string child = "\"" + TestBinDir() + "\\runner_child.exe\" ";
    EXPECT_EQ(RunStreaming(child +
                               R"(out "LLVM: 20.1.8\r\n[1/3] Building a\r[2/3] Building b\r\n[3/3] Linking\nBUILD-OK")",
                           {}, BuildOutputFilter(buildProgress, dropped), cancel),
              0);
    EXPECT_EQ(buildProgress, 92);
    EXPECT_EQ(LogTextSince(before), "LLVM: 20.1.8\r\nBUILD-OK\r\n");
}

TEST(OutputFilters, ExtractArchiveAndDiscardSinks) {
    const size_t before = LogSize();
    ExtractOutputFilter("extracting default.xex (1024 bytes)");
    ExtractOutputFilter("creating Media");
    ExtractOutputFilter("extract-xiso summary: 2 files");
    ExtractOutputFilter("extract-xiso: D:\\Recreating 2010\\game.iso: cannot read");
    ArchiveOutputFilter("Expanding 10%");
    ArchiveOutputFilter("System.IO.IOException: disk full");
    DiscardOutput("tar: error Exception");
    EXPECT_EQ(LogTextSince(before),
              "extract-xiso summary: 2 files\r\nextract-xiso: D:\\Recreating 2010\\game.iso: "
              "cannot read\r\nSystem.IO.IOException: disk full\r\n");
}
