#include "launcher/ui/launcher_paths.h"

#include <windows.h>

LauncherPaths launcher_paths_for(const std::string& module_path) {
    const size_t cut = module_path.find_last_of("\\/");
    LauncherPaths paths;
    paths.game_folder = cut == std::string::npos ? std::string(".") : module_path.substr(0, cut);
    paths.settings_path = paths.game_folder + "\\velmora2010.toml";
    paths.defaults_path = paths.game_folder + "\\velmora2010.default.toml";
    paths.logs_folder = paths.game_folder + "\\logs";
    return paths;
}

LauncherPaths launcher_paths() {
    char module[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, module, MAX_PATH);
    return launcher_paths_for(std::string(module, length < MAX_PATH ? length : 0));
}
