#pragma once
// Replacing a whole file so that it holds either its old or its new text at
// every moment, also when the program ends midway or the power goes.

#include <string>

// The step of a replacement that failed, each of which a player mends
// differently.
enum class ReplaceStep {
    none,            // the file was replaced
    temporary_file,  // path + ".tmp" could not be written: the folder or the disk refused it
    read_only,       // the file carries the read-only mark, which Windows does not replace
    replacing_move,  // the move over the file was refused, by another program holding it or for `error`
};

struct FileReplacement {
    ReplaceStep failed = ReplaceStep::none;
    unsigned long error = 0;  // the system's code of the failed step; access denied for read_only

    bool replaced() const { return failed == ReplaceStep::none; }
    bool operator==(const FileReplacement&) const = default;
};

// Writes `text` to path + ".tmp", flushes it to disk and moves it over path;
// on failure the former file is intact. A short write is ERROR_WRITE_FAULT.
// A stale ".tmp" loses its hidden and read-only marks first. A read-only
// file is not replaced (Windows refuses the move; the check comes first, so
// the outcome is the same wherever the move would be let through). A sharing
// or access error of the creation or the move (a virus scanner or the
// indexer opening the new file) is tried again for a while first.
FileReplacement replace_file_text(const std::string& path, const std::string& text);

// Takes the read-only mark off the file: 0, or the code of the failed call.
unsigned long clear_read_only_mark(const std::string& path);
