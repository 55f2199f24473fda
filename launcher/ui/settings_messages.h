#pragma once
// The words of the settings failure boxes that depend on the failure.

#include "launcher/settings/file_replacement.h"

#include <string>
#include <string_view>

// Why a save failed, by the step that failed, then the system's sentence:
// - the temporary file, refused with "access denied" (the system's code 5):
//   the folder, which this account may not write, and for a folder that
//   Controlled folder access guards (`guarded_folder`) that it may be
//   blocking Settings.exe;
// - a read-only file: that it is marked so (no system sentence: nothing was
//   refused yet);
// - the replacing move, refused with 5, 32 or 33: that another program holds the file;
// - any other failure: the system's sentence alone.
std::string save_failure_reason(const FileReplacement& failure, std::string_view system_text, std::string_view folder,
                                bool guarded_folder);
