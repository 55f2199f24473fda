#include "common/uninstall_entry_win32.h"

#include "common/file_system.h"
#include "common/win32_text.h"
#include "common/win_handles.h"

namespace {

struct RegKeyTraits {
    using Value = HKEY;
    static Value empty() { return nullptr; }
    static void close(Value key) { RegCloseKey(key); }
};
using UniqueRegKey = UniqueResource<RegKeyTraits>;

std::string EntryPath(const std::string& key) { return std::string(kUninstallKeyParent) + "\\" + key; }

const char* HiveName(HKEY root) { return root == HKEY_LOCAL_MACHINE ? "HKLM" : "HKCU"; }

LSTATUS SetValue(HKEY key, const EntryValue& value) {
    if (const auto* text = std::get_if<std::string>(&value.data)) {
        return RegSetValueExA(key, value.name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text->c_str()),
                              static_cast<DWORD>(text->size() + 1));
    }
    const DWORD number = std::get<uint32_t>(value.data);
    return RegSetValueExA(key, value.name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
}

std::string DeleteEntry(HKEY root, const std::string& key) {
    const LSTATUS status = RegDeleteTreeA(root, EntryPath(key).c_str());
    if (status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) return {};
    return std::string(HiveName(root)) + "\\" + EntryPath(key) + ": " + Win32ErrorText(status);
}

std::vector<std::string> OurKeys(HKEY parent) {
    std::vector<std::string> keys;
    char name[256];
    for (DWORD index = 0;; ++index) {
        DWORD size = sizeof name;
        if (RegEnumKeyExA(parent, index, name, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        if (std::string(name).rfind(kUninstallKeyPrefix, 0) == 0) keys.emplace_back(name);
    }
    return keys;
}

std::string InstallLocationOf(HKEY parent, const std::string& key) {
    char text[MAX_PATH * 4] = {};
    DWORD size = sizeof text - 1;
    if (RegGetValueA(parent, key.c_str(), "InstallLocation", RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS) {
        return {};
    }
    return text;
}

}  // namespace

std::string WriteUninstallEntry(HKEY root, const std::string& folder, const std::vector<EntryValue>& values,
                                bool& denied) {
    denied = false;
    HKEY raw = nullptr;
    const std::string path = EntryPath(UninstallKeyName(folder));
    const LSTATUS created = RegCreateKeyExA(root, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &raw, nullptr);
    if (created != ERROR_SUCCESS) {
        denied = created == ERROR_ACCESS_DENIED;
        return std::string(HiveName(root)) + "\\" + path + ": " + Win32ErrorText(created);
    }
    UniqueRegKey key(raw);
    for (const EntryValue& value : values) {
        const LSTATUS set = SetValue(key.get(), value);
        if (set != ERROR_SUCCESS) return value.name + ": " + Win32ErrorText(set);
    }
    return {};
}

bool UninstallEntryIn(HKEY root, const std::string& folder) {
    HKEY raw = nullptr;
    if (RegOpenKeyExA(root, EntryPath(UninstallKeyName(folder)).c_str(), 0, KEY_READ, &raw) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(raw);
    return true;
}

bool UninstallEntryExists(const std::string& folder) {
    return UninstallEntryIn(HKEY_LOCAL_MACHINE, folder) || UninstallEntryIn(HKEY_CURRENT_USER, folder);
}

std::string RemoveUninstallEntryFrom(HKEY root, const std::string& folder) {
    return DeleteEntry(root, UninstallKeyName(folder));
}

std::string RemoveUninstallEntry(const std::string& folder) {
    std::string reasons;
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        const std::string reason = RemoveUninstallEntryFrom(root, folder);
        if (reason.empty()) continue;
        if (!reasons.empty()) reasons += "; ";
        reasons += reason;
    }
    return reasons;
}

void RemoveEntriesOfMissingFolders() {
    for (HKEY hive : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        HKEY raw = nullptr;
        if (RegOpenKeyExA(hive, kUninstallKeyParent, 0, KEY_READ, &raw) != ERROR_SUCCESS) continue;
        UniqueRegKey parent(raw);
        for (const std::string& key : OurKeys(parent.get())) {
            const std::string location = InstallLocationOf(parent.get(), key);
            // Judged only when its disk is there: a game on a drive that is
            // unplugged for now keeps its entry.
            const std::string disk = DriveRoot(location);
            if (disk.empty() || !PathExists(disk) || PathExists(location)) continue;
            DeleteEntry(hive, key);
        }
    }
}
