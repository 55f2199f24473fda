#include "installer/log/process_runner.h"

#include "common/win_handles.h"

#include <shellapi.h>

#include <algorithm>

namespace {

constexpr DWORD kReadBlock = 4096;
// With the default buffer (4 KiB under Wine) a child writing large blocks keeps
// leaving the pipe empty for a moment, and every such moment costs the loops a
// full 25 or 40 ms wait: 4 MB took 2.7 s to stream, against 0.1 s with 64 KiB.
constexpr DWORD kPipeBuffer = 65536;

struct HiddenChild {
    UniqueHandle output;  // read end of the pipe holding standard output and standard error
    UniqueProcessInformation process;
};

// Starts the command line without a window, its standard output and standard
// error on one pipe and no standard input. 0 when it started, else the runner code.
int32_t StartHidden(const std::string& commandLine, const std::string& workDir, DWORD extraFlags,
                    HiddenChild& child) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readRaw = nullptr;
    HANDLE writeRaw = nullptr;
    if (!CreatePipe(&readRaw, &writeRaw, &inherit, kPipeBuffer)) return RunPipeFailed;
    UniqueHandle readEnd(readRaw);
    UniqueHandle writeEnd(writeRaw);
    SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = nullptr;
    startup.hStdOutput = writeEnd.get();
    startup.hStdError = writeEnd.get();

    std::string writableLine = commandLine;
    PROCESS_INFORMATION info{};
    const BOOL started =
        CreateProcessA(nullptr, writableLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW | extraFlags, nullptr,
                       workDir.empty() ? nullptr : workDir.c_str(), &startup, &info);
    // Only the child may hold the write end, or the pipe never reports its end.
    writeEnd.reset();
    if (!started) return RunStartFailed;
    child.output = std::move(readEnd);
    child.process = UniqueProcessInformation(info);
    return 0;
}

int32_t ExitCodeOf(HANDLE process) {
    DWORD code = 0;
    GetExitCodeProcess(process, &code);
    return static_cast<int32_t>(code);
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
        if (WaitForSingleObject(process, 25) == WAIT_OBJECT_0) {
            while (ReadFile(pipe, buffer, kReadBlock, &got, nullptr) && got > 0) output.append(buffer, got);
            break;
        }
        if (timeoutMs != 0 && GetTickCount() - start > timeoutMs) {
            TerminateProcess(process, 1);
            break;
        }
    }
    return ExitCodeOf(process);
}

int32_t RunStreaming(const std::string& commandLine, const std::string& workDir, const LineSink& sink,
                     const std::atomic<bool>& cancel) {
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
        TerminateProcess(process, 1);
        return RunStartFailed;
    }

    int32_t result = 0;
    try {
        std::string pending;
        for (;;) {
            const bool readSome = ReadWaitingLines(pipe, pending, sink);
            if (WaitForSingleObject(process, readSome ? 0 : 40) == WAIT_OBJECT_0) {
                ReadWaitingLines(pipe, pending, sink);
                result = ExitCodeOf(process);
                break;
            }
            // Checked only while the child runs: one that has ended is never killed.
            if (cancel.load()) {
                KillProcessTree(process, job.get());
                result = RunCancelled;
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
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_NOCLOSEPROCESS;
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
    WaitForSingleObject(process.get(), INFINITE);
    exitCode = static_cast<uint32_t>(ExitCodeOf(process.get()));
    return true;
}

void KillProcessTree(HANDLE process, HANDLE job) {
    // taskkill's tree walk follows parent ids, so it misses descendants of an
    // exited parent, and Wine's taskkill rejects /T outright; the job has them all.
    if (job) TerminateJobObject(job, 1);
    std::string ignored;
    RunCaptured("cmd /c taskkill /PID " + std::to_string(GetProcessId(process)) + " /T /F >nul 2>&1", ignored, 15000);
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 5000);
}
