#include "launcher/uninstall/uninstall_steps.h"

#include "common/path_text.h"
#include "common/win_handles.h"

#include <windows.h>
#include <tlhelp32.h>

#include <vector>

namespace {

struct RunningProcess {
    DWORD id;
    DWORD parent_id;
};

std::vector<RunningProcess> running_processes() {
    std::vector<RunningProcess> processes;
    UniqueFileHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return processes;
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32First(snapshot.get(), &entry); more; more = Process32Next(snapshot.get(), &entry)) {
        processes.push_back({entry.th32ProcessID, entry.th32ParentProcessID});
    }
    return processes;
}

std::string image_of(DWORD process_id) {
    UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id));
    if (!process) return {};
    char image[MAX_PATH * 4] = {};
    DWORD size = sizeof image;
    return QueryFullProcessImageNameA(process.get(), 0, image, &size) ? std::string(image, size) : std::string();
}

}  // namespace

bool program_runs_from(const std::string& folder) {
    const std::vector<RunningProcess> processes = running_processes();
    const DWORD own = GetCurrentProcessId();
    DWORD starter = 0;
    for (const RunningProcess& process : processes) {
        if (process.id == own) starter = process.parent_id;
    }
    for (const RunningProcess& process : processes) {
        // This removal, and the Settings.exe that started it elevated and waits for it.
        if (process.id == own || process.id == starter) continue;
        if (IsSameOrBelow(image_of(process.id), folder)) return true;
    }
    return false;
}
