#include "installer/frontend/elevation.h"

#include "common/process_token.h"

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
