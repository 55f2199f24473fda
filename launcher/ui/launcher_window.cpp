#include "launcher/ui/launcher_window.h"

#include "common/package_version.h"
#include "common/top_window.h"
#include "common/win_handles.h"
#include "launcher/settings/settings_reset.h"
#include "launcher/ui/achievements_page.h"
#include "launcher/ui/control_ids.h"
#include "launcher/ui/display_page.h"
#include "launcher/ui/first_run_notice.h"
#include "launcher/ui/graphics_page.h"
#include "launcher/ui/keyboard_page.h"
#include "launcher/ui/launcher_actions.h"
#include "launcher/ui/launcher_controls.h"
#include "launcher/ui/launcher_dpi.h"
#include "launcher/ui/launcher_messages.h"
#include "launcher/ui/launcher_paths.h"
#include "launcher/ui/launcher_state.h"
#include "launcher/ui/play_action.h"
#include "launcher/ui/settings_actions.h"
#include "launcher/ui/settings_transfer.h"
#include "launcher/ui/update_status.h"

#include <commctrl.h>

#include <optional>

LauncherState launcher_state;

namespace {

void on_tab_changed() {
    const int page = static_cast<int>(SendMessageA(launcher_state.controls.tabs, TCM_GETCURSEL, 0, 0));
    ensure_page(page);
    show_tab(page);
    if (page == kPageAchievements) refresh_achievements();
}

// Ctrl+Tab and Ctrl+Shift+Tab: the next or previous page, with the focus on the tabs.
void step_page(int step) {
    const int page = static_cast<int>(SendMessageA(launcher_state.controls.tabs, TCM_GETCURSEL, 0, 0));
    SendMessageA(launcher_state.controls.tabs, TCM_SETCURSEL, static_cast<WPARAM>((page + step + 4) % 4), 0);
    on_tab_changed();
    SetFocus(launcher_state.controls.tabs);
}

bool is_ctrl_tab(const MSG& message) {
    return message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0;
}

void on_command(int id, int notification) {
    if (id >= kIdFirstKeyField && id < kIdFirstKeyField + kKeyBindingCount) {
        if (notification == EN_CHANGE) on_key_field_changed();
        return;
    }
    const bool selection_changed = notification == CBN_SELCHANGE;
    if (const std::optional<GraphicsControl> changed = graphics_control_of(id)) {
        // The MSAA box reacts to any notification, the lists to a new selection.
        if (id != kIdMsaa && !selection_changed) return;
        if (id == kIdPresentFsr) update_fsr_quality_enabled();
        on_graphics_control_edited(*changed);
        return;
    }
    switch (id) {
    case kIdPlay: launch_game(); break;
    case kIdCheckForUpdates: on_check_for_updates(); break;
    case kIdProfile:
        if (selection_changed) on_profile_selected(launcher_state.document);
        // The pick that closes the list may come after CBN_CLOSEUP: the
        // posted message is handled once both have been.
        if (notification == CBN_CLOSEUP) PostMessageA(launcher_state.controls.window, WM_PROFILE_LIST_CLOSED, 0, 0);
        if (notification == CBN_KILLFOCUS) show_due_profile_warning();
        break;
    case kIdSaveSettings: save_settings(); break;
    case kIdResetDefaults: reset_settings(); break;
    case kIdMonitor:
        if (selection_changed) fill_resolution_list();
        break;
    case kIdResolution:
        if (selection_changed) on_resolution_chosen();
        break;
    case kIdRefreshRate:
        if (selection_changed) keep_display_choice();
        break;
    case kIdKeyboardEnable: enable_key_binding_controls(is_checked(kIdKeyboardEnable)); break;
    case kIdLayoutPreset:
        if (selection_changed) on_layout_preset_changed();
        break;
    case kIdAdvancedToggle:
        launcher_state.advanced_shown = is_checked(kIdAdvancedToggle);
        if (launcher_state.advanced_shown) ensure_advanced_group();
        show_advanced_group(launcher_state.advanced_shown);
        break;
    case kIdResetClassicKeys: on_reset_classic_keys(); break;
    case kIdClearAllKeys: on_clear_all_keys(); break;
    case kIdOpenLogs: open_logs_folder(); break;
    case kIdOpenSaves: open_saves_folder(); break;
    case kIdInstallDlc: start_dlc_installer(); break;
    default: break;
    }
}

LRESULT CALLBACK launcher_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_CREATE: {
        INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&init);
        break;
    }
    case WM_DESTROY: PostQuitMessage(0); return 0;
    case DM_GETDEFID: {
        // Enter presses the focused button, as Space does; anywhere else it
        // becomes IDOK, which the window ignores.
        HWND focus = GetFocus();
        const bool button = focus && IsChild(window, focus) &&
                            (SendMessageA(focus, WM_GETDLGCODE, 0, 0) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
        return button ? MAKELRESULT(GetDlgCtrlID(focus), DC_HASDEFID) : 0;
    }
    case WM_DPICHANGED: on_dpi_changed(window, LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam)); return 0;
    case WM_GETDPISCALEDSIZE:
        return dpi_scaled_size(window, static_cast<UINT>(wparam), *reinterpret_cast<SIZE*>(lparam));
    case WM_ACTIVATE:
        // As a dialog does: the focus leaves with the window and comes back to
        // the same control, but not while the window is still minimised.
        if (LOWORD(wparam) == WA_INACTIVE || !HIWORD(wparam)) {
            RestoreFocusOnActivate(window, wparam, launcher_state.focus_to_restore, launcher_state.controls.tabs);
        }
        return 0;
    case WM_NEXTDLGCTL: {
        // The dialog manager asks for this after an access key of a label: the
        // focus goes to the label and on to the control after it.
        HWND next = lparam ? reinterpret_cast<HWND>(wparam) : GetNextDlgTabItem(window, GetFocus(), wparam != 0);
        if (next) SetFocus(next);
        return 0;
    }
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lparam);
        if (header->idFrom == kIdTabs && header->code == TCN_SELCHANGE) on_tab_changed();
        return 0;
    }
    case WM_CTLCOLORSTATIC: {
        // Labels and check boxes on a page take the tab body's colour instead
        // of standing out as grey boxes, and the text colour that goes with
        // it; under high contrast the system chooses both.
        HDC dc = reinterpret_cast<HDC>(wparam);
        if (!high_contrast_on() && is_page_control(reinterpret_cast<HWND>(lparam))) {
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    }
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        if (item.hwndItem != launcher_state.controls.banner) break;
        draw_banner(item);
        return TRUE;
    }
    case WM_COMMAND:
        // The banner has no identifier: it is known by its handle. Only the
        // click opens the page, once: a double click also sends BN_DOUBLECLICKED.
        if (launcher_state.controls.banner && reinterpret_cast<HWND>(lparam) == launcher_state.controls.banner) {
            if (HIWORD(wparam) == BN_CLICKED) open_release_page();
            return 0;
        }
        on_command(LOWORD(wparam), HIWORD(wparam));
        return 0;
    case WM_ADAPTERS_LISTED: ensure_gpu_list(); return 0;
    case WM_UPDATE_RESULT: on_update_result(static_cast<int32_t>(wparam)); return 0;
    case WM_PROFILE_LIST_CLOSED: show_due_profile_warning(); return 0;
    default: break;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

}  // namespace

int run_launcher_window(HINSTANCE instance, int show_command) {
    // ShellExecute (the folders, the release page, the DLC tool) expects COM
    // on this thread, for as long as the window lives.
    const ComApartment com;
    RegisterWindowClass(instance, kLauncherWindowClass, launcher_window_proc,
                        LoadIconA(instance, MAKEINTRESOURCEA(101)));

    const int x = (GetSystemMetrics(SM_CXSCREEN) - kWindowWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - kWindowHeight) / 2;
    HWND window =
        CreateWindowExA(0, kLauncherWindowClass, "2010 Korvel Velmora - Settings & Launcher (" ZELVOR_VERSION_TEXT ")",
                        WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x, y, kWindowWidth, kWindowHeight, nullptr, nullptr,
                        instance, nullptr);
    if (!window) return 1;
    const UINT dpi = fit_window_to_dpi(window);
    create_launcher_controls(window, dpi);
    refresh_achievements();
    fill_monitor_list();
    apply_settings_to_controls();
    // Loading may have created the settings file; it then becomes the snapshot.
    ensure_default_snapshot(launcher_files.settings_path, launcher_files.defaults_path);
    refresh_version_label();
    show_tab(kPageDisplay);
    ShowWindow(window, show_command);
    UpdateWindow(window);
    // DXGI takes longest of all start-up work, and the first paint needs none of it.
    const std::jthread adapter_listing = start_adapter_listing(window);
    // The focus starts on the tabs and is always drawn, not only after a first key press.
    SendMessageA(window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    SetFocus(launcher_state.controls.tabs);
    show_pending_settings_error();
    show_first_run_notice(window);
    start_update_check_thread();

    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (is_ctrl_tab(message) && (message.hwnd == window || IsChild(window, message.hwnd))) {
            step_page(GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
            continue;
        }
        // Enter presses the banner as it presses the other buttons; the
        // dialog manager finds buttons by identifier, and the banner has none.
        if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
            message.hwnd == launcher_state.controls.banner) {
            open_release_page();
            continue;
        }
        // Tab and Shift+Tab through the shown controls; Escape becomes IDCANCEL
        // and Enter off a button IDOK, which the window ignores: neither closes it.
        if (IsDialogMessageA(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    launcher_state.fonts = {};
    return static_cast<int>(message.wParam);
}
