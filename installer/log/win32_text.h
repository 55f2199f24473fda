#pragma once

#include <cstdint>
#include <string>

// The system's sentence for a Win32 error code, in UTF-8, or
// "Win32 error <code>" when the system has none.
std::string Win32ErrorText(uint32_t code);

std::string WideToUtf8(const std::wstring& text);
