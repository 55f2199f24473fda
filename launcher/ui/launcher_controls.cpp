#include "launcher/ui/launcher_controls.h"

#include "common/dpi_scale.h"
#include "launcher/graphics/graphics_controls.h"
#include "launcher/settings/settings_mappings.h"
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

// The fonts in the order a placed control's font counts them.
std::array<HFONT, 4> font_list(const LauncherFonts& fonts) {
    return {fonts.normal, fonts.semibold, fonts.title, fonts.mono};
}

// The tables below are in pixels at 96 DPI (client_width too); make() scales
// them to the window's DPI and keeps them for a later change of DPI.
struct Creator {
    HWND window;
    const LauncherFonts& fonts;
    int client_width;
    UINT dpi;
    // Set for a page built after the start: its controls start hidden, and each
    // goes below *after in the Z order, the Tab order, so that the order is the
    // one of building everything at once.
    HWND* after = nullptr;

    HWND make(std::vector<HWND>* group, DWORD ex_style, const char* cls, const char* text, DWORD style, int x, int y,
              int w, int h, int id, HFONT font) const {
        if (after) style &= ~WS_VISIBLE;
        HWND hwnd = CreateWindowExA(ex_style, cls, text, WS_CHILD | style, ScaleForDpi(x, dpi), ScaleForDpi(y, dpi),
                                    ScaleForDpi(w, dpi), ScaleForDpi(h, dpi), window,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
        if (after) {
            SetWindowPos(hwnd, *after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            *after = hwnd;
        }
        SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (group) group->push_back(hwnd);
        PlacedControl placed{hwnd, {x, y, x + w, y + h}, 0};
        const std::array<HFONT, 4> roles = font_list(fonts);
        for (size_t i = 0; i < roles.size(); ++i) {
            if (roles[i] == font) placed.font = static_cast<int>(i);
        }
        window_controls.placed.push_back(placed);
        return hwnd;
    }
    HWND label(std::vector<HWND>* group, const char* text, int x, int y, int w, int h, HFONT font,
               DWORD style = 0) const {
        // No prefix: "&" in a label is a plain ampersand, not a mnemonic.
        return make(group, 0, "STATIC", text, WS_VISIBLE | SS_NOPREFIX | style, x, y, w, h, 0, font);
    }
    HWND list(std::vector<HWND>* group, int id, int x, int y, int w, int drop,
              std::initializer_list<const char*> items = {}) const {
        HWND combo = make(group, 0, "COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, x, y, w, drop, id,
                          fonts.normal);
        for (const char* item : items) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return combo;
    }
    HWND check(std::vector<HWND>* group, int id, const char* text, int x, int y, int w) const {
        return make(group, 0, "BUTTON", text, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, x, y, w, kCheckHeight, id,
                    fonts.normal);
    }
    HWND button(int id, const char* text, int x, int y, int w, int h, HFONT font) const {
        return make(nullptr, 0, "BUTTON", text, WS_VISIBLE | WS_TABSTOP, x, y, w, h, id, font);
    }
    // A semibold label at the page's left edge with its list beside it.
    HWND labelled_list(std::vector<HWND>* group, const char* text, int id, int y, int drop,
                       std::initializer_list<const char*> items = {}) const {
        label(group, text, kPageLeft, y + 4, kListLeft - kPageLeft - 6, 20, fonts.semibold);
        return list(group, id, kListLeft, y, list_width(), drop, items);
    }
    int list_width() const { return client_width - kListLeft - kPageLeft; }
    int page_width() const { return client_width - 2 * kPageLeft; }
};

// A list's items, from its table.
template <typename T, size_t N>
void add_items(HWND list, const ListItem<T> (&items)[N]) {
    for (const ListItem<T>& item : items) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.label));
}

// The layout texts are longer than the list is wide: let the open list show them whole.
void set_preset_dropped_width(UINT dpi) {
    const int width = window_controls.client_width96 - 2 * kPageLeft;
    SendMessageA(control(kIdLayoutPreset), CB_SETDROPPEDWIDTH, static_cast<WPARAM>(ScaleForDpi(width, dpi)), 0);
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
    add_items(make.labelled_list(page, "Window Mode:", kIdWindowMode, y += kRow, 100), kWindowModeItems);
    add_items(make.labelled_list(page, "Vertical Sync:", kIdVerticalSync, y += kRow, 120), kVerticalSyncItems);
    add_items(make.labelled_list(page, "User Language:", kIdUserLanguage, y += kRow, 150), kUserLanguageItems);
    make.labelled_list(page, "GPU / Graphics Card:", kIdGpu, y += kRow, 250);
    make.label(page,
               "NOTE: Changing GPU requires a restart. Use 'Automatic' unless the game\n"
               "is running on the wrong GPU (e.g. Intel instead of your NVIDIA/AMD card).",
               kPageLeft, y += kRow + 2, make.page_width(), 32, make.fonts.normal);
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
               make.fonts.semibold);
    join_group();
    const int indent = kPageLeft + 20;
    make.check(page, kIdXuidShim, "Round 29 Profile XUID Shim (Enables save detection)", indent, y += 22,
               make.page_width() - 20);
    join_group();
    make.check(page, kIdDebugLayer, "Direct3D 12 Debug Validation Layer", indent, y += 22, make.page_width() - 20);
    join_group();
    make.label(page, "Log Level:", indent, y += 26, kListLeft - indent - 6, 20, make.fonts.normal);
    join_group();
    add_items(make.list(page, kIdLogLevel, kListLeft, y - 3, 160, 120), kLogLevelItems);
    join_group();
}

void create_keyboard_page(const Creator& make) {
    std::vector<HWND>* page = &window_controls.pages[kPageKeyboard];
    int y = kPageTop;
    make.check(page, kIdKeyboardEnable, "Enable Keyboard Input (Emulate Xbox Controller)", kPageLeft, y,
               make.page_width());
    y += kRow;
    make.label(page, "Layout Preset:", kPageLeft, y + 4, 110, 20, make.fonts.semibold);
    add_items(make.list(page, kIdLayoutPreset, kPageLeft + 114, y, make.page_width() - 114, 150), kLayoutPresetItems);
    set_preset_dropped_width(make.dpi);

    // Two columns of nine rows, 23 pixels apart.
    const int rows_top = y + 38;
    const int right_column = kPageLeft + 145 + 100 + 26;
    for (int row = 0; row < kKeyBindingCount; ++row) {
        const bool left = row < 9;
        const int top = rows_top + (row % 9) * 23;
        const int label_x = left ? kPageLeft : right_column;
        const int label_w = left ? 145 : 155;
        const int field_w = left ? 100 : 115;
        make.label(page, key_binding_labels[row], label_x, top + 2, label_w - 4, 18, make.fonts.normal);
        window_controls.key_fields[row] = make.make(page, WS_EX_CLIENTEDGE, "EDIT", "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                             label_x + label_w, top, field_w, 20, kIdFirstKeyField + row,
                                             make.fonts.mono);
    }

    y = rows_top + 9 * 23 + 8;
    // One line at 96 DPI; room for a second, as the text is wider than its
    // scale at some larger sizes.
    make.label(page, "Tip: Type key names separated by commas (e.g. S,Space). Modifiers supported (e.g. Shift+Up).",
               kPageLeft, y, make.page_width(), 34, make.fonts.normal);
    y += 40;
    page->push_back(make.button(kIdResetClassicKeys, "Reset to Classic Korvel", kPageLeft, y, 180, 28,
                                make.fonts.normal));
    page->push_back(make.button(kIdClearAllKeys, "Clear All Keys", kPageLeft + 190, y, 140, 28, make.fonts.normal));
}

void create_graphics_page(const Creator& make) {
    std::vector<HWND>* page = &window_controls.pages[kPageGraphics];
    int y = kPageTop;
    make.label(page, "--- Upscaling & Graphics ---", kPageLeft, y, make.page_width(), 20, make.fonts.semibold);
    y += 24;
    add_items(make.labelled_list(page, "Performance Profile:", kIdProfile, y, 200), kProfileItems);
    add_items(make.labelled_list(page, "Internal Resolution:", kIdInternalResolution, y += kRow, 200),
              kInternalResolutionItems);
    add_items(make.labelled_list(page, "Post-Processing:", kIdPostProcessing, y += kRow, 200), kPostProcessingItems);
    make.check(page, kIdMsaa, "Native 2x MSAA (hardware multi-sample anti-aliasing)", kListLeft, (y += kRow) + 1,
               make.list_width());
    add_items(make.labelled_list(page, "Readback Resolve:", kIdReadbackResolve, y += kRow, 200),
              kReadbackResolveItems);
    add_items(make.labelled_list(page, "Anisotropic Filter:", kIdAnisotropic, y += kRow, 200), kAnisotropicItems);
    add_items(make.labelled_list(page, "Upscale Threshold:", kIdUpscaleThreshold, y += kRow, 200),
              kUpscaleThresholdItems);
    add_items(make.labelled_list(page, "Present / FSR:", kIdPresentFsr, y += kRow, 200), kPresentFsrItems);
    add_items(make.labelled_list(page, "FSR Quality:", kIdFsrQuality, y += kRow, 200), kFsrQualityItems);
    window_controls.fsr_quality_label = page->end()[-2];
    window_controls.summary_label =
        make.label(page, "(summary)", kPageLeft, y += kRow + 2, make.page_width(), 20, make.fonts.semibold);
    make.label(page,
               "Native stores readback tuning in TOML; some readback data may be one frame stale.\n"
               "Internal resolution and FSR stay editable. Threshold 640 helps avoid black replays.",
               kPageLeft, y += 24, make.page_width(), 34, make.fonts.normal);
}

void create_achievements_page(const Creator& make) {
    std::vector<HWND>* page = &window_controls.pages[kPageAchievements];
    window_controls.achievements_header =
        make.label(page, "Achievements: loading...", kPageLeft, kPageTop, make.page_width(), 20, make.fonts.semibold);
    window_controls.achievements_list =
        make.make(page, WS_EX_CLIENTEDGE, "LISTBOX", "",
                  WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS, kPageLeft, kPageTop + 26,
                  make.page_width(), kTabTop + kTabHeight - 12 - (kPageTop + 26), kIdAchievementsList,
                  make.fonts.normal);
    fit_achievements_rows();
}

void create_action_rows(const Creator& make) {
    const int left = 10;
    const int width = make.client_width - 2 * left;
    const int gap = 10;
    const int third = (width - 2 * gap) / 3;
    int y = kTabTop + kTabHeight + 8;
    window_controls.banner =
        make.make(nullptr, 0, "STATIC", "", SS_NOTIFY | SS_CENTER, left, y, width, 22, 0, make.fonts.semibold);

    y += 30;
    make.button(kIdPlay, "PLAY", left, y, third, 40, make.fonts.semibold);
    make.button(kIdSaveSettings, "Save Settings", left + third + gap, y, third, 40, make.fonts.semibold);
    make.button(kIdResetDefaults, "Reset Defaults", left + 2 * (third + gap), y, third, 40, make.fonts.normal);
    y += 48;
    make.button(kIdOpenLogs, "Open Logs Folder", left, y, third, 30, make.fonts.normal);
    make.button(kIdOpenSaves, "Open Saves Folder", left + third + gap, y, third, 30, make.fonts.normal);
    make.button(kIdInstallDlc, "Install DLC / Squads", left + 2 * (third + gap), y, third, 30, make.fonts.normal);
    y += 38;
    make.button(kIdCheckForUpdates, "Check for Updates", left, y, third, 30, make.fonts.normal);
    window_controls.version_label = make.label(nullptr, "", left + third + gap, y + 7, width - third - gap, 20,
                                        make.fonts.normal);
}

Creator late_creator(HWND* after) {
    return {window_controls.window, window_controls.fonts, window_controls.client_width96, window_controls.dpi, after};
}

}  // namespace

void create_launcher_controls(HWND window, const LauncherFonts& fonts, UINT dpi) {
    RECT client{};
    GetClientRect(window, &client);
    window_controls.client_width96 = MulDiv(client.right - client.left, 96, static_cast<int>(dpi));
    const Creator make{window, fonts, window_controls.client_width96, dpi};
    window_controls.window = window;
    window_controls.fonts = fonts;
    window_controls.dpi = dpi;

    make.label(nullptr, "2010 Korvel Velmora Ostrevia PC", 12, kTitleTop, make.client_width - 24, 26, fonts.title);
    window_controls.tabs = make.make(nullptr, 0, WC_TABCONTROLA, "", WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS, 10, kTabTop,
                              make.client_width - 20, kTabHeight, kIdTabs, fonts.semibold);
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

void place_launcher_controls(const LauncherFonts& fonts, UINT dpi) {
    window_controls.fonts = fonts;
    window_controls.dpi = dpi;
    PlaceControls(window_controls.placed, font_list(fonts), dpi);
    set_preset_dropped_width(dpi);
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
