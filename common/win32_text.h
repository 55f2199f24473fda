#pragma once
// Text at the boundaries with UTF-16 system calls, and the system's sentences
// for error codes. The programs' own text is 8-bit: UTF-8 for URLs and error
// texts, the ANSI code page for everything else.

#include <cstdint>
#include <string>
#include <string_view>

std::string WideToUtf8(std::wstring_view text);
std::wstring Utf8ToWide(std::string_view text);
std::string WideToAnsi(std::wstring_view text);
std::wstring AnsiToWide(std::string_view text);

// The system's sentence for a Win32 error code, in UTF-8, or
// "Win32 error <code>" when the system has none.
std::string Win32ErrorText(uint32_t code);
