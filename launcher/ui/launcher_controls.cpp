#include "launcher/ui/launcher_controls.h"

#include "common/dpi_scale.h"
#include "launcher/ui/key_bindings.h"

#include <commctrl.h>

#include <initializer_list>

LauncherControls window_controls;
bool advanced_shown = false;

namespace {

// Page content starts below the tab strip; rows are 30 pixels apart.
constexpr int kTitleTop = 8;
constexpr int kTabTop = 38;
constexpr int kTabHeight = 400;
constexpr int kPageTop = kTabTop + 32;
constexpr int kRow = 30;
constexpr int kPageLeft = 26;
constexpr int kListLeft = 190;
constexpr int kListHeight = 24;
constexpr int kCheckHeight = 22;
// The row of "Show Advanced Diagnostics", above the advanced group.
constexpr int kAdvancedToggleTop = kPageTop + 6 * kRow + 32 + 34;

// The tables below are in pixels at 96 DPI (client_width too); the common
// builder scales them to the window's DPI and keeps them for a later change of DPI.
struct Creator {
    int client_width;
    // Set for a page built after the start: its controls start hidden, and each
    // goes below *after in the Z order, the Tab order, so that the order is the
    // one of building everything at once.
    HWND* after = nullptr;

    HWND make(std::vector<HWND>* group, ControlRow row) const {
        if (after) row.style &= ~WS_VISIBLE;
        HWND hwnd = CreateControl(window_controls.layout, *window_controls.fonts, row);
        if (after) {
            SetWindowPos(hwnd, *after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            *after = hwnd;
        }
        if (group) group->push_back(hwnd);
        return hwnd;
    }
    HWND label(std::vector<HWND>* group, const char* text, int x, int y, int w, int h, FontRole font,
               DWORD style = 0) const {
        // No prefix: "&" in a label is a plain ampersand, not a mnemonic.
        return make(group, {"STATIC", text, WS_VISIBLE | SS_NOPREFIX | style, 0, {x, y, w, h}, 0, font});
    }
    HWND list(std::vector<HWND>* group, int id, int x, int y, int w, int drop,
              std::initializer_list<const char*> items = {}) const {
        HWND combo = make(group, {"COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0,
                                  {x, y, w, drop}, id, FontRole::Normal});
        for (const char* item : items) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return combo;
    }
    HWND check(std::vector<HWND>* group, int id, const char* text, int x, int y, int w) const {
        return make(group, {"BUTTON", text, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, {x, y, w, kCheckHeight},
                            id, FontRole::Normal});
    }
    HWND button(int id, const char* text, int x, int y, int w, int h, FontRole font) const {
        return make(nullptr, {"BUTTON", text, WS_VISIBLE | WS_TABSTOP, 0, {x, y, w, h}, id, font});
    }
    // A semibold label at the page's left edge with its list beside it.
    HWND labelled_list(std::vector<HWND>* group, const char* text, int id, int y, int drop,
                       std::initializer_list<const char*> items = {}) const {
        label(group, text, kPageLeft, y + 4, kListLeft - kPageLeft - 6, 20, FontRole::Semibold);
        return list(group, id, kListLeft, y, list_width(), drop, items);
    }
    int list_width() const { return client_width - kListLeft - kPageLeft; }
    int page_width() const { return client_width - 2 * kPageLeft; }
};

// The layout texts are longer than the list is wide: let the open list show them whole.
void set_preset_dropped_width() {
    const int width = window_controls.client_width96 - 2 * kPageLeft;
    SendMessageA(control(kIdLayoutPreset), CB_SETDROPPEDWIDTH,
                 static_cast<WPARAM>(ScaleForDpi(width, window_controls.layout.dpi)), 0);
}

// Whole rows only: a half-cut last line reads as a broken list.
void fit_achievements_rows() {
    RECT client{};
    GetClientRect(window_controls.achievements_list, &client);
    const int row = static_cast<int>(SendMessageA(window_controls.achievements_list, LB_GETITEMHEIGHT, 0, 0));
    if (row <= 0) return;
    const int spare = client.bottom % row;
    RECT outer{};
    GetWindowRect(window_controls.achievements_list, &outer);
    SetWindowPos(window_controls.achievements_list, nullptr, 0, 0, outer.right - outer.left,
                 outer.bottom - outer.top - spare, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void create_display_page(const Creator& make) {
    std::vector<HWND>* page = &window_controls.pages[kPageDisplay];
    int y = kPageTop;
    make.labelled_list(page, "Monitor Display:", kIdMonitor, y, 200);
    make.labelled_list(page, "Display Resolution:", kIdResolution, y += kRow, 250);
    make.labelled_list(page, "Refresh Rate:", kIdRefreshRate, y += kRow, 200);
    make.labelled_list(page, "Window Mode:", kIdWindowMode, y += kRow, 100,
                       {"Borderless Fullscreen (Recommended)", "Windowed"});
    make.labelled_list(page, "Vertical Sync:", kIdVerticalSync, y += kRow, 120,
                       {"Off / Unlocked Framerate", "Standard VSync (Host VSync)",
                        "True VSync (Smooth Presentation Pace)"});
    make.labelled_list(page, "User Language:", kIdUserLanguage, y += kRow, 150,
                       {"English", "German (Deutsch)", "French (Francais)", "Spanish (Espanol)", "Italian (Italiano)"});
    make.labelled_list(page, "GPU / Graphics Card:", kIdGpu, y += kRow, 250);
    make.label(page,
               "NOTE: Changing GPU requires a restart. Use 'Automatic' unless the game\n"
               "is running on the wrong GPU (e.g. Intel instead of your NVIDIA/AMD card).",
               kPageLeft, y += kRow + 2, make.page_width(), 32, FontRole::Normal);
    make.check(page, kIdAdvancedToggle, "Show Advanced Diagnostics && Workarounds", kPageLeft, y += 34,
               make.page_width());
}

// Part of the Display page, below its toggle.
void create_advanced_group(const Creator& make) {
    std::vector<HWND>* page = &window_controls.pages[kPageDisplay];
    std::vector<HWND>& advanced = window_controls.advanced;
    const auto join_group = [&] { advanced.push_back(page->back()); };
    int y = kAdvancedToggleTop;
    make.label(page, "--- Advanced Diagnostic Configuration ---", kPageLeft, y += 24, make.page_width(), 20,
               FontRole::Semibold);
    join_group();
    const int indent = kPageLeft + 20;
    make.check(page, kIdXuidShim, "Round 29 Profile XUID Shim (Enables save detection)", indent, y += 22,
               make.page_width() - 20);
    join_group();
    make.check(page, kIdDebugLayer, "Direct3D 12 Debug Validation Layer", indent, y += 22, make.page_width() - 20);
    join_group();
    make.label(page, "Log Level:", indent, y += 26, kListLeft - indent - 6, 20, FontRole::Normal);
    join_group();
    make.list(page, kIdLogLevel, kListLeft, y - 3, 160, 120, {"trace", "info", "warn", "error"});
    join_group();
}

void create_keyboard_page(const Creator& make) {
    std::vector<HWND>* page = &window_controls.pages[kPageKeyboard];
    int y = kPageTop;
    make.check(page, kIdKeyboardEnable, "Enable Keyboard Input (Emulate Xbox Controller)", kPageLeft, y,
               make.page_width());
    y += kRow;
    make.label(page, "Layout Preset:", kPageLeft, y + 4, 110, 20, FontRole::Semibold);
    make.list(page, kIdLayoutPreset, kPageLeft + 114, y, make.page_width() - 114, 150,
              {"Classic Korvel (Arrows = Move, S = Pass, D = Shoot, A = Cross, W = Through)",
               "WASD Layout (W/A/S/D = Move, Space/K = Pass, L = Shoot, J = Cross)",
               "Tarnwell Default (W/A/S/D = Move, Space/; = A, Backspace/' = B)", "Custom Configuration"});
    set_preset_dropped_width();

    // Two columns of nine rows, 23 pixels apart.
    const int rows_top = y + 38;
    const int right_column = kPageLeft + 145 + 100 + 26;
    for (int row = 0; row < kKeyBindingCount; ++row) {
        const bool left = row < 9;
        const int top = rows_top + (row % 9) * 23;
        const int label_x = left ? kPageLeft : right_column;
        const int label_w = left ? 145 : 155;
        const int field_w = left ? 100 : 115;
        make.label(page, key_binding_labels[row], label_x, top + 2, label_w - 4, 18, FontRole::Normal);
        window_controls.key_fields[row] =
            make.make(page, {"EDIT", "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                             {label_x + label_w, top, field_w, 20}, kIdFirstKeyField + row, FontRole::Mono});
    }

    y = rows_top + 9 * 23 + 8;
    // One line at 96 DPI; room for a second, as the text is wider than its
    // scale at some larger sizes.
    make.label(page, "Tip: Type key names separated by commas (e.g. S,Space). Modifiers supported (e.g. Shift+Up).",
               kPageLeft, y, make.page_width(), 34, FontRole::Normal);
    y += 40;
    page->push_back(make.button(kIdResetClassicKeys, "Reset to Classic Korvel", kPageLeft, y, 180, 28,
                                FontRole::Normal));
    page->push_back(make.button(kIdClearAllKeys, "Clear All Keys", kPageLeft + 190, y, 140, 28, FontRole::Normal));
}

void create_graphics_page(const Creator& make) {
    std::vector<HWND>* page = &window_controls.pages[kPageGraphics];
    int y = kPageTop;
    make.label(page, "--- Upscaling & Graphics ---", kPageLeft, y, make.page_width(), 20, FontRole::Semibold);
    y += 24;
    make.labelled_list(page, "Performance Profile:", kIdProfile, y, 200,
                       {"Balanced - 1x, FXAA, readback Some", "Quality - 1x + FSR, no FXAA (keeps capital dots)",
                        "Performance - 1x, no post, no readback",
                        "Native - 1x + FSR Quality, optimized readback (editable)", "Custom"});
    make.labelled_list(page, "Internal Resolution:", kIdInternalResolution, y += kRow, 200,
                       {"1x - Native (1280 x 720)", "2x - 2560 x 1440 (recommended for 1080p+)",
                        "3x - 3840 x 2160 (for 4K displays)", "4x - 5120 x 2880 (very demanding)"});
    make.labelled_list(page, "Post-Processing:", kIdPostProcessing, y += kRow, 200,
                       {"None", "FXAA (light edge anti-aliasing)", "FXAA Extreme (strongest edge AA)"});
    make.check(page, kIdMsaa, "Native 2x MSAA (hardware multi-sample anti-aliasing)", kListLeft, (y += kRow) + 1,
               make.list_width());
    make.labelled_list(page, "Readback Resolve:", kIdReadbackResolve, y += kRow, 200,
                       {"Full (most compatible, slowest)", "Some (needed for team-select with 2x+)",
                        "Fast (1-frame delay, every frame)", "None (fastest; breaks globe pick at 2x+)"});
    make.labelled_list(page, "Anisotropic Filter:", kIdAnisotropic, y += kRow, 200,
                       {"Off (let the game decide)", "2x", "4x", "8x", "16x (sharpest pitch/ground textures)"});
    make.labelled_list(page, "Upscale Threshold:", kIdUpscaleThreshold, y += kRow, 200,
                       {"Off - upscale everything (may black-screen)", "160px - protect 1/8-res surfaces",
                        "320px - protect 1/4-res (often still blacks out)",
                        "640px - protect half-res (recommended, fixes replays)",
                        "960px - protect most offscreen surfaces", "1280px - only upscale the main render target"});
    make.labelled_list(page, "Present / FSR:", kIdPresentFsr, y += kRow, 200,
                       {"Bilinear (default)", "CAS (sharpen only)", "FSR 1.0 (spatial upscale + sharpen)",
                        "FSR 2 (temporal, experimental)", "FSR 3 (temporal, experimental)"});
    make.labelled_list(page, "FSR Quality:", kIdFsrQuality, y += kRow, 200,
                       {"Auto (use guest output size as-is)", "Native AA (1.0x, sharpen only)",
                        "Quality (~1.5x upscale)", "Balanced (~1.7x upscale)", "Performance (~2.0x upscale)",
                        "Ultra Performance (~3.0x upscale)"});
    window_controls.fsr_quality_label = page->end()[-2];
    window_controls.summary_label =
        make.label(page, "(summary)", kPageLeft, y += kRow + 2, make.page_width(), 20, FontRole::Semibold);
    make.label(page,
               "Native stores readback tuning in TOML; some readback data may be one frame stale.\n"
               "Internal resolution and FSR stay editable. Threshold 640 helps avoid black replays.",
               kPageLeft, y += 24, make.page_width(), 34, FontRole::Normal);
}

void create_achievements_page(const Creator& make) {
    std::vector<HWND>* page = &window_controls.pages[kPageAchievements];
    window_controls.achievements_header =
        make.label(page, "Achievements: loading...", kPageLeft, kPageTop, make.page_width(), 20, FontRole::Semibold);
    window_controls.achievements_list =
        make.make(page, {"LISTBOX", "", WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS,
                         WS_EX_CLIENTEDGE,
                         {kPageLeft, kPageTop + 26, make.page_width(), kTabTop + kTabHeight - 12 - (kPageTop + 26)},
                         kIdAchievementsList, FontRole::Normal});
    fit_achievements_rows();
}

void create_action_rows(const Creator& make) {
    const int left = 10;
    const int width = make.client_width - 2 * left;
    const int gap = 10;
    const int third = (width - 2 * gap) / 3;
    int y = kTabTop + kTabHeight + 8;
    window_controls.banner =
        make.make(nullptr, {"STATIC", "", SS_NOTIFY | SS_CENTER, 0, {left, y, width, 22}, 0, FontRole::Semibold});

    y += 30;
    make.button(kIdPlay, "PLAY", left, y, third, 40, FontRole::Semibold);
    make.button(kIdSaveSettings, "Save Settings", left + third + gap, y, third, 40, FontRole::Semibold);
    make.button(kIdResetDefaults, "Reset Defaults", left + 2 * (third + gap), y, third, 40, FontRole::Normal);
    y += 48;
    make.button(kIdOpenLogs, "Open Logs Folder", left, y, third, 30, FontRole::Normal);
    make.button(kIdOpenSaves, "Open Saves Folder", left + third + gap, y, third, 30, FontRole::Normal);
    make.button(kIdInstallDlc, "Install DLC / Squads", left + 2 * (third + gap), y, third, 30, FontRole::Normal);
    y += 38;
    make.button(kIdCheckForUpdates, "Check for Updates", left, y, third, 30, FontRole::Normal);
    window_controls.version_label = make.label(nullptr, "", left + third + gap, y + 7, width - third - gap, 20,
                                        FontRole::Normal);
}

Creator late_creator(HWND* after) { return {window_controls.client_width96, after}; }

}  // namespace

void create_launcher_controls(HWND window, const WindowFonts& fonts, UINT dpi) {
    RECT client{};
    GetClientRect(window, &client);
    window_controls.client_width96 = MulDiv(client.right - client.left, 96, static_cast<int>(dpi));
    const Creator make{window_controls.client_width96};
    window_controls.window = window;
    window_controls.layout.window = window;
    window_controls.layout.dpi = dpi;
    window_controls.fonts = &fonts;

    make.label(nullptr, "2010 Korvel Velmora Ostrevia PC", 12, kTitleTop, make.client_width - 24, 26,
               FontRole::Title);
    window_controls.tabs =
        make.make(nullptr, {WC_TABCONTROLA, "", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 0,
                            {10, kTabTop, make.client_width - 20, kTabHeight}, kIdTabs, FontRole::Semibold});
    // A tab shows "&&" as one ampersand.
    const char* const tab_names[] = {"Display", "Keyboard Controls", "Graphics && Upscaling", "Achievements"};
    for (int i = 0; i < 4; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(tab_names[i]);
        SendMessageA(window_controls.tabs, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }

    // The achievements are only a list: cheap enough to fill before the tab is chosen.
    create_achievements_page(make);
    create_display_page(make);
    window_controls.built[kPageAchievements] = window_controls.built[kPageDisplay] = true;
    create_action_rows(make);
    // The pages' controls are siblings of the tab control: keep it beneath
    // them so clicks reach them and it never paints over them.
    SetWindowPos(window_controls.tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool build_page(int page) {
    if (window_controls.built[page]) return false;
    window_controls.built[page] = true;
    const std::array<std::vector<HWND>, 4>& pages = window_controls.pages;
    HWND after = page == kPageGraphics && !pages[kPageKeyboard].empty() ? pages[kPageKeyboard].back()
                                                                        : pages[kPageDisplay].back();
    const Creator make = late_creator(&after);
    if (page == kPageKeyboard) create_keyboard_page(make);
    if (page == kPageGraphics) create_graphics_page(make);
    return true;
}

bool build_advanced_group() {
    if (window_controls.advanced_built) return false;
    window_controls.advanced_built = true;
    HWND after = window_controls.pages[kPageDisplay].back();
    create_advanced_group(late_creator(&after));
    return true;
}

void fit_lists_to_layout() {
    set_preset_dropped_width();
    fit_achievements_rows();
}

HWND control(int id) { return GetDlgItem(window_controls.window, id); }

int list_selection(int id) { return static_cast<int>(SendMessageA(control(id), CB_GETCURSEL, 0, 0)); }

void select_list_item(int id, int position) {
    SendMessageA(control(id), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

bool is_checked(int id) { return SendMessageA(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void set_checked(int id, bool checked) {
    SendMessageA(control(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool is_page_control(HWND hwnd) {
    for (const std::vector<HWND>& page : window_controls.pages) {
        for (HWND member : page) {
            if (member == hwnd) return true;
        }
    }
    return false;
}

void show_tab(int page) {
    for (int i = 0; i < 4; ++i) {
        for (HWND hwnd : window_controls.pages[i]) ShowWindow(hwnd, i == page ? SW_SHOW : SW_HIDE);
    }
    if (page == kPageDisplay && !advanced_shown) show_advanced_group(false);
}

void show_advanced_group(bool show) {
    for (HWND hwnd : window_controls.advanced) ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
}
