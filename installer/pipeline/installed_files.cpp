#include "installer/pipeline/installed_files.h"

#include "common/file_system.h"
#include "common/install_record.h"
#include "common/path_text.h"
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/log/install_log.h"
#include "installer/pipeline/install_notes.h"

#include <windows.h>

#include <vector>

namespace {

// Below `relative` in destDir, links left out: what they point at is not the installation's.
void AddTree(const std::string& destDir, const std::string& relative, std::vector<RecordEntry>& entries) {
    const std::string path = JoinPath(destDir, relative);
    if (!IsDirectory(path) || IsLink(path)) return;
    entries.push_back({relative, true});
    for (const std::string& name : FolderEntries(path)) {
        const std::string inner = JoinPath(relative, name);
        if (IsLink(JoinPath(destDir, inner))) continue;
        if (IsDirectory(JoinPath(destDir, inner))) {
            AddTree(destDir, inner, entries);
        } else {
            entries.push_back({inner, false});
        }
    }
}

// 0 when the whole text is in a new file at `path`, else why not.
DWORD WriteNewFile(const std::string& path, const std::string& text) {
    // A link in the record's place would have it written where the link points.
    if (!DeleteFileA(path.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) return GetLastError();
    UniqueFileHandle file(
        CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return GetLastError();
    DWORD written = 0;
    DWORD error = ERROR_SUCCESS;
    if (!WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr)) {
        error = GetLastError();
    } else if (written != text.size()) {
        error = ERROR_WRITE_FAULT;
    }
    file.reset();
    // Part of a record would have the removal leave the rest of the game behind.
    if (error != ERROR_SUCCESS) (void)DeleteFileA(path.c_str());
    return error;
}

}  // namespace

void RecordInstalledFiles(const std::string& destDir) {
    const std::string recordPath = JoinPath(destDir, kInstallRecordName);
    std::vector<RecordEntry> entries;
    // An earlier installation's files (the notes of the other flavour, say)
    // stay the installation's. The destination was checked against the saves
    // folder before the run began.
    for (const RecordEntry& earlier :
         ReadInstallRecord(ReadInstallRecordFile(destDir).value_or(""), destDir, {}).entries) {
        const std::string path = JoinPath(destDir, earlier.path);
        if (PathExists(path) && !IsLink(path) && IsDirectory(path) == earlier.folder) entries.push_back(earlier);
    }
    for (const std::string& name :
         {std::string("Korvel Velmora 2010.exe"), std::string("Settings.exe"), std::string("game_logo.ico"),
          std::string("velmora2010.toml"), std::string("velmora2010.default.toml"),
          std::string("GameData_complete.txt"), InstallNotesFileName(true), InstallNotesFileName(false)}) {
        const std::string path = JoinPath(destDir, name);
        if (PathExists(path) && !IsLink(path) && !IsDirectory(path)) entries.push_back({name, false});
    }
    AddTree(destDir, "GameData", entries);
    AddTree(destDir, "licenses", entries);
    const std::string logs = JoinPath(destDir, "logs");
    // The game's logs in it are removed by their names, not by this record.
    if (IsDirectory(logs) && !IsLink(logs)) entries.push_back({"logs", true});
    entries.push_back({kInstallRecordName, false});

    if (const DWORD error = WriteNewFile(recordPath, InstallRecordText(entries))) {
        LogLine(std::string("WARNING: Could not write ") + kInstallRecordName +
                " (removing the game needs it): " + Win32ErrorText(error));
    }
}
