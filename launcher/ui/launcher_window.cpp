#include "launcher/ui/launcher_window.h"

#include "common/win_handles.h"
#include "launcher/graphics/game_launch.h"
#include "launcher/ui/achievements_page.h"
#include "launcher/ui/settings_messages.h"
#include "launcher/ui/update_status.h"
#include "launcher/ui/control_ids.h"
#include "launcher/settings/settings_reset.h"
#include "launcher/ui/display_page.h"
#include "launcher/ui/graphics_page.h"
#include "launcher/ui/keyboard_page.h"
#include "launcher/ui/launcher_actions.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/settings_transfer.h"

#include <commctrl.h>

#include <fstream>
#include <string>

LauncherPaths launcher_files;

namespace {

constexpr int kWindowWidth = 620;
constexpr int kWindowHeight = 700;

UniqueFont make_font(const char* face, int height, int weight) {
    return UniqueFont(CreateFontA(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face));
}

void on_tab_changed() {
    const int page = static_cast<int>(SendMessageA(window_controls.tabs, TCM_GETCURSEL, 0, 0));
    show_tab(page);
    if (page == kPageAchievements) refresh_achievements();
}

void save_settings() {
    run_upscaling_optimizer(true);
    const SettingsSave save = store_controls_and_save();
    if (!save.saved) {
        show_save_error(save.error, save.refused);
        return;
    }
    MessageBoxA(window_controls.window, "Settings saved to velmora2010.toml.", "Settings Saved", MB_OK | MB_ICONINFORMATION);
}

void reset_settings() {
    const int answer = MessageBoxA(window_controls.window,
                                   "Restore all settings to the installed defaults?\n\n"
                                   "Your current velmora2010.toml is backed up first as\n"
                                   "velmora2010.toml.bak-reset-<date>-<time>.",
                                   "Reset to Installed Defaults", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer != IDYES) return;
    // The built-in defaults are written through a document of their own, so a
    // failed reset leaves the window's document and controls as they were.
    SettingsDocument reset_document;
    unsigned long error = 0;
    const ResetOutcome outcome = reset_to_installed_defaults(reset_document, launcher_files.settings_path,
                                                             launcher_files.defaults_path, &error);
    if (outcome == ResetOutcome::backup_failed || outcome == ResetOutcome::not_written) {
        const std::string text = std::string(outcome == ResetOutcome::backup_failed
                                                 ? "velmora2010.toml could not be backed up, so nothing was reset."
                                                 : "The installed defaults could not be written to velmora2010.toml.") +
                                 "\r\n\r\n" + system_error_text(error);
        MessageBoxA(window_controls.window, text.c_str(), "Settings Not Reset", MB_OK | MB_ICONERROR);
        return;
    }
    apply_settings_to_controls();
    show_pending_settings_error();
    MessageBoxA(window_controls.window, "Settings restored to the installed defaults.", "Settings Reset",
                MB_OK | MB_ICONINFORMATION);
}

// The graphics lists and the MSAA box, by identifier.
bool graphics_control_of(int id, GraphicsControl& changed) {
    switch (id) {
    case kIdInternalResolution: changed = GraphicsControl::InternalResolution; return true;
    case kIdPostProcessing: changed = GraphicsControl::PostProcessing; return true;
    case kIdMsaa: changed = GraphicsControl::Msaa; return true;
    case kIdReadbackResolve: changed = GraphicsControl::ReadbackResolve; return true;
    case kIdAnisotropic: changed = GraphicsControl::Anisotropic; return true;
    case kIdUpscaleThreshold: changed = GraphicsControl::UpscaleThreshold; return true;
    case kIdPresentFsr: changed = GraphicsControl::PresentFsr; return true;
    case kIdFsrQuality: changed = GraphicsControl::FsrQuality; return true;
    default: return false;
    }
}

void on_command(int id, int notification) {
    if (id >= kIdFirstKeyField && id < kIdFirstKeyField + kKeyBindingCount) {
        if (notification == EN_CHANGE) on_key_field_changed();
        return;
    }
    const bool selection_changed = notification == CBN_SELCHANGE;
    GraphicsControl changed{};
    if (graphics_control_of(id, changed)) {
        // The MSAA box reacts to any notification, the lists to a new selection.
        if (id != kIdMsaa && !selection_changed) return;
        if (id == kIdPresentFsr) update_fsr_quality_enabled();
        on_graphics_control_edited(changed);
        return;
    }
    switch (id) {
    case kIdPlay:
        launch_game();
        break;
    case kIdCheckForUpdates:
        on_check_for_updates();
        break;
    case kIdProfile:
        if (selection_changed) on_profile_selected(settings_document);
        break;
    case kIdSaveSettings:
        save_settings();
        break;
    case kIdResetDefaults:
        reset_settings();
        break;
    case kIdMonitor:
        if (selection_changed) fill_resolution_list();
        break;
    case kIdResolution:
        if (selection_changed) fill_refresh_rate_list();
        break;
    case kIdKeyboardEnable:
        enable_key_binding_controls(is_checked(kIdKeyboardEnable));
        break;
    case kIdLayoutPreset:
        if (selection_changed) on_layout_preset_changed();
        break;
    case kIdAdvancedToggle:
        advanced_shown = is_checked(kIdAdvancedToggle);
        show_advanced_group(advanced_shown);
        break;
    case kIdResetClassicKeys:
        on_reset_classic_keys();
        break;
    case kIdClearAllKeys:
        on_clear_all_keys();
        break;
    case kIdOpenLogs:
        open_logs_folder();
        break;
    case kIdOpenSaves:
        open_saves_folder();
        break;
    case kIdInstallDlc:
        start_dlc_installer();
        break;
    default:
        break;
    }
}

LRESULT CALLBACK launcher_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE: {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&init);
        break;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        if (header->idFrom == kIdTabs && header->code == TCN_SELCHANGE) on_tab_changed();
        return 0;
    }
    case WM_CTLCOLORSTATIC:
        if (HBRUSH brush = banner_colours(reinterpret_cast<HWND>(lparam), reinterpret_cast<HDC>(wparam))) {
            return reinterpret_cast<LRESULT>(brush);
        }
        // Labels and check boxes on a page take the tab body's colour
        // instead of standing out as grey boxes.
        if (is_page_control(reinterpret_cast<HWND>(lparam))) {
            SetBkColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    case WM_COMMAND:
        // The banner has no identifier: it is known by its handle.
        if (window_controls.banner && reinterpret_cast<HWND>(lparam) == window_controls.banner) {
            open_release_page();
            return 0;
        }
        on_command(LOWORD(wparam), HIWORD(wparam));
        return 0;
    case WM_UPDATE_RESULT:
        on_update_result(static_cast<int32_t>(wparam));
        return 0;
    default:
        break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

void show_first_run_notice(HWND window) {
    std::ifstream file(launcher_files.settings_path);
    std::string first_line;
    if (!file || !std::getline(file, first_line) || first_line.empty()) return;
    if (first_line.find("Generated by Zelvor Installer") == std::string::npos) return;
    MessageBoxA(window,
                "Welcome to 2010 Korvel Velmora Ostrevia PC!\r\n\r\n"
                "Recommended default settings applied:\r\n"
                "  - Window Mode: Borderless Fullscreen\r\n"
                "  - VSync: Standard VSync\r\n"
                "  - Profile: Quality (1x + FSR, no FXAA)\r\n"
                "  - GPU: Automatic\r\n\r\n"
                "If the game runs on the wrong GPU (e.g. Intel instead of NVIDIA/AMD),\r\n"
                "go to the Display tab and pick your GPU from the 'GPU / Graphics Card' list.\r\n\r\n"
                "WARNING: Changing the GPU setting requires restarting the game.\r\n"
                "The Quality profile keeps the yellow capital markers on the globe visible.\r\n"
                "Do not enable FXAA or raise Internal Resolution above 1x without\r\n"
                "reading the Graphics tab warnings first.",
                "First-Run Settings Notice", MB_OK | MB_ICONINFORMATION);
}

}  // namespace

int run_launcher_window(HINSTANCE instance, int show_command, std::future<std::vector<AdapterInfo>>& adapters) {
    const UniqueFont normal = make_font("Segoe UI", -13, FW_NORMAL);
    const UniqueFont semibold = make_font("Segoe UI", -13, FW_SEMIBOLD);
    const UniqueFont title = make_font("Segoe UI", -18, FW_BOLD);
    const UniqueFont mono = make_font("Consolas", -12, FW_NORMAL);
    const LauncherFonts fonts{normal.get(), semibold.get(), title.get(), mono.get()};

    WNDCLASSEXA window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = launcher_window_proc;
    window_class.hInstance = instance;
    window_class.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(101));
    window_class.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    window_class.lpszClassName = kLauncherWindowClass;
    RegisterClassExA(&window_class);

    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWindowWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kWindowHeight) / 2;
    HWND window = CreateWindowExA(0, kLauncherWindowClass, "2010 Korvel Velmora - Settings & Launcher (v0.8)",
                                  WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x, y, kWindowWidth, kWindowHeight,
                                  nullptr, nullptr, instance, nullptr);
    if (!window) return 1;

    create_launcher_controls(window, fonts);
    refresh_achievements();
    Adapters = adapters.get();
    fill_monitor_and_gpu_lists();
    apply_settings_to_controls();
    // Loading may have created the settings file; it then becomes the snapshot.
    ensure_default_snapshot(launcher_files.settings_path, launcher_files.defaults_path);
    refresh_version_label();
    show_tab(kPageDisplay);
    ShowWindow(window, show_command);
    UpdateWindow(window);
    show_pending_settings_error();
    show_first_run_notice(window);
    start_update_check_thread();

    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return static_cast<int>(message.wParam);
}
