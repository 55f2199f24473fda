#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Two lower-case hexadecimal digits per byte, in order.
std::string LowerHex(const uint8_t* bytes, size_t count);

// Equal when the texts differ at most in the case of the ASCII letters A to Z.
bool DigestsMatch(const std::string& actual, const std::string& expected);

// The log lines of one verification: one line when it matched, three otherwise.
std::vector<std::string> VerificationLines(const std::string& label, const std::string& expected,
                                           const std::string& actual, bool matched);
