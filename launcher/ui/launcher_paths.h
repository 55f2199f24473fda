#pragma once

#include <string>

// Where the launcher finds the game: everything lies beside Settings.exe.
struct LauncherPaths {
    std::string game_folder;
    std::string settings_path;
    std::string defaults_path;
    std::string logs_folder;
};

// The running launcher's paths, set once at start.
extern LauncherPaths launcher_files;

LauncherPaths launcher_paths_for(const std::string& module_path);
LauncherPaths launcher_paths_in(const std::string& game_folder);
LauncherPaths launcher_paths();
