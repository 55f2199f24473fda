#include "launcher/ui/launcher_controls.h"

#include "common/dpi_scale.h"
#include "common/win_handles.h"
#include "launcher/graphics/graphics_controls.h"
#include "launcher/settings/settings_mappings.h"
#include "launcher/ui/key_bindings.h"
#include "launcher/ui/launcher_state.h"
#include "launcher/ui/update_status.h"

#include <commctrl.h>

#include <initializer_list>

namespace {

// Page content starts below the tab strip; rows are 30 pixels apart.
constexpr int kTitleTop = 8;
constexpr int kTabTop = 38;
constexpr int kTabHeight = 400;
constexpr int kPageTop = kTabTop + 32;
constexpr int kRow = 30;
constexpr int kPageLeft = 26;
constexpr int kListLeft = 190;
constexpr int kCheckHeight = 22;
// The row of "Show Advanced Diagnostics", above the advanced group.
constexpr int kAdvancedToggleTop = kPageTop + 6 * kRow + 32 + 34;
// The key binding columns: each row's label and field, from the page's left edge.
struct KeyColumn {
    int left;
    int label_width;
    int field_width;
};
constexpr KeyColumn kKeyColumns[] = {{kPageLeft, 148, 110}, {kPageLeft + 148 + 110 + 12, 146, 146}};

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
        HWND hwnd = CreateControl(launcher_state.controls.layout, launcher_state.fonts, row);
        if (after) {
            SetWindowPos(hwnd, *after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            *after = hwnd;
        }
        if (group) group->push_back(hwnd);
        return hwnd;
    }
    // A fixed text. In a label that names the control made after it, "&" marks
    // the access key, which the dialog manager turns into the focus on that
    // control; "&&" shows one ampersand.
    HWND label(std::vector<HWND>* group, const char* text, int x, int y, int w, int h, FontRole font) const {
        return make(group, {"STATIC", text, WS_VISIBLE, 0, {x, y, w, h}, 0, font});
    }
    // A text set while the window runs, shown as it is.
    HWND note(std::vector<HWND>* group, const char* text, int x, int y, int w, int h, FontRole font) const {
        return make(group, {"STATIC", text, WS_VISIBLE | SS_NOPREFIX, 0, {x, y, w, h}, 0, font});
    }
    HWND list(std::vector<HWND>* group, int id, int x, int y, int w, int drop) const {
        return make(group, {"COMBOBOX",
                            "",
                            WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                            0,
                            {x, y, w, drop},
                            id,
                            FontRole::Normal});
    }
    HWND check(std::vector<HWND>* group, int id, const char* text, int x, int y, int w) const {
        return make(group, {"BUTTON",
                            text,
                            WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                            0,
                            {x, y, w, kCheckHeight},
                            id,
                            FontRole::Normal});
    }
    HWND button(int id, const char* text, int x, int y, int w, int h, FontRole font) const {
        return make(nullptr, {"BUTTON", text, WS_VISIBLE | WS_TABSTOP, 0, {x, y, w, h}, id, font});
    }
    // A semibold label at the page's left edge with its list beside it.
    HWND labelled_list(std::vector<HWND>* group, const char* text, int id, int y, int drop) const {
        label(group, text, kPageLeft, y + 4, kListLeft - kPageLeft - 6, 20, FontRole::Semibold);
        return list(group, id, kListLeft, y, list_width(), drop);
    }
    int list_width() const { return client_width - kListLeft - kPageLeft; }
    int page_width() const { return client_width - 2 * kPageLeft; }
};

// A list's items, from its table.
template <typename T, size_t N>
void add_items(HWND list, const ListItem<T> (&items)[N]) {
    for (const ListItem<T>& item : items) SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.label));
}

// Whole rows only: a half-cut last line reads as a broken list.
void fit_achievements_rows() {
    HWND list = launcher_state.controls.achievements_list;
    RECT client{};
    GetClientRect(list, &client);
    const int row = static_cast<int>(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    if (row <= 0) return;
    const int spare = client.bottom % row;
    RECT outer{};
    GetWindowRect(list, &outer);
    SetWindowPos(list, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top - spare,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int font_height(HFONT font) {
    const UniqueDeviceContext dc(CreateCompatibleDC(nullptr));
    const HGDIOBJ old = SelectObject(dc.get(), font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc.get(), &metrics);
    SelectObject(dc.get(), old);
    return metrics.tmHeight;
}

// A one-line edit field draws its text at the top of its box, so a box scaled
// with the DPI leaves the text high in it: each key field is as tall as its
// font and a small margin.
void fit_key_fields() {
    const UINT dpi = launcher_state.controls.layout.dpi;
    const int height = font_height(FontOf(launcher_state.fonts, FontRole::Mono)) + ScaleForDpi(2, dpi) +
                       2 * GetSystemMetricsForDpi(SM_CYEDGE, dpi);
    for (HWND field : launcher_state.controls.key_fields) {
        RECT box{};
        if (!field || !GetWindowRect(field, &box)) continue;
        SetWindowPos(field, nullptr, 0, 0, box.right - box.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void create_display_page(const Creator& make) {
    std::vector<HWND>* page = &launcher_state.controls.pages[kPageDisplay];
    int y = kPageTop;
    make.labelled_list(page, "&Monitor Display:", kIdMonitor, y, 200);
    make.labelled_list(page, "&Display Resolution:", kIdResolution, y += kRow, 250);
    make.labelled_list(page, "Re&fresh Rate:", kIdRefreshRate, y += kRow, 200);
    add_items(make.labelled_list(page, "&Window Mode:", kIdWindowMode, y += kRow, 100), kWindowModeItems);
    add_items(make.labelled_list(page, "&Vertical Sync:", kIdVerticalSync, y += kRow, 120), kVerticalSyncItems);
    add_items(make.labelled_list(page, "User La&nguage:", kIdUserLanguage, y += kRow, 150), kUserLanguageItems);
    make.labelled_list(page, "&GPU / Graphics Card:", kIdGpu, y += kRow, 250);
    make.label(page,
               "NOTE: Changing GPU requires a restart. Use 'Automatic' unless the game\n"
               "is running on the wrong GPU (e.g. Intel instead of your NVIDIA/AMD card).",
               kPageLeft, y += kRow + 2, make.page_width(), 32, FontRole::Normal);
    make.check(page, kIdAdvancedToggle, "Show &Advanced Diagnostics && Workarounds", kPageLeft, y += 34,
               make.page_width());
}

// Part of the Display page, below its toggle.
void create_advanced_group(const Creator& make) {
    std::vector<HWND>* page = &launcher_state.controls.pages[kPageDisplay];
    std::vector<HWND>& advanced = launcher_state.controls.advanced;
    const auto join_group = [&] { advanced.push_back(page->back()); };
    int y = kAdvancedToggleTop;
    make.label(page, "--- Advanced Diagnostic Configuration ---", kPageLeft, y += 24, make.page_width(), 20,
               FontRole::Semibold);
    join_group();
    const int indent = kPageLeft + 20;
    make.check(page, kIdXuidShim, "Round 29 Profile &XUID Shim (Enables save detection)", indent, y += 22,
               make.page_width() - 20);
    join_group();
    make.check(page, kIdDebugLayer, "Direct3D 12 De&bug Validation Layer", indent, y += 22, make.page_width() - 20);
    join_group();
    make.label(page, "Log L&evel:", indent, y += 26, kListLeft - indent - 6, 20, FontRole::Normal);
    join_group();
    add_items(make.list(page, kIdLogLevel, kListLeft, y - 3, 160, 120), kLogLevelItems);
    join_group();
}

void create_keyboard_page(const Creator& make) {
    std::vector<HWND>* page = &launcher_state.controls.pages[kPageKeyboard];
    int y = kPageTop;
    make.check(page, kIdKeyboardEnable, "&Enable Keyboard Input (Emulate Xbox Controller)", kPageLeft, y,
               make.page_width());
    // The layouts' texts need the whole width of the page: the list goes under its label.
    y += kRow;
    make.label(page, "Layou&t Preset:", kPageLeft, y, kListLeft - kPageLeft - 6, 20, FontRole::Semibold);
    add_items(make.list(page, kIdLayoutPreset, kPageLeft, y + 22, make.page_width(), 150), kLayoutPresetItems);

    // Two columns of nine rows, 23 pixels apart.
    const int rows_top = y + 52;
    for (int row = 0; row < kKeyBindingCount; ++row) {
        const KeyColumn& column = kKeyColumns[row < 9 ? 0 : 1];
        const int top = rows_top + (row % 9) * 23;
        make.label(page, key_binding_labels[row], column.left, top + 2, column.label_width - 4, 18, FontRole::Normal);
        launcher_state.controls.key_fields[row] =
            make.make(page, {"EDIT",
                             "",
                             WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                             WS_EX_CLIENTEDGE,
                             {column.left + column.label_width, top, column.field_width, 20},
                             kIdFirstKeyField + row,
                             FontRole::Mono});
    }
    fit_key_fields();

    y = rows_top + 9 * 23 + 4;
    make.label(page, "Tip: Type key names separated by commas (e.g. S,Space).\nModifiers supported (e.g. Shift+Up).",
               kPageLeft, y, make.page_width(), 34, FontRole::Normal);
    y += 36;
    page->push_back(
        make.button(kIdResetClassicKeys, "Reset to Classic &Korvel", kPageLeft, y, 180, 28, FontRole::Normal));
    page->push_back(make.button(kIdClearAllKeys, "Clear &All Keys", kPageLeft + 190, y, 140, 28, FontRole::Normal));
}

void create_graphics_page(const Creator& make) {
    std::vector<HWND>* page = &launcher_state.controls.pages[kPageGraphics];
    int y = kPageTop;
    make.label(page, "--- Upscaling && Graphics ---", kPageLeft, y, make.page_width(), 20, FontRole::Semibold);
    y += 24;
    add_items(make.labelled_list(page, "Per&formance Profile:", kIdProfile, y, 200), kProfileItems);
    add_items(make.labelled_list(page, "I&nternal Resolution:", kIdInternalResolution, y += kRow, 200),
              kInternalResolutionItems);
    add_items(make.labelled_list(page, "Pos&t-Processing:", kIdPostProcessing, y += kRow, 200), kPostProcessingItems);
    make.check(page, kIdMsaa, "Native 2x &MSAA (hardware multi-sample anti-aliasing)", kListLeft, (y += kRow) + 1,
               make.list_width());
    add_items(make.labelled_list(page, "Rea&dback Resolve:", kIdReadbackResolve, y += kRow, 200),
              kReadbackResolveItems);
    add_items(make.labelled_list(page, "&Anisotropic Filter:", kIdAnisotropic, y += kRow, 200), kAnisotropicItems);
    add_items(make.labelled_list(page, "Upscale T&hreshold:", kIdUpscaleThreshold, y += kRow, 200),
              kUpscaleThresholdItems);
    add_items(make.labelled_list(page, "Pr&esent / FSR:", kIdPresentFsr, y += kRow, 200), kPresentFsrItems);
    add_items(make.labelled_list(page, "FSR &Quality:", kIdFsrQuality, y += kRow, 200), kFsrQualityItems);
    launcher_state.controls.fsr_quality_label = page->end()[-2];
    // Two lines: the longest summary is wider than the page.
    launcher_state.controls.summary_label =
        make.note(page, "(summary)", kPageLeft, y += kRow, make.page_width(), 34, FontRole::Semibold);
    make.label(page,
               "Native stores readback tuning in TOML; some readback data may be one frame stale.\n"
               "Internal resolution and FSR stay editable. Threshold 640 helps avoid black replays.",
               kPageLeft, y += 36, make.page_width(), 32, FontRole::Normal);
}

void create_achievements_page(const Creator& make) {
    std::vector<HWND>* page = &launcher_state.controls.pages[kPageAchievements];
    launcher_state.controls.achievements_header =
        make.note(page, "Achievements: loading...", kPageLeft, kPageTop, make.page_width(), 20, FontRole::Semibold);
    launcher_state.controls.achievements_list =
        make.make(page, {"LISTBOX",
                         "",
                         WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS,
                         WS_EX_CLIENTEDGE,
                         {kPageLeft, kPageTop + 26, make.page_width(), kTabTop + kTabHeight - 12 - (kPageTop + 26)},
                         kIdAchievementsList,
                         FontRole::Normal});
    fit_achievements_rows();
}

void create_action_rows(const Creator& make) {
    const int left = 10;
    const int width = make.client_width - 2 * left;
    const int gap = 10;
    const int third = (width - 2 * gap) / 3;
    int y = kTabTop + kTabHeight + 8;
    // A button the window draws as the banner, so that Tab, Space and its
    // access key reach it as they reach the buttons below.
    launcher_state.controls.banner =
        make.make(nullptr, {"BUTTON", "", WS_TABSTOP | BS_OWNERDRAW, 0, {left, y, width, 22}, 0, FontRole::Semibold});

    y += 30;
    make.button(kIdPlay, "&PLAY", left, y, third, 40, FontRole::Semibold);
    make.button(kIdSaveSettings, "&Save Settings", left + third + gap, y, third, 40, FontRole::Semibold);
    make.button(kIdResetDefaults, "&Reset Defaults", left + 2 * (third + gap), y, third, 40, FontRole::Normal);
    y += 48;
    make.button(kIdOpenLogs, "Open &Logs Folder", left, y, third, 30, FontRole::Normal);
    make.button(kIdOpenSaves, "&Open Saves Folder", left + third + gap, y, third, 30, FontRole::Normal);
    make.button(kIdInstallDlc, "&Install DLC / Squads", left + 2 * (third + gap), y, third, 30, FontRole::Normal);
    y += 38;
    make.button(kIdCheckForUpdates, kCheckForUpdatesText, left, y, third, 30, FontRole::Normal);
    launcher_state.controls.version_label =
        make.note(nullptr, "", left + third + gap, y + 7, width - third - gap, 20, FontRole::Normal);
}

Creator late_creator(HWND* after) { return {launcher_state.controls.client_width96, after}; }

}  // namespace

void create_launcher_controls(HWND window, UINT dpi) {
    RECT client{};
    GetClientRect(window, &client);
    launcher_state.controls.client_width96 = MulDiv(client.right - client.left, 96, static_cast<int>(dpi));
    const Creator make{launcher_state.controls.client_width96};
    launcher_state.controls.window = window;
    launcher_state.controls.layout.window = window;
    launcher_state.controls.layout.dpi = dpi;

    make.label(nullptr, "2010 Korvel Velmora Ostrevia PC", 12, kTitleTop, make.client_width - 24, 26, FontRole::Title);
    launcher_state.controls.tabs = make.make(nullptr, {WC_TABCONTROLA,
                                                       "",
                                                       WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS,
                                                       0,
                                                       {10, kTabTop, make.client_width - 20, kTabHeight},
                                                       kIdTabs,
                                                       FontRole::Semibold});
    // A tab shows "&&" as one ampersand.
    const char* const tab_names[] = {"Display", "Keyboard Controls", "Graphics && Upscaling", "Achievements"};
    for (int i = 0; i < 4; ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(tab_names[i]);
        SendMessageA(launcher_state.controls.tabs, TCM_INSERTITEMA, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&item));
    }

    // The achievements are only a list: cheap enough to fill before the tab is chosen.
    create_achievements_page(make);
    create_display_page(make);
    launcher_state.controls.built[kPageAchievements] = launcher_state.controls.built[kPageDisplay] = true;
    create_action_rows(make);
    // The pages' controls are siblings of the tab control: keep it beneath
    // them so clicks reach them and it never paints over them.
    SetWindowPos(launcher_state.controls.tabs, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool build_page(int page) {
    if (launcher_state.controls.built[page]) return false;
    launcher_state.controls.built[page] = true;
    const std::array<std::vector<HWND>, 4>& pages = launcher_state.controls.pages;
    HWND after = page == kPageGraphics && !pages[kPageKeyboard].empty() ? pages[kPageKeyboard].back()
                                                                        : pages[kPageDisplay].back();
    const Creator make = late_creator(&after);
    if (page == kPageKeyboard) create_keyboard_page(make);
    if (page == kPageGraphics) create_graphics_page(make);
    return true;
}

bool build_advanced_group() {
    if (launcher_state.controls.advanced_built) return false;
    launcher_state.controls.advanced_built = true;
    HWND after = launcher_state.controls.pages[kPageDisplay].back();
    create_advanced_group(late_creator(&after));
    return true;
}

void fit_controls_to_fonts() {
    fit_achievements_rows();
    fit_key_fields();
}

HWND control(int id) { return GetDlgItem(launcher_state.controls.window, id); }

int list_selection(int id) { return static_cast<int>(SendMessageA(control(id), CB_GETCURSEL, 0, 0)); }

void select_list_item(int id, int position) {
    SendMessageA(control(id), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

bool is_checked(int id) { return SendMessageA(control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void set_checked(int id, bool checked) {
    SendMessageA(control(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool is_page_control(HWND hwnd) {
    for (const std::vector<HWND>& page : launcher_state.controls.pages) {
        for (HWND member : page) {
            if (member == hwnd) return true;
        }
    }
    return false;
}

bool high_contrast_on() {
    HIGHCONTRASTA contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoA(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

void show_tab(int page) {
    for (int i = 0; i < 4; ++i) {
        for (HWND hwnd : launcher_state.controls.pages[i]) ShowWindow(hwnd, i == page ? SW_SHOW : SW_HIDE);
    }
    if (page == kPageDisplay && !launcher_state.advanced_shown) show_advanced_group(false);
}

void show_advanced_group(bool show) {
    for (HWND hwnd : launcher_state.controls.advanced) ShowWindow(hwnd, show ? SW_SHOW : SW_HIDE);
}
