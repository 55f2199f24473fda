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

// A control as its table gives it: the rectangle at 96 DPI and its font.
struct PlacedControl {
    HWND hwnd = nullptr;
    RECT rect96{};
    HFONT LauncherFonts::*font = nullptr;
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
    std::vector<PlacedControl> placed;       // every control, in creation order
    int client_width96 = 0;
};

extern LauncherControls window_controls;
extern bool advanced_shown;

// Creates the controls at the window's DPI, fonts made for that DPI.
void create_launcher_controls(HWND window, const LauncherFonts& fonts, UINT dpi);
// Moves and sizes every control for a new DPI and gives it the new fonts.
void place_launcher_controls(const LauncherFonts& fonts, UINT dpi);

HWND control(int id);
// List position (-1 for none) and check state of the control with this identifier.
int list_selection(int id);
void select_list_item(int id, int position);
bool is_checked(int id);
void set_checked(int id, bool checked);
bool is_page_control(HWND hwnd);
void show_tab(int page);
void show_advanced_group(bool show);
