#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

// What GetTokenInformation gives for this process's own token about `kind`;
// empty when the token cannot be opened or asked.
std::vector<uint8_t> OwnTokenInformation(TOKEN_INFORMATION_CLASS kind);

// "S-1-5-21-..." of the account this process runs as; empty when the token
// cannot be read or converted (GetLastError tells why).
std::string OwnUserSid();

// True when this process's token reports elevation.
bool OwnTokenIsElevated();
