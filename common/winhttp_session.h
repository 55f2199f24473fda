#pragma once
// A WinHTTP session that reaches the network the way the player's system is
// set up to: the per-user proxy settings and proxy scripts are read only
// with the automatic type (Windows 8.1 and later); older systems refuse it
// and get the machine-wide setting.

#include "common/winhttp_handles.h"

inline UniqueInternetHandle OpenWinHttpSession(const wchar_t* user_agent) {
    UniqueInternetHandle session(WinHttpOpen(user_agent, WINHTTP_ACCESS_TYPE_AUTOMATIC_PROXY, WINHTTP_NO_PROXY_NAME,
                                             WINHTTP_NO_PROXY_BYPASS, 0));
    if (session) return session;
    return UniqueInternetHandle(
        WinHttpOpen(user_agent, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
}
