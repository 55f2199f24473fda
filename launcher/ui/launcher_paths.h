#pragma once

#include <string>

// Where the launcher finds the game: everything lies beside Settings.exe.
struct LauncherPaths {
    std::string game_folder;
    std::string settings_path;
    std::string defaults_path;
    std::string logs_folder;
};

LauncherPaths launcher_paths_for(const std::string& module_path);
LauncherPaths launcher_paths_in(const std::string& game_folder);
LauncherPaths launcher_paths();
