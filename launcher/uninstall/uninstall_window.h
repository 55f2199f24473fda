#pragma once
// The one question of an interactive removal.

#include <windows.h>

#include <cstdint>
#include <string>

inline constexpr const char* uninstall_window_class = "ZelvorUninstallWindow";
// The test driver finds the controls by these numbers.
enum UninstallControlId : int { uninstall_id_cache = 2001, uninstall_id_yes = IDYES, uninstall_id_no = IDNO };

enum class UninstallChoice { keep_everything, remove_game, remove_game_and_cache };

// Asks until the player answers; closing the window answers No. Without a
// cache (cache_bytes 0) the cache box is off and cannot be ticked.
UninstallChoice ask_uninstall(HINSTANCE instance, const std::string& question, const std::string& cache_label,
                              uint64_t cache_bytes);
