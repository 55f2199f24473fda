#include "installer/toolchain/program_files.h"

#include "common/win32_text.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <memory>

namespace {

std::string KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR raw = nullptr;
    // The system hands the text over even when the call fails.
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &raw);
    const std::unique_ptr<wchar_t, void (*)(void*)> path(raw, CoTaskMemFree);
    if (FAILED(result) || !path) return {};
    return WideToAnsi(path.get());
}

}  // namespace

ProgramFilesFolders KnownProgramFilesFolders() {
    return {KnownFolder(FOLDERID_ProgramFiles), KnownFolder(FOLDERID_ProgramFilesX86)};
}
