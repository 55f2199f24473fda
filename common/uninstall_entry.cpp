#include "common/uninstall_entry.h"

#include "common/path_text.h"

#include <cstdio>
#include <iterator>
#include <limits>

std::string UninstallKeyName(const std::string& folder) {
    // FNV-1a: short, stable across builds and runs, no library needed.
    uint64_t hash = 14695981039346656037ull;
    for (char c : ComparablePathText(folder)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char hex[17] = {};
    std::snprintf(hex, sizeof hex, "%016llX", static_cast<unsigned long long>(hash));
    return kUninstallKeyPrefix + std::string(hex);
}

std::vector<EntryValue> UninstallEntryValues(const std::string& folder, uint64_t folderBytes,
                                             const std::string& installDate) {
    const std::string launcher = "\"" + folder + "\\Settings.exe\" --uninstall";
    return {
        {"DisplayName", std::string("2010 Korvel Velmora Ostrevia PC")},
        {"DisplayVersion", std::string(kPackageVersion)},
        {"Publisher", std::string("Zelvor")},
        {"InstallLocation", folder},
        {"DisplayIcon", folder + "\\Korvel Velmora 2010.exe,0"},
        {"UninstallString", launcher},
        {"QuietUninstallString", launcher + " --quiet"},
        {"EstimatedSize", EstimatedSizeKiB(folderBytes)},
        {"InstallDate", installDate},
        {"NoModify", uint32_t{1}},
        {"NoRepair", uint32_t{1}},
    };
}

std::string InstallDateText(int year, int month, int day) {
    char text[16] = {};
    std::snprintf(text, sizeof text, "%04d%02d%02d", year, month, day);
    return text;
}

uint32_t EstimatedSizeKiB(uint64_t bytes) {
    const uint64_t kib = bytes / 1024 + (bytes % 1024 != 0);
    return kib > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                      : static_cast<uint32_t>(kib);
}

std::string DriveRoot(const std::string& path) {
    const bool letter = path.size() >= 3 && ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (!letter || path[1] != ':' || (path[2] != '\\' && path[2] != '/')) return {};
    return path.substr(0, 2) + "\\";
}

std::string SizeText(uint64_t bytes) {
    if (bytes < 1024) return std::to_string(bytes) + " bytes";
    const char* units[] = {"KB", "MB", "GB", "TB"};
    double size = static_cast<double>(bytes) / 1024;
    size_t unit = 0;
    // Rounds as printed: 1023.96 KB shows as "1.0 MB", not "1024.0 KB".
    while (size >= 1023.95 && unit + 1 < std::size(units)) {
        size /= 1024;
        ++unit;
    }
    char text[32] = {};
    std::snprintf(text, sizeof text, "%.1f %s", size, units[unit]);
    return text;
}
