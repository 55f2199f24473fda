#pragma once

#include <string>

// Where the launcher finds the game: everything lies beside Settings.exe.
struct LauncherPaths {
    std::string game_folder;
    std::string settings_path;
    std::string defaults_path;
    std::string logs_folder;
};

// Shown when the system gives the launcher no path of its own.
inline constexpr const char* kNoGameFolderMessage =
    "Settings.exe could not read the folder it was started from, so it cannot find the game and its settings. "
    "Start it again from the game folder or its shortcut.";
inline constexpr const char* kNoGameFolderCaption = "Game Folder Unknown";

// The running launcher's paths, set once at start.
extern LauncherPaths launcher_files;

LauncherPaths launcher_paths_for(const std::string& module_path);
LauncherPaths launcher_paths_in(const std::string& game_folder);
LauncherPaths launcher_paths();
