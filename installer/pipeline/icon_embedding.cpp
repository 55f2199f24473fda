#include "installer/pipeline/icon_embedding.h"

#include "common/win_handles.h"
#include "installer/pipeline/icon_directory.h"

#include <windows.h>

#include <vector>

namespace {

constexpr WORD kNeutralLanguage = 0;
constexpr WORD kGroupIconId = 101;

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    UniqueFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    const DWORD size = GetFileSize(file.get(), nullptr);
    if (size == INVALID_FILE_SIZE) return false;
    bytes.assign(size, 0);
    DWORD read = 0;
    return size == 0 || (ReadFile(file.get(), bytes.data(), size, &read, nullptr) && read == size);
}

}  // namespace

bool EmbedIcon(const std::string& exePath, const std::string& icoPath) {
    std::vector<uint8_t> file;
    if (!ReadWholeFile(icoPath, file)) return false;
    std::optional<IconResources> icon = ParseIconFile(file);
    if (!icon) {
        SetLastError(ERROR_INVALID_DATA);
        return false;
    }

    HANDLE update = BeginUpdateResourceA(exePath.c_str(), FALSE);
    if (!update) return false;
    const auto discard = [update] {
        const DWORD error = GetLastError();
        (void)EndUpdateResourceA(update, TRUE);  // discarding writes nothing; the first error is the one to tell
        SetLastError(error);
        return false;
    };
    for (const IconImage& image : icon->images) {
        if (!UpdateResourceA(update, RT_ICON, MAKEINTRESOURCEA(image.resourceId), kNeutralLanguage,
                             file.data() + image.offset, image.size)) {
            return discard();
        }
    }
    if (!UpdateResourceA(update, RT_GROUP_ICON, MAKEINTRESOURCEA(kGroupIconId), kNeutralLanguage, icon->group.data(),
                         static_cast<DWORD>(icon->group.size()))) {
        return discard();
    }
    return EndUpdateResourceA(update, FALSE) != FALSE;
}
