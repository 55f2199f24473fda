#pragma once
// The uninstall mode's command lines and what it tells the player, as text.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Written in the temporary folder by a quiet removal, so that a failure
// nobody saw can still be read.
inline constexpr const char* uninstall_log_name = "ZelvorUninstall.log";

// Exit codes besides 0 (the game is gone).
inline constexpr int uninstall_incomplete = 1;
inline constexpr int uninstall_game_running = 2;
inline constexpr int uninstall_declined = 1602;  // what installers report for a cancel

// Substring switches, as the launcher's other switches are.
bool wants_uninstall(const std::string& command_line);
bool wants_quiet(const std::string& command_line);

// The part of a removal that needs administrator rights, started by the
// player's own run: "--uninstall --elevated-part --for-user <SID>".
std::string elevated_part_arguments(const std::string& player_sid);
bool wants_elevated_part(const std::string& command_line);
// The player's account after "--for-user": an account's SID ("S-1-5-21-"
// and decimal parts) and nothing else, never a group's; nothing otherwise.
std::optional<std::string> player_account(const std::string& command_line);

// The copy in the temporary folder that deletes the Settings.exe a removal
// moved beside the game folder: "--remove-leftovers <handle> "<path>"", the
// handle being the finished uninstaller's process, inherited.
std::string leftover_arguments(uintptr_t process_handle, const std::string& path);
struct LeftoverOrder {
    uintptr_t process_handle = 0;
    std::string path;
};
// Nothing unless the command line is such an order with a path.
std::optional<LeftoverOrder> leftover_order(const std::string& command_line);

std::string uninstall_question(const std::string& folder, const std::string& saves_folder);
std::string cache_choice_label(const std::string& cache_folder, uint64_t cache_bytes);
std::string not_installed_text(const std::string& folder);
std::string no_record_text(const std::string& folder);
// `refusal` as ReadInstallRecord gives it.
std::string record_refused_text(const std::string& folder, const std::string& refusal);
std::string in_saves_folder_text(const std::string& folder, const std::string& saves_folder);
std::string game_running_text(const std::string& folder);
std::string elevation_failed_text(const std::string& folder);
// A file of the game that another program holds open, named relative to the folder.
std::string in_use_reason(const std::string& relative);
// `kept`: what stays in `folder` because the installation did not put it
// there, named relative to it; the first ten are listed.
std::string uninstall_done_text(const std::string& saves_folder, const std::string& folder,
                                const std::vector<std::string>& kept);
std::string uninstall_failed_text(const std::vector<std::string>& reasons);
