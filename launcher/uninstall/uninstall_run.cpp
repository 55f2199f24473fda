#include "launcher/uninstall/uninstall_win32.h"
#include "launcher/uninstall/uninstall_steps.h"
#include "launcher/uninstall/uninstall.h"
#include "launcher/uninstall/uninstall_window.h"

#include "common/file_system.h"
#include "common/install_record.h"
#include "common/path_text.h"
#include "common/process_token.h"
#include "common/program_folder.h"
#include "common/saves_folder.h"
#include "common/saves_location.h"
#include "common/uninstall_entry_win32.h"
#include "common/win_handles.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <fstream>

namespace {

constexpr const char* message_caption = "Remove 2010 Korvel Velmora Ostrevia";

// Quiet runs show nothing; what they would have said goes to the log file.
void tell(bool quiet, const std::string& text, UINT icon) {
    if (!quiet) {
        MessageBoxA(nullptr, text.c_str(), message_caption, MB_OK | icon);
        return;
    }
    const std::string temp = temporary_folder();
    if (temp.empty()) return;
    std::ofstream log(temp + "\\" + uninstall_log_name, std::ios::trunc);
    log << text << "\n";
}

// A working folder inside the game folder would keep the folder from going.
void leave_the_folder() {
    const std::string temp = temporary_folder();
    if (!temp.empty()) (void)SetCurrentDirectoryA(temp.c_str());
}

struct Installation {
    std::string folder;       // as the program was started from it, which the entry and the shortcuts name
    std::string real_folder;  // where its files are: a folder moved elsewhere and linked is removed there
    std::string saves_shown;  // the player's saves folder, as the player knows it
    std::vector<std::string> saves_folders;  // each saves folder to keep clear of, as named and resolved
    RemovalRule rule;
};

// The installation of this program's folder; why nothing may be removed
// there, or nothing when all is well.
std::optional<std::string> find_installation(const std::vector<std::string>& saves, Installation& found) {
    found.folder = ProgramFolder();
    // "." is what a module path the system did not give turns into.
    if (found.folder == ".") return not_installed_text(found.folder);
    found.real_folder = RealPath(found.folder);
    found.saves_shown = saves.front();
    for (const std::string& folder : saves) {
        found.saves_folders.push_back(folder);
        found.saves_folders.push_back(RealPath(folder));
    }
    for (const std::string& saves_folder : found.saves_folders) {
        if (IsSameOrBelow(found.folder, saves_folder) || IsSameOrBelow(found.real_folder, saves_folder)) {
            return in_saves_folder_text(found.folder, found.saves_shown);
        }
    }
    // A launcher copied anywhere else must not take that folder away: only
    // what the record of an installation names is removed.
    const auto text = ReadInstallRecordFile(found.real_folder);
    if (!text)
        return UninstallEntryExists(found.folder) ? no_record_text(found.folder) : not_installed_text(found.folder);
    std::vector<RecordEntry> entries;
    for (const std::string& saves_folder : found.saves_folders) {
        RecordReading reading = ReadInstallRecord(*text, found.real_folder, saves_folder);
        if (!reading.refusal.empty()) return record_refused_text(found.folder, reading.refusal);
        entries = std::move(reading.entries);
    }
    found.rule = removal_rule(entries);
    return std::nullopt;
}

std::string saves_folder() {
    const auto folder = SavesFolderOf({});
    return folder ? *folder : std::string("Documents\\") + kSavesFolderName;
}

std::string cache_folder() {
    const auto local = ShellFolderPath(CSIDL_LOCAL_APPDATA);
    return local ? *local + "\\Zelvor" : std::string();
}

uint64_t removable_cache_bytes(const std::string& cache) {
    if (cache.empty()) return 0;
    return FolderSizeBytes(cache) - FolderSizeBytes(cache + "\\tools");
}

void add(std::vector<std::string>& reasons, const std::vector<std::string>& more) {
    reasons.insert(reasons.end(), more.begin(), more.end());
}

// What only an administrator may remove: the entry for all users, the
// shortcuts for all users, files and folders this account may not delete.
bool needs_administrator(const Installation& installation) {
    return UninstallEntryIn(HKEY_LOCAL_MACHINE, installation.folder) ||
           shortcuts_into_exist(installation.folder, ShortcutOwner::all_users) ||
           remove_installed_files(installation.real_folder, installation.rule, installation.saves_folders, true)
               .needs_administrator ||
           !may_delete(JoinPath(installation.real_folder, "Settings.exe")) ||
           !may_delete(JoinPath(installation.real_folder, kInstallRecordName)) || !may_delete(installation.real_folder);
}

enum class ElevatedPart { ran, declined, not_started };

// This program again through "runas", for the player's account, and waited
// for: the player's run learns what it did from what is left.
ElevatedPart run_elevated_part() {
    const std::string own = ProgramPath();
    const std::string player = OwnUserSid();
    if (own.empty() || player.empty()) return ElevatedPart::not_started;
    const std::string parameters = elevated_part_arguments(player);
    SHELLEXECUTEINFOA execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
    execute.lpVerb = "runas";
    execute.lpFile = own.c_str();
    execute.lpParameters = parameters.c_str();
    execute.nShow = SW_HIDE;
    if (!ShellExecuteExA(&execute) || !execute.hProcess) {
        return GetLastError() == ERROR_CANCELLED ? ElevatedPart::declined : ElevatedPart::not_started;
    }
    const UniqueHandle process(execute.hProcess);
    (void)WaitForSingleObject(process.get(), INFINITE);
    return ElevatedPart::ran;
}

// Settings.exe, the record and the emptied folder; what stays, and why.
std::vector<std::string> remove_what_is_left(const Installation& installation) {
    // In this order: without Settings.exe the record would be of no use to a second run.
    std::string reason = move_launcher_out(installation.real_folder);
    if (reason.empty()) reason = remove_last_file(installation.real_folder, kInstallRecordName);
    if (!reason.empty()) return {reason};
    // The player's files keep it.
    (void)RemoveDirectoryA(installation.real_folder.c_str());
    // A folder moved to another drive leaves its link; removing a link removes only the link.
    if (installation.real_folder != installation.folder && IsLink(installation.folder) &&
        !PathExists(installation.real_folder)) {
        (void)RemoveDirectoryA(installation.folder.c_str());
    }
    return {};
}

// The part with administrator rights that the player's run started: the
// files, the entry and the shortcuts for all users, and Settings.exe.
int remove_as_administrator(const std::string& command_line) {
    // The player's saves are the ones to keep, not only this account's: an
    // administrator's elevation runs in the administrator's profile.
    const auto player = player_account(command_line);
    if (!player) return uninstall_incomplete;
    const auto player_saves = SavesFolderOf(*player);
    const auto own_saves = SavesFolderOf({});
    if (!player_saves || !own_saves) return uninstall_incomplete;
    leave_the_folder();

    Installation installation;
    if (find_installation({*player_saves, *own_saves}, installation)) return uninstall_incomplete;
    const FolderPass pass =
        remove_installed_files(installation.real_folder, installation.rule, installation.saves_folders, false);
    if (!pass.reasons.empty()) return uninstall_incomplete;
    // The player's own shortcuts and entry are the player's run's.
    if (!remove_shortcuts_into(installation.folder, ShortcutOwner::all_users).empty()) return uninstall_incomplete;
    if (!RemoveUninstallEntryFrom(HKEY_LOCAL_MACHINE, installation.folder).empty()) return uninstall_incomplete;
    // Settings.exe may be a program the player may not delete, and the
    // folder one the player may not remove.
    return remove_what_is_left(installation).empty() ? 0 : uninstall_incomplete;
}

}  // namespace

int run_uninstall(HINSTANCE instance, const std::string& command_line) {
    if (wants_elevated_part(command_line)) return remove_as_administrator(command_line);
    const bool quiet = wants_quiet(command_line);
    leave_the_folder();
    remove_earlier_leftovers();
    // Entries left by installations whose folders were deleted by hand go without a word.
    RemoveEntriesOfMissingFolders();

    Installation installation;
    if (const auto refusal = find_installation({saves_folder()}, installation)) {
        tell(quiet, *refusal, MB_ICONWARNING);
        return uninstall_incomplete;
    }
    // Each check takes its own snapshot of the processes: one folder needs one.
    const bool one_folder = ComparablePathText(installation.folder) == ComparablePathText(installation.real_folder);
    if (program_runs_from(installation.folder) || (!one_folder && program_runs_from(installation.real_folder))) {
        tell(quiet, game_running_text(installation.folder), MB_ICONWARNING);
        return uninstall_game_running;
    }

    const std::string cache = cache_folder();
    UninstallChoice choice = UninstallChoice::remove_game;
    if (!quiet) {
        const uint64_t cache_bytes = removable_cache_bytes(cache);
        choice = ask_uninstall(instance, uninstall_question(installation.folder, installation.saves_shown),
                               cache_choice_label(cache, cache_bytes), cache_bytes);
        if (choice == UninstallChoice::keep_everything) return uninstall_declined;
    }

    // Only what needs them runs with administrator rights; the rest, and all
    // of this account's own (its shortcuts, its entry, its cache, the log),
    // stays in this run.
    const bool elevated = OwnTokenIsElevated();
    if (!elevated && needs_administrator(installation)) {
        const ElevatedPart part = run_elevated_part();
        if (part == ElevatedPart::declined) return uninstall_declined;
        if (part == ElevatedPart::not_started) {
            tell(quiet, elevation_failed_text(installation.folder), MB_ICONWARNING);
            return uninstall_incomplete;
        }
    }

    const FolderPass pass =
        remove_installed_files(installation.real_folder, installation.rule, installation.saves_folders, false);
    std::vector<std::string> reasons = pass.reasons;
    if (choice == UninstallChoice::remove_game_and_cache) add(reasons, remove_download_cache(cache));
    // The shortcuts and the entry stay while the folder still holds parts of
    // the game, and Settings.exe while they are not gone, so that the
    // installation can be found and removed again.
    if (pass.reasons.empty()) {
        std::vector<std::string> still_listed = remove_shortcuts_into(installation.folder, ShortcutOwner::this_user);
        if (elevated) add(still_listed, remove_shortcuts_into(installation.folder, ShortcutOwner::all_users));
        const std::string entry = elevated ? RemoveUninstallEntry(installation.folder)
                                           : RemoveUninstallEntryFrom(HKEY_CURRENT_USER, installation.folder);
        if (!entry.empty()) still_listed.push_back(entry);
        // What the part with administrator rights did not remove.
        if (!elevated && (UninstallEntryIn(HKEY_LOCAL_MACHINE, installation.folder) ||
                          shortcuts_into_exist(installation.folder, ShortcutOwner::all_users))) {
            still_listed.push_back(elevation_failed_text(installation.folder));
        }
        add(reasons, still_listed);
        if (still_listed.empty()) add(reasons, remove_what_is_left(installation));
    }

    if (!reasons.empty()) {
        tell(quiet, uninstall_failed_text(reasons), MB_ICONWARNING);
        return uninstall_incomplete;
    }
    tell(quiet, uninstall_done_text(installation.saves_shown, installation.real_folder, pass.kept), MB_ICONINFORMATION);
    return 0;
}
