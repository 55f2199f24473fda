#include "common/known_folder.h"

#include "common/win32_text.h"
#include "common/win_handles.h"

std::string KnownFolderPath(REFKNOWNFOLDERID id) {
    PWSTR raw = nullptr;
    // The system hands the text over even when the call fails.
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &raw);
    const UniqueCoTaskMemory<PWSTR> path(raw);
    if (FAILED(result) || !path) return {};
    return WideToAnsi(path.get());
}
