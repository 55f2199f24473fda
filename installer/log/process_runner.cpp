#include "installer/log/process_runner.h"

#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/core/install_state.h"
#include "installer/log/child_console.h"
#include "installer/log/install_log.h"
#include "installer/log/system_tools.h"

#include <shellapi.h>

#include <algorithm>

namespace {

// As much as the pipe holds: each read is a call into the system (under Wine
// a round trip to its server), so small reads cost more than the lines.
constexpr DWORD kReadBlock = 65536;
// With the default buffer (4 KiB under Wine) a child writing large blocks keeps
// leaving the pipe empty for a moment, and every such moment costs the loops a
// full 25 or 40 ms wait: 4 MB took 2.7 s to stream, against 0.1 s with 64 KiB.
constexpr DWORD kPipeBuffer = 65536;
// How soon Cancel ends the wait for a program started elevated.
constexpr DWORD kElevatedCancelPollMs = 100;

struct HiddenChild {
    UniqueHandle output;  // read end of the pipe holding standard output and standard error
    UniqueProcessInformation process;
};

// Starts the command line without a window, its standard output and standard
// error on one pipe and no standard input; without a console unless it is a
// command interpreter. 0 when it started, else the runner code.
int32_t StartHidden(const std::string& commandLine, const std::string& workDir, DWORD extraFlags, HiddenChild& child) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readRaw = nullptr;
    HANDLE writeRaw = nullptr;
    if (!CreatePipe(&readRaw, &writeRaw, &inherit, kPipeBuffer)) return RunPipeFailed;
    UniqueHandle readEnd(readRaw);
    UniqueHandle writeEnd(writeRaw);
    if (!SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0)) return RunPipeFailed;

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = nullptr;
    startup.hStdOutput = writeEnd.get();
    startup.hStdError = writeEnd.get();

    std::string writableLine = commandLine;
    PROCESS_INFORMATION info{};
    const DWORD console = ChildNeedsConsole(commandLine) ? CREATE_NO_WINDOW : DETACHED_PROCESS;
    const BOOL started = CreateProcessA(nullptr, writableLine.data(), nullptr, nullptr, TRUE, console | extraFlags,
                                        nullptr, workDir.empty() ? nullptr : workDir.c_str(), &startup, &info);
    const DWORD startError = started ? ERROR_SUCCESS : GetLastError();
    // Only the child may hold the write end, or the pipe never reports its end.
    writeEnd.reset();
    if (!started) {
        LogLine("Could not start " + CommandProgram(commandLine) + ": " + Win32ErrorText(startError));
        return RunStartFailed;
    }
    child.output = std::move(readEnd);
    child.process = UniqueProcessInformation(info);
    return 0;
}

// Reads whatever the pipe holds now, without blocking, and splits it into
// lines. True when any bytes were read.
bool ReadWaitingLines(HANDLE pipe, std::string& pending, const LineSink& sink) {
    bool readSome = false;
    char buffer[kReadBlock];
    DWORD waiting = 0;
    while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0) {
        DWORD got = 0;
        if (!ReadFile(pipe, buffer, std::min(waiting, kReadBlock), &got, nullptr) || got == 0) break;
        SplitOutputLines(pending, std::string_view(buffer, got), sink);
        readSome = true;
    }
    return readSome;
}

}  // namespace

int32_t RunCaptured(const std::string& commandLine, std::string& output, uint32_t timeoutMs) {
    output.clear();
    HiddenChild child;
    if (const int32_t failure = StartHidden(commandLine, {}, 0, child)) return failure;
    const HANDLE pipe = child.output.get();
    const HANDLE process = child.process.process.get();
    const DWORD start = GetTickCount();

    char buffer[kReadBlock];
    for (;;) {
        DWORD waiting = 0;
        DWORD got = 0;
        if (PeekNamedPipe(pipe, nullptr, 0, nullptr, &waiting, nullptr) && waiting > 0 &&
            ReadFile(pipe, buffer, std::min(waiting, kReadBlock), &got, nullptr) && got > 0) {
            output.append(buffer, got);
            continue;
        }
        // The pipe cannot tell that the child ended (under Wine it keeps
        // reporting 0 bytes), so the process is what the loop waits on.
        uint32_t exitCode = 0;
        const ChildWait wait = WaitForChild(process, 25, exitCode);
        if (wait == ChildWait::Failed) {
            // Not KillProcessTree: that runs taskkill through this very function.
            (void)TerminateProcess(process, 1);
            return RunLost;
        }
        if (wait == ChildWait::Ended) {
            while (ReadFile(pipe, buffer, kReadBlock, &got, nullptr) && got > 0) output.append(buffer, got);
            return static_cast<int32_t>(exitCode);
        }
        if (timeoutMs != 0 && GetTickCount() - start > timeoutMs) {
            // What it wrote so far is what the caller gets.
            (void)TerminateProcess(process, 1);
            return RunTimedOut;
        }
    }
}

int32_t RunStreaming(const std::string& commandLine, const std::string& workDir, const LineSink& sink,
                     const std::atomic<bool>& cancel) {
    return RunStreaming(commandLine, workDir, sink, cancel, 0);
}

int32_t RunStreaming(const std::string& commandLine, const std::string& workDir, const LineSink& sink,
                     const std::atomic<bool>& cancel, uint32_t stallMs) {
    HiddenChild child;
    if (const int32_t failure = StartHidden(commandLine, workDir, CREATE_SUSPENDED, child)) return failure;
    const HANDLE pipe = child.output.get();
    const HANDLE process = child.process.process.get();

    // The job holds the child before it runs, and with it every process it
    // starts: a cancel then ends the whole tree, also descendants whose parent
    // has already exited. Without a job (the system refused one) the run goes
    // on and the cancel relies on taskkill alone.
    UniqueHandle job(CreateJobObjectA(nullptr, nullptr));
    if (job && !AssignProcessToJobObject(job.get(), process)) job.reset();
    if (ResumeThread(child.process.thread.get()) == static_cast<DWORD>(-1)) {
        // A suspended child that cannot be resumed is of no use whether this works or not.
        (void)TerminateProcess(process, 1);
        return RunStartFailed;
    }

    int32_t result = 0;
    try {
        std::string pending;
        DWORD lastOutput = GetTickCount();
        for (;;) {
            const bool readSome = ReadWaitingLines(pipe, pending, sink);
            if (readSome) lastOutput = GetTickCount();
            uint32_t exitCode = 0;
            const ChildWait wait = WaitForChild(process, readSome ? 0 : 40, exitCode);
            if (wait == ChildWait::Failed) {
                KillProcessTree(process, job.get());
                result = RunLost;
                break;
            }
            if (wait == ChildWait::Ended) {
                (void)ReadWaitingLines(pipe, pending, sink);  // whatever is left; the child has ended
                result = static_cast<int32_t>(exitCode);
                break;
            }
            // Checked only while the child runs: one that has ended is never killed.
            if (cancel.load()) {
                KillProcessTree(process, job.get());
                result = RunCancelled;
                break;
            }
            if (stallMs != 0 && GetTickCount() - lastOutput > stallMs) {
                KillProcessTree(process, job.get());
                result = RunStalled;
                break;
            }
        }
        FlushPendingLine(pending, sink);
    } catch (...) {
        // A sink or the line buffer that throws (memory running out, say) ends
        // the run, so the tool and what it started must not outlive it. The
        // buffer is already released here.
        KillProcessTree(process, job.get());
        throw;
    }
    return result;
}

bool RunElevated(const std::string& program, const std::string& parameters, uint32_t& exitCode) {
    // The shell's verbs want COM on the calling thread; the worker has none of its own.
    const ComApartment com;
    // Owned by the installer window, the prompt opens in front of it instead
    // of behind it as a flashing taskbar button.
    HWND owner = LogOwnerWindow();
    if (owner) (void)SetForegroundWindow(owner);
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_NOCLOSEPROCESS;
    info.hwnd = owner;
    info.lpVerb = "runas";
    info.lpFile = program.c_str();
    info.lpParameters = parameters.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&info)) return false;

    UniqueHandle process(info.hProcess);
    if (!process) {
        exitCode = 0;
        return true;
    }
    for (;;) {
        const ChildWait wait = WaitForChild(process.get(), kElevatedCancelPollMs, exitCode);
        if (wait != ChildWait::Running) return wait == ChildWait::Ended;
        // The elevated program cannot be ended from here; Cancel ends the wait for it.
        if (cancelRequested.load()) {
            LogLine("Stopped waiting for " + program + "; it goes on by itself until it ends.");
            ThrowIfCancelled();
        }
    }
}

ChildWait WaitForChild(HANDLE process, DWORD waitMs, uint32_t& exitCode) {
    const DWORD waited = WaitForSingleObject(process, waitMs);
    if (waited == WAIT_TIMEOUT) return ChildWait::Running;
    DWORD code = 0;
    if (waited == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code)) {
        exitCode = code;
        return ChildWait::Ended;
    }
    const DWORD error = GetLastError();
    LogLine("Lost track of a started program: " + Win32ErrorText(error));
    SetLastError(error);
    return ChildWait::Failed;
}

void KillProcessTree(HANDLE process, HANDLE job) {
    // taskkill's tree walk follows parent ids, so it misses descendants of an
    // exited parent, and Wine's taskkill rejects /T outright; the job has them all.
    // Each step is a best effort: the next one covers what it missed.
    if (job) (void)TerminateJobObject(job, 1);
    std::string ignored;
    (void)RunCaptured("\"" + SystemToolPath("taskkill.exe") + "\" /PID " + std::to_string(GetProcessId(process)) +
                          " /T /F",
                      ignored, 15000);
    (void)TerminateProcess(process, 1);
    (void)WaitForSingleObject(process, 5000);
}
