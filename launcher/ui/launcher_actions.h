#pragma once
// The action buttons below the tabs that open folders or start other programs.

void open_logs_folder();
void open_saves_folder();
void start_dlc_installer();
