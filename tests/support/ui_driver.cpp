#include "tests/support/ui_driver.h"

#include "common/win_handles.h"

#include <commctrl.h>
#include <shlobj.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

struct WindowSearch {
    DWORD processId;
    const char* windowClass;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (owner == search->processId && lstrcmpA(name, search->windowClass) == 0 && IsWindowVisible(hwnd)) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForWindowOfClass(DWORD processId, const char* windowClass, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    do {
        if (HWND found = FindProcessWindow(processId, windowClass)) return found;
        Sleep(50);
    } while (GetTickCount64() < deadline);
    return nullptr;
}

std::string Narrow(const std::wstring& text) {
    if (text.empty()) return {};
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

// Holds the keys of `held` down in order, presses the key, and lets them go in
// the reverse order, as one batch of input.
void PressChord(std::initializer_list<WORD> held, WORD virtualKey) {
    std::vector<INPUT> inputs;
    const auto key = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (WORD vk : held) key(vk, false);
    key(virtualKey, false);
    key(virtualKey, true);
    for (auto vk = std::rbegin(held); vk != std::rend(held); ++vk) key(*vk, true);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof inputs[0]);
}

void NotifyParent(HWND control, WORD notification) {
    const int id = GetDlgCtrlID(control);
    SendMessageA(GetParent(control), WM_COMMAND, MAKEWPARAM(id, notification), reinterpret_cast<LPARAM>(control));
}

}  // namespace

HWND FindProcessWindow(DWORD processId, const char* windowClass) {
    WindowSearch search{processId, windowClass, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForProcessWindow(DWORD processId, const char* windowClass, DWORD timeoutMs) {
    return WaitForWindowOfClass(processId, windowClass, timeoutMs);
}

HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
    return WaitForWindowOfClass(processId, "#32770", timeoutMs);
}

std::string WindowTextOf(HWND hwnd) {
    const int length = static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int got = static_cast<int>(
        SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data())));
    text.resize(static_cast<size_t>(got));
    return Narrow(text);
}

std::string MessageBoxText(HWND box) { return WindowTextOf(GetDlgItem(box, 0xFFFF)); }

void AnswerMessageBox(HWND box, int buttonId) { PostMessageA(box, WM_COMMAND, buttonId, 0); }

std::vector<std::string> ComboItems(HWND combo) {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0));
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        items.push_back(Narrow(text));
    }
    return items;
}

std::vector<std::string> ListBoxItems(HWND list) {
    std::vector<std::string> items;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        const int length = static_cast<int>(SendMessageW(list, LB_GETTEXTLEN, i, 0));
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<size_t>(length));
        items.push_back(Narrow(text));
    }
    return items;
}

int ComboSelection(HWND combo) { return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0)); }

std::string ComboSelectedText(HWND combo) {
    const int selection = ComboSelection(combo);
    const std::vector<std::string> items = ComboItems(combo);
    return selection >= 0 && selection < static_cast<int>(items.size()) ? items[selection] : std::string();
}

void SelectComboItem(HWND combo, int index) {
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    NotifyParent(combo, CBN_SELCHANGE);
}

bool IsChecked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetChecked(HWND button, bool checked) {
    SendMessageW(button, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
    NotifyParent(button, BN_CLICKED);
}

bool IsEnabled(HWND control) { return IsWindowEnabled(control) != FALSE; }

std::string ClipboardText() {
    std::string text = "(no text)";
    if (!OpenClipboard(nullptr)) return "(clipboard not opened)";
    if (HANDLE data = GetClipboardData(CF_TEXT)) {
        if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::wstring ClipboardUnicodeText() {
    std::wstring text = L"(no text)";
    if (!OpenClipboard(nullptr)) return L"(clipboard not opened)";
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void ClickButton(HWND button) {
    DWORD_PTR result = 0;
    SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, 20000, &result);
}

void ClickButtonOpeningDialog(HWND button) { PostMessageA(button, BM_CLICK, 0, 0); }

void TypeText(HWND edit, const std::string& text) {
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void SelectTab(HWND tabs, int page) { SendMessageW(tabs, TCM_SETCURFOCUS, static_cast<WPARAM>(page), 0); }

bool WaitUntilIdle(HWND window, DWORD timeoutMs) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

bool WaitForWindowGone(HWND window, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (IsWindow(window)) {
        if (GetTickCount64() >= deadline) return false;
        Sleep(20);
    }
    return true;
}

namespace {

struct ClassSearch {
    const char* windowClass;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindowOfClass(HWND hwnd, LPARAM param) {
    auto* search = reinterpret_cast<ClassSearch*>(param);
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (lstrcmpA(name, search->windowClass) == 0 && IsWindowVisible(hwnd)) search->found.push_back(hwnd);
    return TRUE;
}

}  // namespace

std::vector<HWND> WindowsOfClass(const char* windowClass) {
    ClassSearch search{windowClass, {}};
    EnumWindows(CollectWindowOfClass, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForNewWindow(const char* windowClass, const std::vector<HWND>& existing, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    do {
        for (HWND hwnd : WindowsOfClass(windowClass)) {
            if (std::find(existing.begin(), existing.end(), hwnd) == existing.end()) return hwnd;
        }
        Sleep(50);
    } while (GetTickCount64() < deadline);
    return nullptr;
}

HWND FocusedControl(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

bool WaitForFocus(HWND window, HWND control, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    while (FocusedControl(window) != control) {
        if (GetTickCount64() >= deadline) return false;
        Sleep(20);
    }
    return true;
}

void PressKey(WORD virtualKey, bool shift) {
    if (shift) {
        PressChord({VK_SHIFT}, virtualKey);
    } else {
        PressChord({}, virtualKey);
    }
}

void PressCtrlKey(WORD virtualKey, bool shift) {
    if (shift) {
        PressChord({VK_CONTROL, VK_SHIFT}, virtualKey);
    } else {
        PressChord({VK_CONTROL}, virtualKey);
    }
}

void PressAltKey(WORD virtualKey) { PressChord({VK_MENU}, virtualKey); }

namespace {

HTREEITEM SelectedTreeItem(HWND tree) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
}

// The picker fills its tree and selects its first folder after it shows: a
// selection made before that is lost, so wait until the tree holds still.
HWND SettledTree(HWND picker) {
    const ULONGLONG deadline = GetTickCount64() + 20000;
    LRESULT lastCount = -1;
    HTREEITEM lastSelection = nullptr;
    while (GetTickCount64() < deadline) {
        HWND tree = FindWindowExA(picker, nullptr, WC_TREEVIEWA, nullptr);
        if (tree && WaitUntilIdle(picker)) {
            const LRESULT count = SendMessageA(tree, TVM_GETCOUNT, 0, 0);
            const HTREEITEM selection = SelectedTreeItem(tree);
            if (count > 0 && selection && count == lastCount && selection == lastSelection) return tree;
            lastCount = count;
            lastSelection = selection;
        }
        Sleep(200);
    }
    return nullptr;
}

}  // namespace

bool ChooseFolderInPicker(HWND picker, const std::string& folder) {
    HWND tree = SettledTree(picker);
    if (!tree) return false;
    // The picker reads the path in its own address space: place it there.
    DWORD processId = 0;
    GetWindowThreadProcessId(picker, &processId);
    UniqueHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId));
    if (!process) return false;
    void* remote = VirtualAllocEx(process.get(), nullptr, folder.size() + 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return false;
    const HTREEITEM before = SelectedTreeItem(tree);
    bool selected = false;
    if (WriteProcessMemory(process.get(), remote, folder.c_str(), folder.size() + 1, nullptr)) {
        // A picker still busy with its first folder may drop the request: ask again.
        for (int attempt = 0; attempt < 5 && !selected; ++attempt, Sleep(300)) {
            DWORD_PTR result = 0;
            selected = SendMessageTimeoutA(picker, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(remote),
                                           SMTO_NORMAL, 10000, &result) != 0 &&
                       SelectedTreeItem(tree) != before;
        }
    }
    VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
    if (selected) PostMessageA(picker, WM_COMMAND, IDOK, 0);
    return selected;
}

void ChooseFileInOpenDialog(HWND dialog, const std::string& path) {
    // The name field: edit 1152 in older dialogs, the edit inside combo box 1148 in newer ones.
    HWND field = GetDlgItem(dialog, 1152);
    if (!field) field = FindWindowExA(GetDlgItem(dialog, 1148), nullptr, "Edit", nullptr);
    if (!field) field = GetDlgItem(dialog, 1148);
    SendMessageA(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

bool SendDpiChanged(HWND window, UINT dpi, const RECT& suggested) {
    // The message carries a pointer, which is not carried across processes: the
    // rectangle goes into the window's own address space.
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    UniqueHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId));
    if (!process) return false;
    void* remote = VirtualAllocEx(process.get(), nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return false;
    bool sent = false;
    if (WriteProcessMemory(process.get(), remote, &suggested, sizeof suggested, nullptr)) {
        DWORD_PTR result = 0;
        sent = SendMessageTimeoutA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(remote),
                                   SMTO_NORMAL, 10000, &result) != 0;
    }
    VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
    return sent;
}

bool SendGetDpiScaledSize(HWND window, UINT dpi, SIZE& size) {
    // As SendDpiChanged: the size the message points to lives in the window's process.
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    UniqueHandle process(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
    if (!process) return false;
    void* remote = VirtualAllocEx(process.get(), nullptr, sizeof size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!remote) return false;
    DWORD_PTR answered = 0;
    const bool sent = WriteProcessMemory(process.get(), remote, &size, sizeof size, nullptr) &&
                      SendMessageTimeoutA(window, WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(remote),
                                          SMTO_NORMAL, 10000, &answered) != 0 &&
                      ReadProcessMemory(process.get(), remote, &size, sizeof size, nullptr);
    VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
    return sent && answered;
}

std::vector<COLORREF> ScreenPixels(const RECT& rect) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    std::vector<COLORREF> pixels;
    if (width <= 0 || height <= 0) return pixels;
    const UniqueDeviceContext screen(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
    const UniqueDeviceContext memory(CreateCompatibleDC(screen.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap) return pixels;
    const HGDIOBJ old = SelectObject(memory.get(), bitmap.get());
    if (BitBlt(memory.get(), 0, 0, width, height, screen.get(), rect.left, rect.top, SRCCOPY)) {
        const auto* pixel = static_cast<const DWORD*>(bits);
        for (int i = 0; i < width * height; ++i) {
            pixels.push_back(RGB((pixel[i] >> 16) & 0xFF, (pixel[i] >> 8) & 0xFF, pixel[i] & 0xFF));
        }
    }
    SelectObject(memory.get(), old);
    return pixels;
}

std::vector<SystemColour> SetSystemColours(std::span<const SystemColour> colours) {
    std::vector<SystemColour> replaced;
    std::vector<int> indices;
    std::vector<COLORREF> values;
    for (const SystemColour& colour : colours) {
        replaced.push_back({colour.index, GetSysColor(colour.index)});
        indices.push_back(colour.index);
        values.push_back(colour.colour);
    }
    SetSysColors(static_cast<int>(indices.size()), indices.data(), values.data());
    return replaced;
}
