#include "installer/frontend/elevation.h"

#include "common/win_handles.h"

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
    HANDLE rawToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &rawToken)) return false;
    const UniqueHandle token(rawToken);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    if (!GetTokenInformation(token.get(), TokenElevation, &elevation, sizeof elevation, &size)) return false;
    return elevation.TokenIsElevated != 0;
}
