#pragma once
// What the Windows halves of the benchmarks measure about themselves.

#include <windows.h>

#include <psapi.h>

#include <cstdint>

// A point on the performance counter, in seconds; only differences mean anything.
inline double CounterSeconds() {
    LARGE_INTEGER frequency{};
    LARGE_INTEGER now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The largest working set this process has had so far, in KiB.
inline uint64_t PeakWorkingSetKib() {
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return memory.PeakWorkingSetSize / 1024;
}
