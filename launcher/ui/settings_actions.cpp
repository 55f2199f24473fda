#include "launcher/ui/settings_actions.h"

#include "common/win32_text.h"
#include "launcher/settings/settings_reset.h"
#include "launcher/ui/graphics_page.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_state.h"
#include "launcher/ui/launcher_paths.h"
#include "launcher/ui/settings_messages_win32.h"
#include "launcher/ui/settings_transfer.h"

#include <string>

void save_settings() {
    ensure_settings_pages();
    run_upscaling_optimizer(true);
    const SettingsSave save = store_controls_and_save();
    if (!save.saved() && !report_failed_save(save)) return;
    show_settings_saved();
}

void reset_settings() {
    const int answer = MessageBoxA(launcher_state.controls.window,
                                   "Restore all settings to the installed defaults?\n\n"
                                   "Your current velmora2010.toml is backed up first as\n"
                                   "velmora2010.toml.bak-reset-<date>-<time>.",
                                   "Reset to Installed Defaults", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer != IDYES) return;
    // The built-in defaults are written through a document of their own, so a
    // failed reset leaves the window's document and controls as they were.
    SettingsDocument reset_document;
    unsigned long error = 0;
    const ResetOutcome outcome =
        reset_to_installed_defaults(reset_document, launcher_files.settings_path, launcher_files.defaults_path, &error);
    if (outcome == ResetOutcome::backup_failed || outcome == ResetOutcome::not_written) {
        const std::string text = std::string(outcome == ResetOutcome::backup_failed
                                                 ? "velmora2010.toml could not be backed up, so nothing was reset."
                                                 : "The installed defaults could not be written to velmora2010.toml.") +
                                 "\r\n\r\n" + Win32ErrorText(error);
        MessageBoxA(launcher_state.controls.window, text.c_str(), "Settings Not Reset", MB_OK | MB_ICONERROR);
        return;
    }
    forget_kept_custom_sets(launcher_state);
    // "Restored" only once the file was written and read back; otherwise one
    // box says what happened.
    const LoadResult reread = apply_settings_to_controls();
    if (reread.outcome == LoadOutcome::missing) {
        const std::string text = std::string(kResetNotReadBackLead) + "\r\n\r\n" + Win32ErrorText(reread.error);
        MessageBoxA(launcher_state.controls.window, text.c_str(), "Settings Not Read", MB_OK | MB_ICONERROR);
        return;
    }
    show_pending_settings_error(kResetNotReadBackLead);
    if (reread.outcome == LoadOutcome::unreadable) return;
    MessageBoxA(launcher_state.controls.window, "Settings restored to the installed defaults.", "Settings Reset",
                MB_OK | MB_ICONINFORMATION);
}
