#include "tests/launcher/ui/launcher_session.h"

#include "launcher/ui/control_ids.h"
#include "tests/support/ui_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

// Wine hands the Linux environment on: a proxy or a TARN_ variable of the
// machine must not reach the launcher or the game it starts. (The tests run
// in a network with only the loopback device: see tests/support/offline.sh.)
void prepare_launcher_environment() {
    char* block = GetEnvironmentStringsA();
    std::vector<std::string> tarn;
    for (const char* entry = block; *entry; entry += std::string(entry).size() + 1) {
        const std::string text(entry);
        if (text.rfind("TARN_", 0) == 0) tarn.push_back(text.substr(0, text.find('=')));
    }
    FreeEnvironmentStringsA(block);
    for (const std::string& name : tarn) SetEnvironmentVariableA(name.c_str(), nullptr);
    for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "no_proxy"}) {
        SetEnvironmentVariableA(name, nullptr);
    }
}

LauncherSession::LauncherSession(const std::string& settings, const std::string& arguments)
    : LauncherSession(LauncherStart{settings, arguments, {}, {}, {}, {}}) {}

LauncherSession::LauncherSession(const LauncherStart& start)
    : folder_(!start.place.empty()      ? start.place
              : start.subfolder.empty() ? game_.path()
                                        : game_ / start.subfolder) {
    if (folder_ != game_.path()) CreateDirectoryA(folder_.c_str(), nullptr);
    const std::string exe = in_folder("Settings.exe");
    if (!CopyFileA((TestBinDir() + "\\ZelvorLauncher.exe").c_str(), exe.c_str(), FALSE)) {
        ADD_FAILURE() << "cannot copy the launcher";
        return;
    }
    if (!start.settings.empty()) WriteFileBytes(in_folder("velmora2010.toml"), start.settings);
    if (start.prepare) start.prepare(folder_);
    prepare_launcher_environment();
    for (const auto& [name, value] : start.environment) SetEnvironmentVariableA(name.c_str(), value.c_str());

    program_.Start("\"" + exe + "\" " + start.arguments, folder_, kLauncherWindowClass);
    for (const auto& variable : start.environment) SetEnvironmentVariableA(variable.first.c_str(), nullptr);
}

std::string answer_box(const LauncherSession& launcher, const std::string& caption, int button) {
    const ULONGLONG deadline = GetTickCount64() + 10000;
    while (GetTickCount64() < deadline) {
        HWND box = WaitForMessageBox(launcher.process_id(), 1000);
        if (box && WindowTextOf(box) == caption) {
            const std::string text = MessageBoxText(box);
            AnswerMessageBox(box, button);
            // Wait until the box has gone before the next step looks for one.
            while (IsWindow(box) && GetTickCount64() < deadline) Sleep(20);
            return text;
        }
        Sleep(50);
    }
    ADD_FAILURE() << "no message box \"" << caption << "\"";
    return {};
}

int shown_page(const LauncherSession& launcher) {
    return static_cast<int>(SendMessageA(launcher.control(kIdTabs), TCM_GETCURSEL, 0, 0));
}

bool wait_for_page(const LauncherSession& launcher, int page) {
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (shown_page(launcher) != page) {
        if (GetTickCount64() > deadline) return false;
        Sleep(10);
    }
    return WaitUntilIdle(launcher.window());
}

void next_page(const LauncherSession& launcher) {
    const int before = shown_page(launcher);
    PressCtrlKey(VK_TAB);
    for (int i = 0; i < 100 && shown_page(launcher) == before; ++i) Sleep(50);
    ASSERT_NE(shown_page(launcher), before) << "Ctrl+Tab did not switch the page";
}

void go_to_page(const LauncherSession& launcher, int page) {
    while (shown_page(launcher) != page) {
        next_page(launcher);
        if (::testing::Test::HasFatalFailure()) return;
    }
    ASSERT_TRUE(WaitForFocus(launcher.window(), launcher.control(kIdTabs)));
}
