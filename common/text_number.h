#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The leading decimal integer of a text, read the way strtol reads it: optional
// white space, an optional sign, then digits up to the first other character.
// No digits, or a value outside the signed 32-bit range, gives no value.
std::optional<int32_t> ParseLeadingInt32(std::string_view text);
