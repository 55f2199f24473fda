#pragma once
// Move-only owners for Win32 handles: each releases its handle exactly once,
// on every path, and never closes what was never opened.

#include <windows.h>
#include <objbase.h>

#include <utility>

template <typename Traits>
class UniqueResource {
public:
    using Value = typename Traits::Value;

    UniqueResource() = default;
    explicit UniqueResource(Value value) : value_(value) {}
    ~UniqueResource() { reset(); }

    UniqueResource(const UniqueResource&) = delete;
    UniqueResource& operator=(const UniqueResource&) = delete;
    UniqueResource(UniqueResource&& other) noexcept : value_(other.release()) {}
    UniqueResource& operator=(UniqueResource&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    Value get() const { return value_; }
    explicit operator bool() const { return value_ != Traits::empty(); }

    Value release() { return std::exchange(value_, Traits::empty()); }
    void reset(Value value = Traits::empty()) {
        Value old = std::exchange(value_, value);
        if (old != Traits::empty()) Traits::close(old);
    }

private:
    Value value_ = Traits::empty();
};

// Handles whose empty value is null: processes, threads, pipes, events, jobs.
struct HandleTraits {
    using Value = HANDLE;
    static Value empty() { return nullptr; }
    // A close that fails has nothing left to release; writes are checked before it.
    static void close(Value h) { (void)CloseHandle(h); }
};
using UniqueHandle = UniqueResource<HandleTraits>;

// The process and thread handles CreateProcess hands back, each closed once.
struct UniqueProcessInformation {
    UniqueProcessInformation() = default;
    explicit UniqueProcessInformation(const PROCESS_INFORMATION& info)
        : process(info.hProcess), thread(info.hThread), processId(info.dwProcessId) {}

    UniqueHandle process;
    UniqueHandle thread;
    DWORD processId = 0;
};

// CreateFile reports failure as INVALID_HANDLE_VALUE, not null.
struct FileHandleTraits {
    using Value = HANDLE;
    static Value empty() { return INVALID_HANDLE_VALUE; }
    static void close(Value h) { (void)CloseHandle(h); }  // as above
};
using UniqueFileHandle = UniqueResource<FileHandleTraits>;

struct FindHandleTraits {
    using Value = HANDLE;
    static Value empty() { return INVALID_HANDLE_VALUE; }
    static void close(Value h) { FindClose(h); }
};
using UniqueFindHandle = UniqueResource<FindHandleTraits>;

// Memory the system allocated for the caller with LocalAlloc.
template <typename T>
struct LocalMemoryTraits {
    using Value = T;
    static Value empty() { return nullptr; }
    static void close(Value p) { LocalFree(reinterpret_cast<HLOCAL>(p)); }
};
template <typename T>
using UniqueLocalMemory = UniqueResource<LocalMemoryTraits<T>>;

// Memory the system allocated for the caller with CoTaskMemAlloc (shell
// paths, item lists).
template <typename T>
struct CoTaskMemoryTraits {
    using Value = T;
    static Value empty() { return nullptr; }
    static void close(Value p) { CoTaskMemFree(p); }
};
template <typename T>
using UniqueCoTaskMemory = UniqueResource<CoTaskMemoryTraits<T>>;

// Fonts, brushes and other GDI objects the program created itself.
template <typename T>
struct GdiObjectTraits {
    using Value = T;
    static Value empty() { return nullptr; }
    static void close(Value object) { DeleteObject(object); }
};
using UniqueFont = UniqueResource<GdiObjectTraits<HFONT>>;
using UniqueBrush = UniqueResource<GdiObjectTraits<HBRUSH>>;
using UniqueBitmap = UniqueResource<GdiObjectTraits<HBITMAP>>;

// A device context made with CreateDC or CreateCompatibleDC (not GetDC's, which is released).
struct DeviceContextTraits {
    using Value = HDC;
    static Value empty() { return nullptr; }
    static void close(Value dc) { DeleteDC(dc); }
};
using UniqueDeviceContext = UniqueResource<DeviceContextTraits>;

// A DLL loaded at run time with LoadLibrary.
struct ModuleTraits {
    using Value = HMODULE;
    static Value empty() { return nullptr; }
    static void close(Value module) { FreeLibrary(module); }
};
using UniqueModule = UniqueResource<ModuleTraits>;

// COM interface pointers, released through the interface's own Release.
template <typename Interface>
struct ComTraits {
    using Value = Interface*;
    static Value empty() { return nullptr; }
    static void close(Value p) { p->Release(); }
};
template <typename Interface>
using UniqueComPtr = UniqueResource<ComTraits<Interface>>;

// COM on the calling thread as a single-threaded apartment; uninitialised only
// when this object's initialisation succeeded.
class ComApartment {
public:
    ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~ComApartment() {
        if (initialised_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool initialised_;
};
