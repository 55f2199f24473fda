#pragma once

#include <string>

// Lower-case hexadecimal SHA-256 of the file's content; empty when the file
// cannot be opened or read to its end, or the hash cannot be set up or
// finished, and GetLastError() then holds the error of the call that failed.
[[nodiscard]] std::string Sha256File(const std::string& path);

// True when `expected` is empty (nothing is read or logged) or equals the
// file's digest ignoring letter case. Logs the verified line or the three
// mismatch lines.
[[nodiscard]] bool VerifySha256(const std::string& path, const std::string& expected, const std::string& label);
