#pragma once
// The launcher's one in-memory copy of velmora2010.toml.
//
// Every line is kept exactly as read; only the lines of keys the launcher
// writes are replaced, and missing keys are added in the order they are first
// written, above the first table header (or at the end of a file without
// one), so comments, blank lines, table headers and keys of the game survive
// any number of load/save cycles, and no added key reads as one of a table. Keys compare case-insensitively and the
// last of several equal keys wins. Typed reads never fail: a missing or malformed value gives the caller's default.
//
// Use: load() at start and after a reset, read with get_*, write with set_*,
// then save() once per user action. load_text()/to_text() are the same parsing
// and serialising without files (load/save are only built for Windows).

#include "launcher/settings/file_replacement.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What a load met. `error` is the code of the call that failed, so the
// caller never asks GetLastError after the document's own cleanup.
enum class LoadOutcome { read, missing, unreadable };
struct LoadResult {
    LoadOutcome outcome = LoadOutcome::read;
    unsigned long error = 0;

    bool operator==(const LoadResult&) const = default;
};

struct SettingsDocument {
    std::vector<std::string> lines;           // without their line ends
    std::map<std::string, size_t> key_index;  // lower-cased key -> its last line

    // Replaces the document with the file's lines; an empty document when
    // the file is missing (or its folder) or cannot be read.
    [[nodiscard]] LoadResult load(const std::string& path);
    // Replaces path with every line ended by CR LF (replace_file_text): the
    // step that failed and its code, with the former file intact.
    [[nodiscard]] FileReplacement save(const std::string& path) const;

    void load_text(std::string_view text);
    std::string to_text() const;

    std::string get_string(std::string_view key, std::string_view fallback) const;
    int32_t get_int(std::string_view key, int32_t fallback) const;
    bool get_bool(std::string_view key, bool fallback) const;

    void set_raw(std::string_view key, std::string_view text);
    void set_string(std::string_view key, std::string_view value);
    void set_int(std::string_view key, int32_t value);
    void set_bool(std::string_view key, bool value);
};

// The escaping set_string applies inside the double quotes.
std::string escape_value(std::string_view text);
