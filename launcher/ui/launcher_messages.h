#pragma once
// The messages posted to the launcher window: by the threads that check for
// updates and read the graphics adapters, and by the window itself.

#include <windows.h>

// A check for updates has ended; wParam holds its result code.
inline constexpr UINT WM_UPDATE_RESULT = WM_USER + 200;
// The graphics adapters have been read.
inline constexpr UINT WM_ADAPTERS_LISTED = WM_USER + 201;
// Posted on CBN_CLOSEUP of "Performance Profile:".
inline constexpr UINT WM_PROFILE_LIST_CLOSED = WM_USER + 202;
