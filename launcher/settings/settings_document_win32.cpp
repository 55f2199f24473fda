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

// The attributes of the file at `path`; none when there is no file there.
DWORD file_marks(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : attributes;
}

// Writes and flushes the whole text to `temporary`; deletes it again on failure.
DWORD write_temporary_file(const std::string& temporary, const std::string& text) {
    // A copy left by an earlier save and marked hidden or read-only since (by
    // a backup restored, or a sync tool) cannot be overwritten: access denied.
    constexpr DWORD kRefusingMarks = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    if (file_marks(temporary) & kRefusingMarks) {
        // A mark that stays makes the creation below fail, which is reported.
        (void)SetFileAttributesA(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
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
        if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr))
            return {LoadOutcome::unreadable, GetLastError()};
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    load_text(bytes);
    return {};
}

FileReplacement SettingsDocument::save(const std::string& path) const { return replace_file_text(path, to_text()); }

FileReplacement replace_file_text(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".tmp";
    if (const DWORD error = write_temporary_file(temporary, text)) return {ReplaceStep::temporary_file, error};
    // Windows refuses to move anything over a read-only file (Wine lets the
    // move through): asking first tells the player the same everywhere. The
    // new text stays in the temporary file.
    if (file_marks(path) & FILE_ATTRIBUTE_READONLY) {
        return {ReplaceStep::read_only, ERROR_ACCESS_DENIED};
    }
    const DWORD error = with_retries([&]() -> DWORD {
        return MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
                   ? ERROR_SUCCESS
                   : GetLastError();
    });
    if (error != ERROR_SUCCESS) return {ReplaceStep::replacing_move, error};
    return {};
}

unsigned long clear_read_only_mark(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError();
    if (!(attributes & FILE_ATTRIBUTE_READONLY)) return 0;
    return SetFileAttributesA(path.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)) ? 0
                                                                                                       : GetLastError();
}
