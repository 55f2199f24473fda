#include "common/program_folder.h"

#include "common/path_text.h"
#include "common/win32_text.h"

#include <windows.h>

namespace {

// The longest path the system hands out, in UTF-16 units.
constexpr DWORD kLongestPath = 32768;

}  // namespace

std::string ProgramPath() {
    // Wide and growing: in the UTF-8 code page some 87 CJK characters fill 260
    // bytes, and the folder would read as none.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return WideToAnsi(path);
        }
        if (path.size() >= kLongestPath) return {};
        path.resize(path.size() * 2);
    }
}

std::string ProgramFolder() {
    const std::string path = ProgramPath();
    return path.empty() ? std::string() : FolderOfPath(path);
}
