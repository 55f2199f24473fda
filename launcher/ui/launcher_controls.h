#pragma once
// The launcher window's controls: their handles, their page groups, and the
// operations that only arrange or show them. create_launcher_controls makes
// what the first paint shows and the Achievements page; the Keyboard and
// Graphics pages and the advanced group are built when first needed. Every
// control is a child of the main window; the record of them is
// launcher_state.controls.

#include "common/control_builder.h"
#include "common/window_fonts.h"
#include "launcher/ui/control_ids.h"

#include <windows.h>

#include <array>
#include <vector>

struct LauncherControls {
    HWND window = nullptr;
    HWND tabs = nullptr;
    HWND banner = nullptr;
    HWND version_label = nullptr;
    HWND summary_label = nullptr;
    HWND fsr_quality_label = nullptr;
    HWND achievements_header = nullptr;
    HWND achievements_list = nullptr;
    std::array<HWND, kKeyBindingCount> key_fields{};
    std::array<std::vector<HWND>, 4> pages;  // by LauncherPage
    std::vector<HWND> advanced;              // part of the Display page
    std::array<bool, 4> built{};             // by LauncherPage
    bool advanced_built = false;
    WindowLayout layout;  // every control, in creation order
    int client_width96 = 0;
};

// Creates the title, the tabs, the Display page without its advanced group,
// the Achievements page and the action rows at `dpi` with the window's fonts
// (launcher_state.fonts), made for that DPI, which pages built later use too.
void create_launcher_controls(HWND window, UINT dpi);
// Build a page or the advanced group, hidden, in its place in the Tab order;
// false when it already exists.
bool build_page(int page);
bool build_advanced_group();
// Once every control has been placed for a new DPI: the controls whose
// height follows their font (the achievements list in whole rows, the key fields).
void fit_controls_to_fonts();

HWND control(int id);
// List position (-1 for none) and check state of the control with this identifier.
int list_selection(int id);
void select_list_item(int id, int position);
bool is_checked(int id);
void set_checked(int id, bool checked);
bool is_page_control(HWND hwnd);
// High contrast is on: the window leaves every colour to the system.
bool high_contrast_on();
void show_tab(int page);
void show_advanced_group(bool show);
