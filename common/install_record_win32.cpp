#include "common/install_record.h"

#include "common/path_text.h"
#include "common/win_handles.h"

#include <windows.h>

namespace {

constexpr DWORD kLongestRecord = 64 * 1024 * 1024;

}  // namespace

std::optional<std::string> ReadInstallRecordFile(const std::string& folder) {
    UniqueFileHandle file(CreateFileA(JoinPath(folder, kInstallRecordName).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!file || !GetFileSizeEx(file.get(), &size) || size.QuadPart > kLongestRecord) return std::nullopt;
    std::string text(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!ReadFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr)) return std::nullopt;
    text.resize(read);
    return text;
}
