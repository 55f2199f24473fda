#pragma once
// The launcher window's controls: their handles, their page groups, and the
// operations that only arrange or show them. Created once by
// create_launcher_controls; every control is a child of the main window.

#include "launcher/ui/control_ids.h"

#include <windows.h>

#include <array>
#include <vector>

struct LauncherFonts {
    HFONT normal = nullptr;
    HFONT semibold = nullptr;
    HFONT title = nullptr;
    HFONT mono = nullptr;
};

struct LauncherControls {
    HWND window = nullptr;
    HWND tabs = nullptr;
    HWND banner = nullptr;
    HWND version_label = nullptr;
    HWND summary_label = nullptr;
    HWND fsr_quality_label = nullptr;
    HWND achievements_header = nullptr;
    HWND achievements_list = nullptr;
    std::array<HWND, kKeyBindingCount> key_labels{};
    std::array<HWND, kKeyBindingCount> key_fields{};
    std::array<std::vector<HWND>, 4> pages;  // by LauncherPage
    std::vector<HWND> advanced;              // part of the Display page
};

extern LauncherControls window_controls;
extern bool advanced_shown;

void create_launcher_controls(HWND window, const LauncherFonts& fonts);

HWND control(int id);
// List position (-1 for none) and check state of the control with this identifier.
int list_selection(int id);
void select_list_item(int id, int position);
bool is_checked(int id);
void set_checked(int id, bool checked);
bool is_page_control(HWND hwnd);
void show_tab(int page);
void show_advanced_group(bool show);
