#include "common/win32_text.h"

#include "common/win_handles.h"

namespace {

// Both calls measure first and then convert over the text's length, so
// embedded NULs survive and no terminator is needed. Without error flags no
// text is refused: what the code page cannot hold comes out replaced (U+FFFD
// for UTF-8, the default character for an ANSI code page), and only a call
// that fails gives an empty text.
std::string Narrow(UINT codePage, std::wstring_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int needed = WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return {};
    std::string result(static_cast<size_t>(needed), '\0');
    const int written = WideCharToMultiByte(codePage, 0, text.data(), length, result.data(), needed, nullptr, nullptr);
    result.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return result;
}

std::wstring Widen(UINT codePage, std::string_view text) {
    if (text.empty()) return {};
    const int length = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(codePage, 0, text.data(), length, nullptr, 0);
    if (needed <= 0) return {};
    std::wstring result(static_cast<size_t>(needed), L'\0');
    const int written = MultiByteToWideChar(codePage, 0, text.data(), length, result.data(), needed);
    result.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return result;
}

}  // namespace

std::string WideToUtf8(std::wstring_view text) { return Narrow(CP_UTF8, text); }

std::wstring Utf8ToWide(std::string_view text) { return Widen(CP_UTF8, text); }

std::string WideToAnsi(std::wstring_view text) { return Narrow(CP_ACP, text); }

std::wstring AnsiToWide(std::string_view text) { return Widen(CP_ACP, text); }

std::string Win32ErrorText(uint32_t code) {
    std::string result = "Win32 error " + std::to_string(code);
    LPWSTR raw = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                       nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&raw), 0,
                       nullptr);
    UniqueLocalMemory<LPWSTR> buffer(raw);
    if (length > 0 && buffer) {
        result = WideToUtf8(std::wstring_view(buffer.get(), length));
        while (!result.empty() && (result.back() == '\r' || result.back() == '\n' || result.back() == ' ')) {
            result.pop_back();
        }
    }
    return result;
}
