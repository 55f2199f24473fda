#include "launcher/ui/launcher_paths.h"

#include "common/path_text.h"
#include "common/program_folder.h"

LauncherPaths launcher_files;

LauncherPaths launcher_paths_for(const std::string& module_path) {
    return launcher_paths_in(FolderOfPath(module_path));
}

LauncherPaths launcher_paths_in(const std::string& game_folder) {
    LauncherPaths paths;
    paths.game_folder = game_folder;
    paths.settings_path = JoinPath(game_folder, "velmora2010.toml");
    paths.defaults_path = JoinPath(game_folder, "velmora2010.default.toml");
    paths.logs_folder = JoinPath(game_folder, "logs");
    return paths;
}

LauncherPaths launcher_paths() {
    const std::string folder = ProgramFolder();
    // No folder of its own is no game folder, and never the current one.
    if (folder.empty()) return {};
    return launcher_paths_in(folder);
}
