#pragma once
// The uninstall mode's command lines and what it tells the player, as text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Written in the temporary folder by a quiet removal, so that a failure
// nobody saw can still be read.
inline constexpr const char* uninstall_log_name = "ZelvorUninstall.log";

// Exit codes besides 0 (everything removed).
inline constexpr int uninstall_incomplete = 1;
inline constexpr int uninstall_game_running = 2;
inline constexpr int uninstall_declined = 1602;  // what installers report for a cancel

// Substring switches, as the launcher's other switches are.
bool wants_uninstall(const std::string& command_line);
bool wants_quiet(const std::string& command_line);

// The copy in the temporary folder that removes Settings.exe and the folder:
// "--remove-leftovers <handle> "<folder>"", the handle being the finished
// uninstaller's process, inherited.
std::string leftover_arguments(uintptr_t process_handle, const std::string& folder);
struct LeftoverOrder {
    uintptr_t process_handle = 0;
    std::string folder;
};
// Nothing unless the command line is such an order with a folder.
std::optional<LeftoverOrder> leftover_order(const std::string& command_line);

std::string uninstall_question(const std::string& folder, const std::string& saves_folder);
std::string cache_choice_label(const std::string& cache_folder, uint64_t cache_bytes);
std::string not_installed_text(const std::string& folder);
std::string game_running_text(const std::string& folder);
std::string elevation_failed_text(const std::string& folder);
std::string uninstall_done_text(const std::string& saves_folder);
std::string uninstall_failed_text(const std::vector<std::string>& reasons);
