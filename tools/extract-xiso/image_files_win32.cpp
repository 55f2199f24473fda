// The file layer of the Windows program: Win32 file and folder calls only.
#include "tools/extract-xiso/image_files.h"

#include "common/win32_text.h"
#include "common/win_handles.h"
#include "tools/extract-xiso/xiso_error.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

// The code stays in the text even beside the system's sentence: the installer
// logs this line as the only trace of why extraction failed.
[[noreturn]] void ThrowSystemError(const std::string& what, const std::string& path, DWORD code) {
    throw XisoError(what + " " + path + ": " + Win32ErrorText(code) + " (error " + std::to_string(code) + ")");
}

// ReadFile and WriteFile take 32-bit counts.
constexpr std::size_t kMaxTransfer = 1u << 30;

class Win32ReadableFile : public ReadableFile {
public:
    Win32ReadableFile(std::string path, UniqueFileHandle file, std::uint64_t size)
        : path_(std::move(path)), file_(std::move(file)), size_(size) {}

    std::uint64_t Size() const override { return size_; }

    void ReadAt(std::uint64_t offset, void* buffer, std::size_t count) override {
        auto* bytes = static_cast<char*>(buffer);
        while (count > 0) {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(offset);
            at.OffsetHigh = static_cast<DWORD>(offset >> 32);
            DWORD got = 0;
            const DWORD wanted = static_cast<DWORD>(std::min(count, kMaxTransfer));
            if (!ReadFile(file_.get(), bytes, wanted, &got, &at)) {
                const DWORD error = GetLastError();
                if (error == ERROR_HANDLE_EOF) throw XisoError("cannot read " + path_ + ": it ends early");
                ThrowSystemError("cannot read", path_, error);
            }
            if (got == 0) throw XisoError("cannot read " + path_ + ": it ends early");
            bytes += got;
            offset += got;
            count -= got;
        }
    }

private:
    std::string path_;
    UniqueFileHandle file_;
    std::uint64_t size_;
};

class Win32WritableFile : public WritableFile {
public:
    Win32WritableFile(std::string path, UniqueFileHandle file) : path_(std::move(path)), file_(std::move(file)) {}

    void Write(const void* data, std::size_t count) override {
        const auto* bytes = static_cast<const char*>(data);
        while (count > 0) {
            DWORD put = 0;
            const DWORD wanted = static_cast<DWORD>(std::min(count, kMaxTransfer));
            if (!WriteFile(file_.get(), bytes, wanted, &put, nullptr)) {
                ThrowSystemError("cannot write", path_, GetLastError());
            }
            bytes += put;
            count -= put;
        }
    }

    void Finish() override {
        if (!CloseHandle(file_.release())) ThrowSystemError("cannot write", path_, GetLastError());
    }

private:
    std::string path_;
    UniqueFileHandle file_;
};

// The path in the form that is not held to MAX_PATH: a game's folders below a
// long installation folder easily pass 260 characters.
std::wstring SystemPath(const std::string& path) {
    std::wstring wide = AnsiToWide(path);
    if (wide.rfind(L"\\\\?\\", 0) == 0) return wide;
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return wide;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return wide;
    full.resize(written);
    if (full.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

}  // namespace

bool FolderExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(SystemPath(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The file systems compare names with this ordinal, case-insensitive rule.
int CompareNamesOnDisk(const std::string& a, const std::string& b) {
    const std::wstring wideA = AnsiToWide(a);
    const std::wstring wideB = AnsiToWide(b);
    const int order = CompareStringOrdinal(wideA.data(), static_cast<int>(wideA.size()), wideB.data(),
                                           static_cast<int>(wideB.size()), TRUE);
    return order == CSTR_LESS_THAN ? -1 : order == CSTR_EQUAL ? 0 : 1;
}

std::unique_ptr<ReadableFile> OpenFileForReading(const std::string& path) {
    UniqueFileHandle file(CreateFileW(SystemPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) ThrowSystemError("cannot open", path, GetLastError());
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) ThrowSystemError("cannot open", path, GetLastError());
    return std::make_unique<Win32ReadableFile>(path, std::move(file), static_cast<std::uint64_t>(size.QuadPart));
}

std::unique_ptr<WritableFile> CreateFileForWriting(const std::string& path) {
    const std::wstring systemPath = SystemPath(path);
    const auto create = [&systemPath](DWORD disposition) {
        return UniqueFileHandle(CreateFileW(systemPath.c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    };
    // A new file is made with CREATE_NEW: Wine truncates a file opened with
    // CREATE_ALWAYS even when it has just made it, and ext4 then writes a
    // truncated file out in full at its close, which doubled the time of a
    // 2 GiB extraction. A file that exists is still replaced.
    UniqueFileHandle file = create(CREATE_NEW);
    if (!file && GetLastError() == ERROR_FILE_EXISTS) file = create(CREATE_ALWAYS);
    if (!file) ThrowSystemError("cannot create", path, GetLastError());
    return std::make_unique<Win32WritableFile>(path, std::move(file));
}

void MakeFolder(const std::string& path) {
    if (CreateDirectoryW(SystemPath(path).c_str(), nullptr)) return;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS && FolderExists(path)) return;
    ThrowSystemError("cannot create the folder", path, error);
}

std::vector<FolderEntry> ListFolder(const std::string& path) {
    WIN32_FIND_DATAW found{};
    UniqueFindHandle search(FindFirstFileW(SystemPath(JoinFilePath(path, "*")).c_str(), &found));
    if (!search) ThrowSystemError("cannot read the folder", path, GetLastError());
    std::vector<FolderEntry> entries;
    do {
        const std::string name = WideToAnsi(found.cFileName);
        if (name == "." || name == "..") continue;
        const bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        const std::uint64_t size = std::uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow;
        entries.push_back({name, isFolder, isFolder ? 0 : size});
    } while (FindNextFileW(search.get(), &found));
    const DWORD error = GetLastError();
    if (error != ERROR_NO_MORE_FILES) ThrowSystemError("cannot read the folder", path, error);
    return entries;
}
