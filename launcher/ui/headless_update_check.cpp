#include "launcher/ui/headless_update_check.h"

#include "launcher/services/update_check.h"
#include "launcher/settings/file_replacement.h"
#include "launcher/settings/settings_schema.h"
#include "launcher/ui/launcher_paths.h"

#include <string>

void run_headless_update_check() {
    SettingsDocument document;
    // A missing or unreadable file asks the default host.
    (void)document.load(launcher_files.settings_path);
    std::string tag;
    std::string address;
    const int32_t code = check_latest_release(update_api_host(document), tag, address);
    // Through a temporary file: a reader never sees half of it, and a failed
    // write leaves the earlier result whole. The run exits with 0 either way.
    replace_file_text(launcher_files.game_folder + "\\update_check_result.txt",
                      update_result_file_text(code, tag, address));
}
