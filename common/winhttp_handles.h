#pragma once
// Owner for WinHTTP session, connection and request handles.

#include "common/win_handles.h"

#include <winhttp.h>

struct InternetHandleTraits {
    using Value = HINTERNET;
    static Value empty() { return nullptr; }
    static void close(Value handle) { WinHttpCloseHandle(handle); }
};
using UniqueInternetHandle = UniqueResource<InternetHandleTraits>;
