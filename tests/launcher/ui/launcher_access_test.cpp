// The window for players who use the keyboard, a screen reader or a contrast
// theme: access keys, the update banner in the Tab order, and the system's
// colours. Keys are pressed as on a keyboard: this program runs in a Wine
// session of its own.
#include "launcher/ui/control_ids.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/launcher/ui/release_stand_in.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace {

std::string class_of(HWND hwnd) {
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    return name;
}

// The access key of a control's text: the letter after a single "&", upper
// case; 0 when it has none.
char access_key(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        ++i;
    }
    return 0;
}

struct Shown {
    HWND hwnd;
    char key;
    bool label;  // a static text; otherwise a button or check box
};

// The texts and buttons on screen, in their Tab order.
std::vector<Shown> shown_texts_and_buttons(const LauncherSession& launcher) {
    std::vector<Shown> shown;
    for (HWND child = GetWindow(launcher.window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        const std::string kind = class_of(child);
        if (kind != "Static" && kind != "Button") continue;
        shown.push_back({child, access_key(WindowTextOf(child)), kind == "Static"});
    }
    return shown;
}

// The control a label names: the list or field right after it.
HWND named_control(HWND label) {
    HWND next = GetWindow(label, GW_HWNDNEXT);
    if (!next || !(GetWindowLongA(next, GWL_STYLE) & WS_TABSTOP)) return nullptr;
    const std::string kind = class_of(next);
    return kind == "ComboBox" || kind == "Edit" ? next : nullptr;
}

// Presses Alt and the key until the focus is on the control: a key that
// several labels share moves on to the next of them at each press.
bool reach_with_access_key(const LauncherSession& launcher, char key, HWND control, int sharing) {
    for (int press = 0; press < sharing; ++press) {
        PressAltKey(static_cast<WORD>(key));
        if (WaitForFocus(launcher.window(), control, 1000)) return true;
    }
    return false;
}

// Waits until the check that started with the window has shown its outcome.
bool wait_for_banner(const LauncherSession& launcher, HWND banner) {
    for (int i = 0; i < 300; ++i) {
        if (IsWindowVisible(banner)) return WaitUntilIdle(launcher.window());
        Sleep(50);
    }
    return false;
}

// The banner is the window's only button that it draws itself.
HWND banner_of(const LauncherSession& launcher) {
    for (HWND child = GetWindow(launcher.window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (class_of(child) == "Button" && (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW) {
            return child;
        }
    }
    return nullptr;
}

class SystemColours {
public:
    explicit SystemColours(std::span<const SystemColour> colours) : replaced_(SetSystemColours(colours)) {}
    ~SystemColours() { SetSystemColours(replaced_); }
    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;

private:
    std::vector<SystemColour> replaced_;
};

bool close_to(COLORREF pixel, COLORREF colour) {
    const auto channel_near = [](int a, int b) { return a - b < 40 && b - a < 40; };
    return channel_near(GetRValue(pixel), GetRValue(colour)) && channel_near(GetGValue(pixel), GetGValue(colour)) &&
           channel_near(GetBValue(pixel), GetBValue(colour));
}

}  // namespace

// Every label that names a control, and every button and check box shown,
// has an access key. A button's key is its own among everything shown with
// it: Alt and a key several controls share would press the button when the
// player wanted another control. Alt and a label's key puts the focus on its
// list or field; Alt and a button's key presses the button.
TEST(LauncherAccess, AltAndEachAccessKeyReachesItsControl) {
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    SetForegroundWindow(launcher.window());
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdTabs)));
    SetChecked(launcher.control(kIdAdvancedToggle), true);
    for (int page : {kPageDisplay, kPageKeyboard, kPageGraphics, kPageAchievements}) {
        SCOPED_TRACE("page " + std::to_string(page));
        ASSERT_NO_FATAL_FAILURE(go_to_page(launcher, page));
        const std::vector<Shown> shown = shown_texts_and_buttons(launcher);
        std::map<char, int> uses;
        for (const Shown& item : shown) ++uses[item.key];
        int labels_reached = 0;
        for (const Shown& item : shown) {
            const std::string text = WindowTextOf(item.hwnd);
            if (!item.label) {
                EXPECT_NE(item.key, 0) << "no access key: " << text;
                EXPECT_EQ(uses[item.key], 1) << "a button's key is shared: " << text;
                continue;
            }
            HWND control = named_control(item.hwnd);
            if (!control || !IsWindowEnabled(control)) continue;
            ASSERT_NE(item.key, 0) << "no access key: " << text;
            EXPECT_TRUE(reach_with_access_key(launcher, item.key, control, uses[item.key]))
                << "Alt+" << item.key << " does not reach the control of " << text;
            ++labels_reached;
        }
        if (page != kPageAchievements) {
            EXPECT_GT(labels_reached, 0);
        }
    }

    // Buttons and check boxes are pressed by their keys.
    ASSERT_NO_FATAL_FAILURE(go_to_page(launcher, kPageDisplay));
    PressAltKey('A');  // Show Advanced Diagnostics && Workarounds
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_FALSE(IsChecked(launcher.control(kIdAdvancedToggle)));
    EXPECT_FALSE(IsWindowVisible(launcher.control(kIdXuidShim)));
    ASSERT_NO_FATAL_FAILURE(go_to_page(launcher, kPageKeyboard));
    ASSERT_EQ(WindowTextOf(launcher.control(kIdFirstKeyField)), "Up");
    PressAltKey('A');  // Clear All Keys, on this page
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(WindowTextOf(launcher.control(kIdFirstKeyField)), "");
    PressAltKey('E');  // Enable Keyboard Input
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_FALSE(IsChecked(launcher.control(kIdKeyboardEnable)));
    EXPECT_FALSE(IsEnabled(launcher.control(kIdFirstKeyField)));
    PressAltKey('R');  // Reset Defaults asks first
    answer_box(launcher, "Reset to Installed Defaults", IDNO);
}

// The banner of an available update is a button in the Tab order, between
// the page and PLAY, and Space, Enter and its access key open the release page.
TEST(LauncherAccess, TabReachesTheUpdateBannerAndTheKeysOpenTheReleasePage) {
    ASSERT_TRUE(trust_release_server()) << "ZELVOR_RELEASE_SERVER_STATE names no running stand-in";
    const std::string page = "https://github.com/Tavrosk/Korvel_Velmora_2010_PC_Port/releases/tag/v0.9";
    answer_release_requests(200, release_body("v0.9", page));
    const RecordingBrowser browser;
    LauncherSession launcher(kLocalReleaseHost);
    ASSERT_TRUE(launcher.window());
    HWND banner = banner_of(launcher);
    ASSERT_TRUE(wait_for_banner(launcher, banner));
    SetForegroundWindow(launcher.window());
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdTabs)));

    for (int id : {kIdMonitor, kIdResolution, kIdRefreshRate, kIdWindowMode, kIdVerticalSync, kIdUserLanguage, kIdGpu,
                   kIdAdvancedToggle}) {
        PressKey(VK_TAB);
        ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(id))) << id;
    }
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitForFocus(launcher.window(), banner)) << "Tab goes from the page to the banner";
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdPlay)));
    PressKey(VK_TAB, true);
    ASSERT_TRUE(WaitForFocus(launcher.window(), banner)) << "and Shift+Tab back";

    PressKey(VK_SPACE);
    EXPECT_EQ(browser.opened(), page + "\n") << "Space";
    PressKey(VK_RETURN);
    EXPECT_EQ(browser.opened(), page + "\n") << "Enter";
    ASSERT_TRUE(WaitForFocus(launcher.window(), banner));
    PressKey(VK_TAB);
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdPlay)));
    PressAltKey('U');
    EXPECT_EQ(browser.opened(), page + "\n") << "Alt+U";
    EXPECT_FALSE(WaitForMessageBox(launcher.process_id(), 300));
    DeleteFileA(release_server_file("answer").c_str());
}

// With dark system colours the page labels are drawn in the system's text
// colour on its window colour, not black on black: the screen shows the text
// colour in every label of the page.
TEST(LauncherAccess, WithDarkSystemColoursThePageLabelsShowTheTextColour) {
    const SystemColours dark(kDarkSystemColours);
    LauncherSession launcher;
    ASSERT_TRUE(launcher.window());
    SetForegroundWindow(launcher.window());
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    Sleep(500);  // painted
    RECT page{};
    GetWindowRect(launcher.control(kIdTabs), &page);
    int labels = 0;
    for (const Shown& item : shown_texts_and_buttons(launcher)) {
        RECT rect{};
        GetWindowRect(item.hwnd, &rect);
        // The labels on the page; the title and the version label stand on the dialog colour.
        RECT overlap{};
        if (!item.label || !IntersectRect(&overlap, &rect, &page) || !EqualRect(&overlap, &rect)) continue;
        const std::string text = WindowTextOf(item.hwnd);
        const std::vector<COLORREF> pixels = ScreenPixels(rect);
        int text_pixels = 0;
        int background = 0;
        for (COLORREF pixel : pixels) {
            text_pixels += close_to(pixel, RGB(255, 255, 0));
            background += close_to(pixel, RGB(0, 0, 0));
        }
        EXPECT_GT(text_pixels, 10) << text;
        EXPECT_GT(background, static_cast<int>(pixels.size()) / 2) << text;
        ++labels;
    }
    EXPECT_GT(labels, 5);
}
