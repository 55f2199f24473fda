#include "installer/log/process_runner.h"

#include "common/win32_text.h"
#include "common/win_handles.h"
#include "tests/installer/log/logged_lines.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A command line starting the runner_child fixture with its commands.
std::string Child(const std::string& commands) { return "\"" + TestBinDir() + "\\runner_child.exe\" " + commands; }

// Adds the quotes and escapes nothing, so the text must hold no quote and must not end in a
// backslash.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// What the fixture's "lines N" writes.
std::string NumberedLines(unsigned count) {
    // Each line takes 42 bytes: 7 digits, a blank, 32 letters and the line end. The size check on
    // 100000 lines, 4200000 bytes, rests on this.
    std::string text;
    char line[64];
    for (unsigned i = 1; i <= count; ++i) {
        std::snprintf(line, sizeof line, "%07u xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n", i);
        text += line;
    }
    return text;
}

struct Streamed {
    int32_t result = 0;
    Lines lines;
};

// Runs a command line to its end with a cancel flag that stays unset, and collects the lines
// together with the result.
Streamed Stream(const std::string& commandLine, const std::string& workDir = {}) {
    Streamed streamed;
    const std::atomic<bool> cancel{false};
    streamed.result = RunStreaming(
        commandLine, workDir, [&streamed](const std::string& line) { streamed.lines.push_back(line); }, cancel);
    return streamed;
}

// Looks for the file before it checks the clock, so even a wait of 0 looks once.
bool WaitForFile(const std::string& path, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (!FileExists(path)) {
        if (GetTickCount64() > deadline) return false;
        Sleep(10);
    }
    return true;
}

// Text without a leading number gives 0, which opens no process and would make ProcessEnds report
// success. Callers of ProcessEnds therefore assert first that the file exists.
DWORD ReadPid(const std::string& path) { return std::strtoul(ReadFileBytes(path).c_str(), nullptr, 10); }

// True when the process is gone or ends within the wait; one still running is
// ended here so that a failing test leaves nothing behind.
bool ProcessEnds(DWORD pid, DWORD waitMs) {
    // SYNCHRONIZE is needed for the wait and PROCESS_TERMINATE for the clean-up. An id that cannot
    // be opened counts as gone.
    UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid));
    if (!process) return true;
    if (WaitForSingleObject(process.get(), waitMs) == WAIT_OBJECT_0) return true;
    TerminateProcess(process.get(), 1);
    return false;
}

// An ended process can still be opened while someone holds a handle to it, so opening it proves
// nothing and the wait of 0 decides.
bool ProcessHasEnded(DWORD pid) {
    UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, pid));
    return !process || WaitForSingleObject(process.get(), 0) == WAIT_OBJECT_0;
}

}  // namespace

TEST(RunCaptured, ReturnsEveryByteUnchangedWithTheExitCode) {
    std::string output = "left from before";
    EXPECT_EQ(RunCaptured(Child(R"(out "a\r\n\r\nb" err "E\n" exit 3)"), output, 0), 3)
        << "last error " << GetLastError();
    EXPECT_EQ(output, "a\r\n\r\nbE\n");

    EXPECT_EQ(RunCaptured(Child("exit 0"), output, 5000), 0);
    EXPECT_EQ(output, "");
}

TEST(RunCaptured, LargeOutputArrivesCompleteAndInOrder) {
    std::string output;
    // Far more than a pipe holds: a runner that read only after the child's exit would leave the
    // child blocked in its write.
    EXPECT_EQ(RunCaptured(Child("lines 100000"), output, 0), 0);
    ASSERT_EQ(output.size(), 4200000u);
    // Compared as a bool so that a failure does not print megabytes.
    EXPECT_TRUE(output == NumberedLines(100000));
}

TEST(RunCaptured, ATimeOutEndsASilentChildAndSaysSo) {
    TempDir dir;
    const std::string pidFile = dir / "child.pid";
    std::string output;
    const ULONGLONG start = GetTickCount64();
    // Long enough for a child on a loaded machine to have written its id.
    const int32_t result = RunCaptured(Child("pid " + Quoted(pidFile) + " sleep 60000"), output, 5000);
    const ULONGLONG elapsed = GetTickCount64() - start;
    EXPECT_EQ(result, RunTimedOut);
    EXPECT_GE(elapsed, 5000u);
    EXPECT_LT(elapsed, 30000u);
    std::printf("time-out of 5000 ms returned %d after %llu ms\n", result, elapsed);
    ASSERT_TRUE(FileExists(pidFile));
    EXPECT_TRUE(ProcessEnds(ReadPid(pidFile), 5000));
}

TEST(Runners, AMissingProgramGivesStartFailed) {
    for (const std::string& commandLine :
         {std::string("C:\\no\\such\\program.exe"), std::string("\"C:\\no such folder\\tool.exe\" --version")}) {
        std::string output = "stale";
        const size_t start = LogSize();
        EXPECT_EQ(RunCaptured(commandLine, output, 1000), RunStartFailed) << commandLine;
        EXPECT_EQ(output, "");
        EXPECT_EQ(Stream(commandLine).result, RunStartFailed) << commandLine;
        // Each start says which program could not be started, and why.
        const std::vector<std::string> lines = LinesSince(start);
        // One line from RunCaptured and one from the streaming run.
        ASSERT_EQ(lines.size(), 2u) << commandLine;
        for (const std::string& line : lines) {
            // The program is named without the quotes of its command line, and the colon right
            // after ".exe" below shows that its arguments are left out.
            EXPECT_EQ(line.rfind("Could not start C:\\no", 0), 0u) << line;
            EXPECT_NE(line.find(".exe: "), std::string::npos) << line;
        }
    }
}

// A tool runs without a console of its own; a command interpreter keeps one,
// which the programs its commands start share (else each would open a window).
TEST(Runners, OnlyCommandInterpretersGetAConsole) {
    const struct {
        std::string commandLine;
        std::string expected;
    } cases[] = {
        {Child("console x"), "no console"},
        {"cmd /c \"" + Child("console x") + "\"", "console"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.commandLine);
        std::string output;
        EXPECT_EQ(RunCaptured(test.commandLine, output, 30000), 0);
        EXPECT_EQ(output, test.expected);
        const Streamed streamed = Stream(test.commandLine);
        EXPECT_EQ(streamed.result, 0);
        EXPECT_EQ(streamed.lines, Lines{test.expected});
    }
}

TEST(RunStreaming, TheLastLineOfCrLfCrLfArrivesAfterTheChildEnded) {
    TempDir dir;
    const std::string pidFile = dir / "child.pid";
    Lines lines;
    bool endedBeforeLastLine = false;
    const std::atomic<bool> cancel{false};
    const int32_t result = RunStreaming(
        Child("pid " + Quoted(pidFile) + R"( out "a\r\n\r\nb")"), {},
        [&](const std::string& line) {
            lines.push_back(line);
            // "b" has no line end, so the runner can pass it on only once the output is over. The
            // check has to run inside the sink, because after RunStreaming returns the child would
            // be gone in either case.
            if (line == "b") endedBeforeLastLine = ProcessHasEnded(ReadPid(pidFile));
        },
        cancel);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(lines, (Lines{"a", "b"}));
    EXPECT_TRUE(endedBeforeLastLine);
}

// Either character ends a line and empty pieces are dropped, so "x\n\ry\n" gives x and y. A line
// may be spread over several writes, and an unterminated tail still counts. An exit code above
// INT32_MAX keeps its bits: 3221225477 comes back as -1073741819.
TEST(RunStreaming, SplitsOnCarriageReturnsAndLineFeedsAndPassesTheExitCode) {
    const struct {
        const char* commands;
        Lines lines;
        int32_t result;
    } cases[] = {
        {R"(out "10%\r20%\r30%\r" exit 4)", {"10%", "20%", "30%"}, 4},
        {R"(out "x\n\ry\n" err "e\r\n" out "\r\n\n\r")", {"x", "y", "e"}, 0},
        {R"(out "split " out "across writes\n" out "tail")", {"split across writes", "tail"}, 0},
        {"exit 3221225477", {}, static_cast<int32_t>(0xC0000005u)},
    };
    for (const auto& c : cases) {
        const Streamed streamed = Stream(Child(c.commands));
        EXPECT_EQ(streamed.result, c.result) << c.commands;
        EXPECT_EQ(streamed.lines, c.lines) << c.commands;
    }
}

TEST(RunStreaming, LargeOutputArrivesCompleteAndInOrder) {
    const Streamed streamed = Stream(Child("lines 100000"));
    EXPECT_EQ(streamed.result, 0);
    ASSERT_EQ(streamed.lines.size(), 100000u);
    std::string joined;
    // The sink gets lines without their ends, so these are put back before the comparison.
    for (const std::string& line : streamed.lines) joined += line + "\r\n";
    EXPECT_TRUE(joined == NumberedLines(100000));
}

TEST(RunStreaming, RunsInTheGivenFolderAndAnEmptySinkDiscards) {
    TempDir dir;
    const std::atomic<bool> cancel{false};
    // The relative file name lands in the folder the child was started in, and the exit code comes
    // through although no sink takes the output.
    EXPECT_EQ(RunStreaming(Child(R"(pid here.pid out "dropped\n" exit 5)"), dir.path(), LineSink{}, cancel), 5);
    EXPECT_TRUE(FileExists(dir / "here.pid"));
}

TEST(RunStreaming, CancelEndsTheChildAndItsParentlessGrandchildQuickly) {
    TempDir dir;
    std::atomic<bool> cancel{false};
    Lines lines;
    ULONGLONG cancelledAt = 0;
    // The child starts a middle process that starts the grandchild and exits,
    // so the grandchild's parent is gone when the cancel comes.
    const int32_t result = RunStreaming(
        Child("tree " + Quoted(dir.path()) + R"( out "ready\npending" sleep 60000)"), {},
        [&](const std::string& line) {
            lines.push_back(line);
            if (line != "ready") return;
            // Cancelling before the grandchild runs would prove nothing about it, so the sink
            // holds the runner until its id file is there.
            EXPECT_TRUE(WaitForFile(dir / "grandchild.pid", 10000));
            // Stays 0 if "ready" never comes; the time taken would then be the whole system uptime
            // and fail its limit.
            cancelledAt = GetTickCount64();
            cancel = true;
        },
        cancel);
    const ULONGLONG cancelTook = GetTickCount64() - cancelledAt;
    EXPECT_EQ(result, RunCancelled);
    EXPECT_EQ(lines, (Lines{"ready", "pending"}));  // the pending line is passed on after the kill
    EXPECT_LT(cancelTook, 5000u);
    std::printf("cancel returned %llu ms after the flag was set\n", cancelTook);
    ASSERT_TRUE(FileExists(dir / "child.pid"));
    ASSERT_TRUE(FileExists(dir / "grandchild.pid"));
    EXPECT_TRUE(ProcessEnds(ReadPid(dir / "child.pid"), 2000)) << "child survived";
    EXPECT_TRUE(ProcessEnds(ReadPid(dir / "grandchild.pid"), 2000)) << "grandchild survived";
}

TEST(RunStreaming, ACancelAfterTheChildEndedKeepsItsExitCode) {
    TempDir dir;
    const std::string pidFile = dir / "child.pid";
    std::atomic<bool> cancel{false};
    // The sink holds the runner until the child has exited, then sets the flag.
    const int32_t result = RunStreaming(
        Child("pid " + Quoted(pidFile) + R"( out "x\n" sleep 300 exit 7)"), {},
        [&](const std::string&) {
            // The child sleeps 300 ms after its output, which leaves time to open it while it
            // still runs; the open handle then stays valid for the wait past its end.
            UniqueHandle child(OpenProcess(SYNCHRONIZE, FALSE, ReadPid(pidFile)));
            // Leaves the sink only, with the flag unset. The check of the flag after the run
            // reports that case, and also a sink that was never called.
            ASSERT_TRUE(child);
            EXPECT_EQ(WaitForSingleObject(child.get(), 10000), WAIT_OBJECT_0);
            cancel = true;
        },
        cancel);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(result, 7);
}

// The stall limit counts from the child's last output, not from its start: a
// child that keeps writing runs past it, one that falls silent is ended.
TEST(RunStreaming, AStallLimitEndsOnlyAChildThatStopsWriting) {
    const std::atomic<bool> cancel{false};
    Lines lines;
    const LineSink sink = [&lines](const std::string& line) { lines.push_back(line); };
    const int32_t progressing =
        RunStreaming(Child(R"(out "1\n" sleep 900 out "2\n" sleep 900 out "3\n" sleep 900 out "4\n" sleep 900 )"
                           R"(out "5\n" sleep 900 out "6\n" exit 4)"),
                     {}, sink, cancel, 3000);
    EXPECT_EQ(progressing, 4);
    EXPECT_EQ(lines, (Lines{"1", "2", "3", "4", "5", "6"}));

    TempDir dir;
    lines.clear();
    const int32_t silent =
        RunStreaming(Child("pid " + Quoted(dir / "child.pid") + R"( out "started\n" sleep 60000 exit 0)"), {}, sink,
                     cancel, 3000);
    EXPECT_EQ(silent, RunStalled);
    EXPECT_EQ(lines, Lines{"started"});
    ASSERT_TRUE(FileExists(dir / "child.pid"));
    EXPECT_TRUE(ProcessEnds(ReadPid(dir / "child.pid"), 5000)) << "the stalled child survived";
}

TEST(RunElevated, WaitsForTheProgramAndTakesItsExitCode) {
    uint32_t exitCode = 12345;
    // The sleep makes the wait visible: without it there would be no exit code 7 to read yet, and
    // the 12345 would show a value never written.
    EXPECT_TRUE(RunElevated(TestBinDir() + "\\runner_child.exe", "sleep 200 exit 7", exitCode));
    EXPECT_EQ(exitCode, 7u);
}

// The elevated program cannot be ended from a standard user's process; Cancel
// ends the wait for it, so the run does not hang on a prompt or an installer.
TEST(RunElevated, CancelEndsTheWaitAndSaysTheProgramGoesOn) {
    const std::string program = TestBinDir() + "\\runner_child.exe";
    const size_t start = LogSize();
    const CancelSoon cancel;
    const auto [code, message] = Failure([&] {
        uint32_t exitCode = 0;
        (void)RunElevated(program, "sleep 20000", exitCode);
    });
    EXPECT_EQ(code, -1);
    EXPECT_EQ(LinesSince(start), Lines{"Stopped waiting for " + program + "; it goes on by itself until it ends."});
}

// A handle that is no process: a set event passes the wait and fails the exit
// code query, a bogus value fails the wait itself. Before, both read as exit 0.
TEST(WaitForChild, AFailedWaitOrExitCodeQueryIsFailedAndLogsWhy) {
    // Manual-reset events, one unset and one set. With a wait of 0 the unset one reads as a
    // program still running.
    UniqueHandle unset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    UniqueHandle set(CreateEventA(nullptr, TRUE, TRUE, nullptr));
    ASSERT_TRUE(unset && set);
    const std::string lostLine = "Lost track of a started program: " + Win32ErrorText(ERROR_INVALID_HANDLE);
    const struct {
        const char* name;
        HANDLE handle;
        ChildWait wait;
        std::vector<std::string> lines;
    } cases[] = {
        {"running", unset.get(), ChildWait::Running, {}},
        {"not a process", set.get(), ChildWait::Failed, {lostLine}},
        {"no handle at all", reinterpret_cast<HANDLE>(static_cast<intptr_t>(0x7ff0)), ChildWait::Failed, {lostLine}},
    };
    for (const auto& c : cases) {
        const size_t start = LogSize();
        uint32_t exitCode = 12345;
        EXPECT_EQ(WaitForChild(c.handle, 0, exitCode), c.wait) << c.name;
        // The exit code stays untouched in all three cases, so a caller may read it only after a
        // wait that found the program ended.
        EXPECT_EQ(exitCode, 12345u) << c.name;
        EXPECT_EQ(LinesSince(start), c.lines) << c.name;
        if (c.wait == ChildWait::Failed) {
            // The reason must still be the last error after the log line has been written.
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << c.name;
        }
    }
}
