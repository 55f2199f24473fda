#pragma once

#include "common/win_handles.h"

#include <string>

// Lower-case hexadecimal SHA-256 of the file's content; empty when the file
// cannot be opened or read to its end, or the hash cannot be set up or
// finished, and GetLastError() then holds the error of the call that failed.
[[nodiscard]] std::string Sha256File(const std::string& path);

// True when `expected` is empty (nothing is read or logged) or equals the
// file's digest ignoring letter case. Logs the verified line or the three
// mismatch lines.
[[nodiscard]] bool VerifySha256(const std::string& path, const std::string& expected, const std::string& label);

// The file opened for reading with read sharing only: while it is held no
// program can write, rename or delete it (error 32), and it can still be
// started. Empty when it cannot be opened (GetLastError tells why).
[[nodiscard]] UniqueFileHandle HoldFile(const std::string& path);

// VerifySha256 of a held file, read through `held` from its start: what is
// checked is what stays there while it is held.
[[nodiscard]] bool VerifySha256(HANDLE held, const std::string& expected, const std::string& label);
