#pragma once
// Hidden child processes with their output captured or streamed line by line.

#include "installer/log/line_splitter.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// The runners' own results, returned in place of a child's exit code.
constexpr int32_t RunPipeFailed = -1;   // no output pipe; nothing was started
constexpr int32_t RunStartFailed = -2;  // the process could not be created
constexpr int32_t RunCancelled = -3;    // RunStreaming saw the cancel flag and killed the tree
constexpr int32_t RunLost = -4;         // waiting for the child or reading its exit code failed (logged)
constexpr int32_t RunTimedOut = -5;     // RunCaptured ended a child that ran past its time-out
constexpr int32_t RunStalled = -6;      // RunStreaming ended a child that wrote nothing for its stall limit

// Runs the command line hidden in the current folder and returns its exit code,
// with everything it wrote to standard output and standard error in `output`.
// A non-zero `timeoutMs` ends a child still running that long after its start
// (RunTimedOut); it is checked only while the pipe is empty.
[[nodiscard]] int32_t RunCaptured(const std::string& commandLine, std::string& output, uint32_t timeoutMs);

// Runs the command line hidden in `workDir` (the current folder when empty),
// handing each non-empty output line to `sink` while it runs. When `cancel` is
// set before the child ends, its whole process tree is killed.
[[nodiscard]] int32_t RunStreaming(const std::string& commandLine, const std::string& workDir, const LineSink& sink,
                                   const std::atomic<bool>& cancel);
// The same for a child that shows its progress in its output: one that writes
// nothing for `stallMs` is taken as stuck and its tree is killed (RunStalled),
// however long it has run while it made progress.
[[nodiscard]] int32_t RunStreaming(const std::string& commandLine, const std::string& workDir, const LineSink& sink,
                                   const std::atomic<bool>& cancel, uint32_t stallMs);

// Starts the program through the "runas" verb (a UAC prompt, owned by the
// installer window when there is one) and waits for it. False when it could
// not be started, the prompt declined included, or when its end could not be
// awaited (logged). Cancel ends the wait with the cancelled InstallError; the
// elevated program itself goes on.
[[nodiscard]] bool RunElevated(const std::string& program, const std::string& parameters, uint32_t& exitCode);

// Starts `program` elevated and waits for it, as RunElevated does; false when
// it could not be started. The stages take one so that tests can stand in.
using ElevatedStart =
    std::function<bool(const std::string& program, const std::string& parameters, uint32_t& exitCode)>;

enum class ChildWait { Running, Ended, Failed };

// Waits up to `waitMs` for the process to end and then reads its exit code.
// Failed when either call fails: the runner can then no longer tell how the
// child did, and the line "Lost track of a started program: <reason>" is logged.
[[nodiscard]] ChildWait WaitForChild(HANDLE process, DWORD waitMs, uint32_t& exitCode);

// Ends the process and everything it started. `job` (may be null) holds the
// process and its descendants.
void KillProcessTree(HANDLE process, HANDLE job);
