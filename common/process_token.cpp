#include "common/process_token.h"

#include "common/win_handles.h"

#include <sddl.h>

std::vector<uint8_t> OwnTokenInformation(TOKEN_INFORMATION_CLASS kind) {
    HANDLE rawToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &rawToken)) return {};
    const UniqueHandle token(rawToken);
    DWORD size = 0;
    // The size query fails by design (ERROR_INSUFFICIENT_BUFFER); `size` is what it gives.
    (void)GetTokenInformation(token.get(), kind, nullptr, 0, &size);
    if (size == 0) return {};
    std::vector<uint8_t> buffer(size);
    if (!GetTokenInformation(token.get(), kind, buffer.data(), size, &size)) return {};
    return buffer;
}

std::string OwnUserSid() {
    std::vector<uint8_t> user = OwnTokenInformation(TokenUser);
    if (user.empty()) return {};
    char* rawText = nullptr;
    if (!ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, &rawText)) return {};
    const UniqueLocalMemory<char*> text(rawText);
    return text.get();
}

bool OwnTokenIsElevated() {
    const std::vector<uint8_t> elevation = OwnTokenInformation(TokenElevation);
    if (elevation.size() < sizeof(TOKEN_ELEVATION)) return false;
    return reinterpret_cast<const TOKEN_ELEVATION*>(elevation.data())->TokenIsElevated != 0;
}
