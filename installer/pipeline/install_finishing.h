#pragma once

#include <cstdint>
#include <string>

// The steps after a successful build: launcher, licenses, icon, logs, first
// settings file, saves folder, access rights, shortcuts and install notes.
// Only a launcher that cannot be copied into place fails the run (code 25,
// e.g. a full or read-only disk): a success would point the player at a
// missing Settings.exe. No other step fails the run.
void FinishInstall(const std::string& destDir, int32_t jobs);

// Gives the installing user Modify rights on the folder tree, inherited by new
// files and subfolders, through icacls; waits for it and ignores its result.
void GrantUsersModify(const std::string& folder);
