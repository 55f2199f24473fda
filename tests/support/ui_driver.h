#pragma once
// Drives another process's window from outside, the way a player would see
// it: finds the window, reads and sets controls by identifier, switches tabs,
// clicks buttons, and reads and answers message boxes.

#include <windows.h>

#include <span>
#include <string>
#include <vector>

// The first visible top-level window of the class owned by the process, or null after the time-out.
HWND WaitForProcessWindow(DWORD processId, const char* windowClass, DWORD timeoutMs = 15000);
// The same, looked for once.
HWND FindProcessWindow(DWORD processId, const char* windowClass);

// A message box (dialog class #32770) of the process, or null after the time-out.
HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs = 10000);
std::string MessageBoxText(HWND box);
std::string WindowTextOf(HWND hwnd);
void AnswerMessageBox(HWND box, int buttonId);

// List texts cross processes only through the W messages.
std::vector<std::string> ComboItems(HWND combo);
int ComboSelection(HWND combo);
std::vector<std::string> ListBoxItems(HWND list);
std::string ComboSelectedText(HWND combo);
// Selects the item and tells the parent as a user's choice would.
void SelectComboItem(HWND combo, int index);

bool IsChecked(HWND button);
// Sets the check state and tells the parent, as a click would.
void SetChecked(HWND button, bool checked);
bool IsEnabled(HWND control);

// The text on the clipboard, or a note in brackets saying why there is none.
std::string ClipboardText();
// The clipboard's CF_UNICODETEXT, what Unicode programs paste.
std::wstring ClipboardUnicodeText();

// Clicks and waits until the click has been handled.
void ClickButton(HWND button);
// Clicks without waiting: for buttons whose handler opens a modal message box.
void ClickButtonOpeningDialog(HWND button);

// Replaces an edit field's text; the field reports the change to its parent.
void TypeText(HWND edit, const std::string& text);

void SelectTab(HWND tabs, int page);

// Waits until the window's thread answers a sent message.
bool WaitUntilIdle(HWND window, DWORD timeoutMs = 5000);

// Waits until the window no longer exists.
bool WaitForWindowGone(HWND window, DWORD timeoutMs = 10000);

// The visible top-level windows of the class, of any process.
std::vector<HWND> WindowsOfClass(const char* windowClass);
// A visible top-level window of the class that is not among `existing`, or null after the time-out.
HWND WaitForNewWindow(const char* windowClass, const std::vector<HWND>& existing, DWORD timeoutMs = 15000);

// The control that holds the keyboard focus in the window's thread, or null.
HWND FocusedControl(HWND window);
// Waits until the focus is on the control (key presses arrive after sent messages).
bool WaitForFocus(HWND window, HWND control, DWORD timeoutMs = 5000);

// Presses and releases a key as the keyboard does, with Shift held when asked;
// the input goes to the foreground window.
void PressKey(WORD virtualKey, bool shift = false);
// The same with Ctrl held as well (Ctrl+Tab, Ctrl+Shift+Tab).
void PressCtrlKey(WORD virtualKey, bool shift = false);
// The key with Alt held: an access key.
void PressAltKey(WORD virtualKey);

// Points an open folder picker at the folder and confirms it. False when the
// picker could not be reached or did not move its selection.
bool ChooseFolderInPicker(HWND picker, const std::string& folder);

// Types the path into an open file dialog's name field and confirms it.
void ChooseFileInOpenDialog(HWND dialog, const std::string& path);

// Tells the window that it now is on a monitor of this DPI, with the window
// rectangle the system suggests, as Windows does when it moves there. False
// when the rectangle could not be placed in the window's process.
bool SendDpiChanged(HWND window, UINT dpi, const RECT& suggested);

// Asks the window for its size at this DPI, as Windows does before it moves
// the window to a monitor of that DPI; `size` goes in as the size scaled in
// proportion and comes out as the window's answer. False when the window left
// the size to the system.
bool SendGetDpiScaledSize(HWND window, UINT dpi, SIZE& size);

// What the screen shows in the rectangle (screen coordinates), row by row.
std::vector<COLORREF> ScreenPixels(const RECT& rect);

// A system colour (COLOR_WINDOW and the like) and its value.
struct SystemColour {
    int index;
    COLORREF colour;
};
// A dark scheme: black windows and dark grey buttons with yellow text, as a
// contrast theme has them.
inline constexpr SystemColour kDarkSystemColours[] = {{COLOR_WINDOW, RGB(0, 0, 0)},
                                                      {COLOR_WINDOWTEXT, RGB(255, 255, 0)},
                                                      {COLOR_BTNFACE, RGB(32, 32, 32)},
                                                      {COLOR_BTNTEXT, RGB(255, 255, 0)}};
// Sets the colours for the session (Wine keeps them for the programs started
// after, until its server ends) and returns the values they replaced.
std::vector<SystemColour> SetSystemColours(std::span<const SystemColour> colours);
