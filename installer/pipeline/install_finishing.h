#pragma once

#include <cstdint>
#include <string>

// The steps after a successful build: launcher, licenses, icon, logs, first
// settings file, saves folder, access rights, shortcuts and install notes.
// Only a launcher that cannot be copied into place fails the run
// (LauncherNotInstalled, e.g. a full or read-only disk): a success would point the player at a
// missing Settings.exe. No other step fails the run.
void FinishInstall(const std::string& destDir, int32_t jobs);

// True when the install is for an account that was passed in and is not the
// one this process runs as (an administrator elevating for a standard user).
bool InstallingForAnotherAccount();

// Gives the installing account (the one passed in, else this process's) Modify
// rights on the folder tree, inherited by new files and subfolders, through
// icacls, and waits for it. A grant that cannot be made is logged as a WARNING
// and the run goes on.
void GrantInstallingUserModify(const std::string& folder);
