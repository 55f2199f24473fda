#pragma once
// The removal's steps that talk to Windows; each returns what it could not do.

#include "launcher/uninstall/removal_plan.h"

#include <string>
#include <vector>

// True while a program from the folder runs: the game, the launcher's window,
// the DLC installer. Their files could not be removed.
bool program_runs_from(const std::string& folder);

// Whose Desktop and Start Menu: this account's, or the ones of all users.
enum class ShortcutOwner { this_user, all_users };
bool shortcuts_into_exist(const std::string& folder, ShortcutOwner owner);
// The owner's .lnk files whose target lies in the folder, with the Start Menu
// folders they leave empty.
std::vector<std::string> remove_shortcuts_into(const std::string& folder, ShortcutOwner owner);

struct FolderPass {
    std::vector<std::string> kept;     // below the folder, the player's; the first of each tree
    std::vector<std::string> reasons;  // what could not be removed, and why
    bool needs_administrator = false;  // this account was refused a deletion
};
// Takes away below `folder` (its real path) what the rule removes but
// Settings.exe and the record, each through a handle of its own, following no
// link, never in one of `saves_folders`. A dry run only opens each thing for
// its deletion, to learn whether this account may.
FolderPass remove_installed_files(const std::string& folder, const RemovalRule& rule,
                                  const std::vector<std::string>& saves_folders, bool dry_run);
// The same for one file below `folder`; empty when it is gone.
std::string remove_last_file(const std::string& folder, const std::string& name);
// False when this account may not delete the file or folder.
bool may_delete(const std::string& path);

// The cache under the local application data, but the LLVM that the build
// tools stage installed there (under "tools"), which stays for other uses.
std::vector<std::string> remove_download_cache(const std::string& cache_folder);

// Without the trailing backslash; empty when the system gives none.
std::string temporary_folder();
// Earlier removals' programs left in the temporary folder.
void remove_earlier_leftovers();
// Moves the running Settings.exe out of the folder, so that the folder can go
// before this process ends: into the temporary folder, or beside the folder
// on another drive. Empty when it is out, else why not.
std::string move_launcher_out(const std::string& folder);
