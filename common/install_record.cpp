#include "common/install_record.h"

#include "common/path_text.h"
#include "common/saves_folder.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

constexpr const char* kHeader =
    "# The files and folders that the installation of 2010 Korvel Velmora Ostrevia put in this folder.\r\n"
    "# Removing the game (Settings.exe --uninstall) takes these away and keeps everything else here.\r\n";

// A name below the folder and nothing else: no drive, share, stream or device
// syntax, no way up, no part Windows would read as another name.
bool IsPlainRelativePath(const std::string& path) {
    if (path.empty() || path.front() == '\\') return false;
    size_t start = 0;
    for (;;) {
        const size_t end = std::min(path.find('\\', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part.back() == '.' || part.back() == ' ') return false;
        for (char c : part) {
            if (static_cast<unsigned char>(c) < 0x20 || std::strchr(":*?\"<>|/", c)) return false;
        }
        if (end == path.size()) return true;
        start = end + 1;
    }
}

}  // namespace

std::string InstallRecordText(std::vector<RecordEntry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const RecordEntry& a, const RecordEntry& b) { return a.path < b.path; });
    std::string text = kHeader;
    std::set<std::string> written;
    for (const RecordEntry& entry : entries) {
        if (!written.insert(ComparablePathText(entry.path)).second) continue;
        text += entry.path + (entry.folder ? "\\" : "") + "\r\n";
    }
    return text;
}

RecordReading ReadInstallRecord(const std::string& text, const std::string& folder, const std::string& savesFolder) {
    RecordReading reading;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        RecordEntry entry{line, false};
        if (entry.path.back() == '\\') {
            entry.path.pop_back();
            entry.folder = true;
        }
        std::string refusal = "names \"" + line + "\", which ";
        if (!IsPlainRelativePath(entry.path)) return {{}, refusal.append("is not a place inside the game folder")};
        if (IsSameOrBelow(folder + "\\" + entry.path, savesFolder)) {
            return {{}, refusal.append("lies in the folder of your saves and achievements, ").append(savesFolder)};
        }
        reading.entries.push_back(entry);
    }
    return reading;
}
