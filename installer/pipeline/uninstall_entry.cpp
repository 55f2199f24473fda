#include "installer/pipeline/uninstall_entry.h"

#include "common/file_system.h"
#include "common/uninstall_entry_win32.h"
#include "installer/log/install_log.h"

#include <windows.h>

void RegisterUninstallEntry(const std::string& destDir) {
    // Entries of installations whose folders were deleted by hand would stay listed for ever.
    RemoveEntriesOfMissingFolders();
    SYSTEMTIME today{};
    GetLocalTime(&today);
    const auto values =
        UninstallEntryValues(destDir, FolderSizeBytes(destDir), InstallDateText(today.wYear, today.wMonth, today.wDay));
    bool denied = false;
    std::string reason = WriteUninstallEntry(HKEY_LOCAL_MACHINE, destDir, values, denied);
    if (reason.empty()) {
        LogLine("Registered in Apps & features for all users.");
        // An earlier install into this folder without administrator rights
        // listed it for this user: one folder, one entry.
        const std::string stale = RemoveUninstallEntryFrom(HKEY_CURRENT_USER, destDir);
        if (!stale.empty()) LogLine("WARNING: The earlier entry for this user could not be removed: " + stale);
        return;
    }
    // Without administrator rights the machine-wide list is closed; this user's is not.
    if (denied) {
        reason = WriteUninstallEntry(HKEY_CURRENT_USER, destDir, values, denied);
        if (reason.empty()) {
            LogLine("Registered in Apps & features for this user.");
            return;
        }
    }
    LogLine("WARNING: Could not register in Apps & features: " + reason);
}
