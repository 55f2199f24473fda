// The file side of SettingsDocument: whole-file read, and a save that never
// leaves a half-written settings file behind (replace_file_text).

#include "launcher/settings/settings_document.h"
#include "launcher/settings/file_replacement.h"

#include "common/win_handles.h"

#include <windows.h>

namespace {

// Virus scanners, the search indexer and sync clients open a file for a
// moment right after it was written: such a refusal passes within a few
// hundred milliseconds, so it is tried again before it is reported.
constexpr int kAttempts = 10;
constexpr DWORD kRetryPauseMs = 50;

bool is_held_by_another_program(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED || error == ERROR_LOCK_VIOLATION;
}

// Runs `attempt` (0 or the code of its failure) until it succeeds, fails
// for another reason or has had its attempts.
template <typename Attempt>
DWORD with_retries(Attempt attempt) {
    for (int tries = 1;; ++tries) {
        const DWORD error = attempt();
        if (error == ERROR_SUCCESS || !is_held_by_another_program(error) || tries == kAttempts) return error;
        Sleep(kRetryPauseMs);
    }
}

// Writes and flushes the whole text to `temporary`; deletes it again on failure.
DWORD write_temporary_file(const std::string& temporary, const std::string& text) {
    UniqueFileHandle file;
    const DWORD opened = with_retries([&]() -> DWORD {
        file.reset(CreateFileA(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
        return file ? ERROR_SUCCESS : GetLastError();
    });
    if (opened != ERROR_SUCCESS) return opened;
    // The text must be on disk before it replaces the settings file: a
    // replacement by an unflushed file can leave an empty settings file
    // after a power loss. A short write must never replace it either.
    DWORD error = ERROR_SUCCESS;
    DWORD written = 0;
    const bool wrote = WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) != 0;
    if (wrote && written != text.size()) {
        error = ERROR_WRITE_FAULT;  // a short write sets no code of its own
    } else if (!wrote || !FlushFileBuffers(file.get())) {
        error = GetLastError();
    }
    if (error != ERROR_SUCCESS) {
        file.reset();
        // The write's failure is what is reported; a copy that stays is replaced by the next save.
        (void)DeleteFileA(temporary.c_str());
    }
    return error;
}

}  // namespace

LoadResult SettingsDocument::load(const std::string& path) {
    lines.clear();
    key_index.clear();
    UniqueFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        const DWORD error = GetLastError();
        const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
        return {missing ? LoadOutcome::missing : LoadOutcome::unreadable, error};
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr)) return {LoadOutcome::unreadable, GetLastError()};
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    load_text(bytes);
    return {};
}

unsigned long SettingsDocument::save(const std::string& path) const { return replace_file_text(path, to_text()); }

unsigned long replace_file_text(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    if (const DWORD error = write_temporary_file(temporary, text)) return error;
    return with_retries([&]() -> DWORD {
        return MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? ERROR_SUCCESS
                   : GetLastError();
    });
}
