#include "installer/frontend/elevation.h"

#include "common/process_token.h"
#include "common/win32_text.h"
#include "common/win_handles.h"

#include <winnetwk.h>

#include <cctype>
#include <vector>

#ifdef ZELVOR_ELEVATION_SEAM
#include <cstdlib>
#include <cstring>
#endif

bool IsProcessElevated() {
#ifdef ZELVOR_ELEVATION_SEAM
    // Wine reports every process as elevated; the test build can be told it is not.
    const char* notElevated = std::getenv("ZELVOR_TEST_NOT_ELEVATED");
    if (notElevated && std::strcmp(notElevated, "1") == 0) return false;
#endif
    return OwnTokenIsElevated();
}

SessionPath PathForElevatedSession(const std::string& path) {
    if (path.size() < 2 || path[1] != ':' || !std::isalpha(static_cast<unsigned char>(path[0]))) return {path, 0};
#ifdef ZELVOR_ELEVATION_SEAM
    // Wine maps no network drives: "<folder>|<UNC folder>" makes the paths in
    // that folder stand for ones on a mapped drive, and "<folder>|" for ones
    // whose network path cannot be read.
    if (const char* mapped = std::getenv("ZELVOR_TEST_NETWORK_PATH")) {
        const std::string seam = mapped;
        const size_t bar = seam.find('|');
        const std::string local = seam.substr(0, bar);
        if (bar != std::string::npos && !local.empty() && path.compare(0, local.size(), local) == 0) {
            const std::string share = seam.substr(bar + 1);
            if (share.empty()) return {path, ERROR_NOT_CONNECTED};
            return {share + path.substr(local.size()), 0};
        }
    }
#endif
    const std::wstring root = AnsiToWide(path.substr(0, 2) + "\\");
    if (GetDriveTypeW(root.c_str()) != DRIVE_REMOTE) return {path, 0};

    // Loaded from the system folder only, as every library of this program.
    const UniqueModule mpr(LoadLibraryExW(L"mpr.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    if (!mpr) return {path, GetLastError()};
    using GetUniversalName = DWORD(WINAPI*)(LPCWSTR, DWORD, LPVOID, LPDWORD);
    const auto getUniversalName =
        reinterpret_cast<GetUniversalName>(reinterpret_cast<void*>(GetProcAddress(mpr.get(), "WNetGetUniversalNameW")));
    if (!getUniversalName) return {path, GetLastError()};
    const std::wstring wide = AnsiToWide(path);
    std::vector<unsigned char> buffer(1024);
    DWORD size = static_cast<DWORD>(buffer.size());
    DWORD result = getUniversalName(wide.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer.data(), &size);
    if (result == ERROR_MORE_DATA) {
        buffer.resize(size);
        result = getUniversalName(wide.c_str(), UNIVERSAL_NAME_INFO_LEVEL, buffer.data(), &size);
    }
    if (result != NO_ERROR) return {path, result};
    const auto* info = reinterpret_cast<const UNIVERSAL_NAME_INFOW*>(buffer.data());
    return {WideToAnsi(info->lpUniversalName), 0};
}
