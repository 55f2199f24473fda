#include "launcher/uninstall/uninstall.h"
#include "launcher/uninstall/uninstall_steps.h"
#include "launcher/uninstall/uninstall_text.h"
#include "launcher/uninstall/uninstall_window.h"

#include "common/file_system.h"
#include "common/process_token.h"
#include "common/program_folder.h"
#include "common/uninstall_registry.h"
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
    char temp[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, temp);
    if (length == 0 || length >= MAX_PATH) return;
    std::ofstream log(std::string(temp) + uninstall_log_name, std::ios::trunc);
    log << text << "\n";
}

bool can_write_folder(const std::string& folder) {
    const std::string probe = folder + "\\.uninstall_write_test";
    UniqueFileHandle file(CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return static_cast<bool>(file);
}

// Runs this program again through "runas" with the same switches and hands
// back its exit code; nothing when it could not be started.
std::optional<DWORD> run_elevated(const std::string& command_line) {
    const std::string own = ProgramPath();
    if (own.empty()) return std::nullopt;
    SHELLEXECUTEINFOA execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS;
    execute.lpVerb = "runas";
    execute.lpFile = own.c_str();
    execute.lpParameters = command_line.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExA(&execute) || !execute.hProcess) return std::nullopt;
    const UniqueHandle process(execute.hProcess);
    // The elevated run tells the user itself; what is not known to have
    // succeeded must not end this one with 0.
    DWORD code = 0;
    if (WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0 || !GetExitCodeProcess(process.get(), &code)) {
        return static_cast<DWORD>(uninstall_incomplete);
    }
    return code;
}

std::string saves_folder() {
    const auto documents = ShellFolderPath(CSIDL_PERSONAL);
    return documents ? *documents + "\\Korvel Velmora 2010" : "Documents\\Korvel Velmora 2010";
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

}  // namespace

int run_uninstall(HINSTANCE instance, const std::string& command_line) {
    const bool quiet = wants_quiet(command_line);
    const std::string folder = ProgramFolder();
    // Entries left by installations whose folders were deleted by hand go without a word.
    RemoveEntriesOfMissingFolders();

    // A launcher copied anywhere else must not take that folder away: only an
    // installation's folder is removed, known by its entry or its game.
    // "." is what a module path the system did not give turns into.
    if (folder == "." || (!UninstallEntryExists(folder) && !PathExists(folder + "\\Korvel Velmora 2010.exe"))) {
        tell(quiet, not_installed_text(folder), MB_ICONWARNING);
        return uninstall_incomplete;
    }
    if (program_runs_from(folder)) {
        tell(quiet, game_running_text(folder), MB_ICONWARNING);
        return uninstall_game_running;
    }
    // An elevated install wrote its entry to HKLM and its shortcuts for all
    // users: a player who may write the folder still cannot remove those.
    const bool needs_administrator = !can_write_folder(folder) || UninstallEntryIn(HKEY_LOCAL_MACHINE, folder);
    if (needs_administrator && !OwnTokenIsElevated()) {
        if (const auto code = run_elevated(command_line)) return static_cast<int>(*code);
        tell(quiet, elevation_failed_text(folder), MB_ICONWARNING);
        return uninstall_incomplete;
    }

    const std::string cache = cache_folder();
    UninstallChoice choice = UninstallChoice::remove_game;
    if (!quiet) {
        const uint64_t cache_bytes = removable_cache_bytes(cache);
        choice = ask_uninstall(instance, uninstall_question(folder, saves_folder()),
                               cache_choice_label(cache, cache_bytes), cache_bytes);
        if (choice == UninstallChoice::keep_everything) return uninstall_declined;
    }

    const std::vector<std::string> left_in_folder = remove_folder_contents(folder, "Settings.exe");
    std::vector<std::string> reasons = left_in_folder;
    if (choice == UninstallChoice::remove_game_and_cache) add(reasons, remove_download_cache(cache));
    // The shortcuts and the entry stay while the folder still holds parts of
    // the game, and Settings.exe while they are not gone, so that the
    // installation can be found and removed again.
    if (left_in_folder.empty()) {
        std::vector<std::string> still_listed = remove_shortcuts_into(folder);
        const std::string entry = RemoveUninstallEntry(folder);
        if (!entry.empty()) still_listed.push_back(entry);
        add(reasons, still_listed);
        if (still_listed.empty()) {
            const std::string leftover = start_leftover_removal(folder);
            if (!leftover.empty()) reasons.push_back(leftover);
        }
    }

    if (!reasons.empty()) {
        tell(quiet, uninstall_failed_text(reasons), MB_ICONWARNING);
        return uninstall_incomplete;
    }
    tell(quiet, uninstall_done_text(saves_folder()), MB_ICONINFORMATION);
    return 0;
}
