#pragma once
// The removal's steps that talk to Windows; each returns what it could not do.

#include <string>
#include <vector>

// True while a program from the folder runs: the game, the launcher's window,
// the DLC installer. Their files could not be removed.
bool program_runs_from(const std::string& folder);

// The .lnk files on the Desktops and in the Start Menus (this user's and all
// users') whose target lies in the folder, with Start Menu folders they leave empty.
std::vector<std::string> remove_shortcuts_into(const std::string& folder);

// Everything in the folder but the running program; a reason per thing left.
std::vector<std::string> remove_folder_contents(const std::string& folder, const std::string& running_program);

// The cache under the local application data, but the LLVM that the build
// tools stage installed there (under "tools"), which stays for other uses.
std::vector<std::string> remove_download_cache(const std::string& cache_folder);

// Copies this program to the temporary folder and starts the copy, which
// removes the folder's Settings.exe and the folder once this process has ended.
std::string start_leftover_removal(const std::string& folder);
