#pragma once
// The record of what an installation put in its game folder, as a text file
// in that folder that a player can read: the installer writes it, and the
// launcher's removal takes away what it names and nothing else.

#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kInstallRecordName = "installed-files.txt";

// A file or folder below the game folder, named relative to it ("GameData\media").
struct RecordEntry {
    std::string path;
    bool folder = false;
    bool operator==(const RecordEntry&) const = default;
};

// Two comment lines, then one entry a line, folders ending in "\", sorted,
// each name once however its letters are cased; CR LF line ends.
std::string InstallRecordText(std::vector<RecordEntry> entries);

struct RecordReading {
    std::vector<RecordEntry> entries;
    std::string refusal;  // why the record is refused whole; empty when it is not
};

// The entries of a record in `folder`. A record with a line that names no
// place below the folder (an absolute path, "..", a drive, a stream) or one in
// `savesFolder` is refused whole: a removal must not act on part of a list
// that someone changed.
RecordReading ReadInstallRecord(const std::string& text, const std::string& folder, const std::string& savesFolder);

// The text of the record in `folder` (in install_record_win32.cpp); nothing
// when there is none, it cannot be read or it is too long to be one.
std::optional<std::string> ReadInstallRecordFile(const std::string& folder);
