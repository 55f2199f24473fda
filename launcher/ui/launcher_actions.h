#pragma once
// The action buttons below the tabs that open folders or start other programs.

#include <string>

void open_logs_folder();
void open_saves_folder();
void start_dlc_installer();

// Opens a file, folder or address as Explorer would, in `folder` when not
// empty, with the launcher window as the owner of whatever the system shows
// (an elevation prompt opens in front of it). True when it opened, and when
// the player declined the prompt, which is an answer, not a failure; false
// otherwise, with the system's reason in GetLastError.
bool shell_open(const std::string& target, const std::string& folder);
