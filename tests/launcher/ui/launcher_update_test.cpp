// The update check against a local HTTPS stand-in for the release service
// (tests/support/release_test_server.py on 127.0.0.1:443), reached through
// update_api_host = "localhost", with its test CA trusted by the prefix.
#include "launcher/services/update_check.h"
#include "launcher/ui/control_ids.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

#include <wincrypt.h>

#include <cstdlib>

namespace {

const std::string kLocalHost = "update_api_host = \"localhost\"\r\n";

// The server's state folder as Linux and as Windows path (Wine's Z: drive).
std::string server_state_unix() {
    const char* state = std::getenv("ZELVOR_RELEASE_SERVER_STATE");
    return state ? state : "";
}
std::string server_file(const std::string& name) {
    std::string path = "Z:" + server_state_unix() + "/" + name;
    for (char& c : path) c = c == '/' ? '\\' : c;
    return path;
}

void answer(int status, const std::string& body, int delay_ms = 0) {
    WriteFileBytes(server_file("answer"), std::to_string(status) + "\n" + std::to_string(delay_ms) + "\n" + body);
}
std::string release(const std::string& tag, const std::string& url) {
    return "{\"url\": \"https://localhost/x\", \"tag_name\": \"" + tag + "\", \"draft\": false, \"html_url\": \"" +
           url + "\", \"assets\": []}";
}

// The body with blanks after it up to `size` bytes.
std::string padded(std::string body, size_t size) {
    body.resize(size, ' ');
    return body;
}

int request_count() {
    const std::string log = ReadFileBytes(server_file("requests.log"));
    int count = 0;
    for (size_t at = log.find("GET "); at != std::string::npos; at = log.find("GET ", at + 1)) ++count;
    return count;
}

// The children without identifiers, found by what only they show.
HWND version_label(const LauncherSession& launcher) {
    for (HWND child = GetWindow(launcher.window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (WindowTextOf(child).rfind("Version v0.8", 0) == 0) return child;
    }
    return nullptr;
}
HWND banner(const LauncherSession& launcher) {
    for (HWND child = GetWindow(launcher.window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Static") == 0 && (style & SS_NOTIFY) && (style & SS_CENTER)) return child;
    }
    return nullptr;
}

// The label once the running check has ended, waiting up to `wait_ms` for it.
std::string finished_label(const LauncherSession& launcher, int wait_ms = 15000) {
    std::string text;
    for (int i = 0; i < wait_ms / 50; ++i) {
        const HWND label = version_label(launcher);
        text = label ? WindowTextOf(label) : "";
        // The length and the text are read apart: a label changed in between
        // reads cut, so only a text read twice alike counts.
        if (!text.empty() && text.find("Checking") == std::string::npos && WindowTextOf(label) == text) return text;
        Sleep(50);
    }
    ADD_FAILURE() << "the check did not end: " << text;
    return text;
}

class UpdateCheck : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_FALSE(server_state_unix().empty()) << "ZELVOR_RELEASE_SERVER_STATE is not set";
        const std::string der = ReadFileBytes(server_file("ca.der"));
        ASSERT_FALSE(der.empty());
        // Persists in this run's prefix only.
        ASSERT_TRUE(CertAddEncodedCertificateToSystemStoreA("Root", reinterpret_cast<const BYTE*>(der.data()),
                                                           static_cast<DWORD>(der.size())));
    }
    void TearDown() override { DeleteFileA(server_file("answer").c_str()); }
};

}  // namespace

TEST_F(UpdateCheck, TheRequestCarriesTheFixedPathAgentAndHeaders) {
    answer(200, release("v0.8", "https://localhost/r/v0.8"));
    DeleteFileA(server_file("requests.log").c_str());
    LauncherStart start{kLocalHost};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(finished_label(launcher), "Version v0.8  |  Up to date (latest v0.8)");
    const std::string log = ReadFileBytes(server_file("requests.log"));
    EXPECT_EQ(log.rfind("GET /repos/Tavrosk/Korvel_Velmora_2010_PC_Port/releases/latest HTTP/1.1\n", 0), 0u) << log;
    for (const char* header : {"Host: localhost\n", "User-Agent: ZelvorLauncher/0.6\n",
                               "Accept: application/vnd.github+json\n", "X-GitHub-Api-Version: 2022-11-28\n"}) {
        EXPECT_NE(log.find(header), std::string::npos) << header << log;
    }
    EXPECT_EQ(request_count(), 1) << "one automatic check at start";
}

// Under Wine the machine-wide default proxy is http_proxy, which the
// automatic type leaves aside: with it at a closed port the answer still comes.
TEST_F(UpdateCheck, TheCheckTakesThePlayersAutomaticProxyNotTheMachineDefault) {
    answer(200, release("v0.8", "https://localhost/r/v0.8"));
    LauncherStart start{kLocalHost};
    start.environment = {{"http_proxy", "http://127.0.0.1:9"}};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(finished_label(launcher), "Version v0.8  |  Up to date (latest v0.8)");
}

TEST_F(UpdateCheck, EachAnswerShowsItsOutcomeAndTheBannerFollows) {
    struct Case {
        int status;
        std::string body;
        std::string label;
        bool banner;
    };
    const Case cases[] = {
        {200, release("v0.9", "https://localhost/r/v0.9"), "Version v0.8  |  Update available: v0.9", true},
        {200, release("v0.8", "https://localhost/r/v0.8"), "Version v0.8  |  Up to date (latest v0.8)", false},
        {200, release("v0.8.1", ""), "Version v0.8  |  Update available: v0.8.1", true},
        {200, release("1.0", ""), "Version v0.8  |  Update available: 1.0", true},
        {200, release("v0.7.9", ""), "Version v0.8  |  Up to date (latest v0.7.9)", false},
        {200, release("V0.10", ""), "Version v0.8  |  Update available: V0.10", true},
        {200, release("latest", ""), "Version v0.8  |  Up to date (latest latest)", false},
        {200, release("", "https://localhost/r"), "Version v0.8  |  Could not check for updates", false},
        {404, "{\"message\": \"Not Found\"}", "Version v0.8  |  Could not check for updates", false},
        {403, "{\"message\": \"API rate limit exceeded for 127.0.0.1.\"}", "Version v0.8  |  Could not check for updates",
         false},
        // Up to 1 MiB is read; a longer answer is a failed check.
        {200, padded(release("v0.9", ""), 1 << 20), "Version v0.8  |  Update available: v0.9", true},
        {200, padded(release("v0.9", ""), (1 << 20) + 1), "Version v0.8  |  Could not check for updates", false},
    };
    answer(404, "");
    LauncherStart start{kLocalHost};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(finished_label(launcher), "Version v0.8  |  Could not check for updates");
    const HWND check = launcher.control(kIdCheckForUpdates);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " from " + c.body);
        answer(c.status, c.body);
        ClickButton(check);
        EXPECT_EQ(finished_label(launcher), c.label);
        ASSERT_TRUE(WaitUntilIdle(launcher.window()));
        EXPECT_EQ(WindowTextOf(check), "Check for Updates");
        EXPECT_EQ(IsWindowVisible(banner(launcher)) != FALSE, c.banner);
        if (c.banner) {
            const std::string tag = c.label.substr(c.label.rfind(' ') + 1);
            EXPECT_EQ(WindowTextOf(banner(launcher)),
                      "Update available: " + tag + " (you have v0.8) - click to open the release page.");
        }
    }
}

// A server that takes the connection and never answers: the check gives up
// after its own time-out (15 s for the answer), well before WinHTTP's default
// half minute would have, and shows the failed state.
TEST_F(UpdateCheck, AServerThatNeverAnswersEndsInTheFailedStateAfterTheTimeOut) {
    answer(200, release("v0.9", ""), 120000);
    LauncherStart start{kLocalHost};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(finished_label(launcher, 25000), "Version v0.8  |  Could not check for updates");
    EXPECT_FALSE(IsWindowVisible(banner(launcher)));
}

TEST_F(UpdateCheck, ASlowAnswerLeavesTheWindowResponsiveAndASecondPressDoesNothing) {
    answer(200, release("v0.8", ""));
    LauncherStart start{kLocalHost};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    finished_label(launcher);
    const int before = request_count();

    answer(200, release("v0.9", ""), 3000);
    const HWND check = launcher.control(kIdCheckForUpdates);
    ClickButton(check);
    ClickButton(check);
    EXPECT_EQ(WindowTextOf(check), "Checking...");
    EXPECT_EQ(WindowTextOf(version_label(launcher)), "Version v0.8  |  Checking for updates...");
    // The window answers at once while the check waits for the server.
    const ULONGLONG asked = GetTickCount64();
    EXPECT_TRUE(WaitUntilIdle(launcher.window(), 1000));
    EXPECT_LT(GetTickCount64() - asked, 1000u);
    SelectTab(launcher.control(kIdTabs), kPageGraphics);
    EXPECT_TRUE(WaitUntilIdle(launcher.window(), 1000));

    EXPECT_EQ(finished_label(launcher), "Version v0.8  |  Update available: v0.9");
    Sleep(500);
    EXPECT_EQ(request_count(), before + 1) << "two quick presses start one check";
}

// The window closed while its check still waits for the server: the program
// ends at once and cleanly, and the answer that comes later finds nothing to break.
TEST_F(UpdateCheck, ClosingTheWindowDuringACheckEndsTheProgramCleanly) {
    answer(200, release("v0.9", ""), 3000);
    LauncherStart start{kLocalHost};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(WindowTextOf(version_label(launcher)), "Version v0.8  |  Checking for updates...");
    const ULONGLONG closed = GetTickCount64();
    EXPECT_EQ(launcher.close(), 0u);
    EXPECT_LT(GetTickCount64() - closed, 2500u) << "it does not wait for the answer";
}

TEST_F(UpdateCheck, TheBannerOpensOnlyTheProjectsReleasePagesOncePerClick) {
    const char* recorder = std::getenv("ZELVOR_URL_RECORDER");
    ASSERT_TRUE(recorder);
    // The test prefix's browser is a script that only notes the address.
    struct BrowserSetting {
        ~BrowserSetting() { RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Wine\\WineBrowser"); }
    } const restore_browser;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\WineBrowser", 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                              &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, "Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(recorder),
                   static_cast<DWORD>(strlen(recorder) + 1));
    RegCloseKey(key);
    // The script runs outside Wine's environment handling: it reads the
    // record's path, state folder + "/opened_urls.txt", from the run's own.
    ASSERT_TRUE(std::getenv("ZELVOR_URL_RECORD"));
    DeleteFileA(server_file("opened_urls.txt").c_str());

    const auto click_banner = [](const LauncherSession& launcher) {
        const HWND label = banner(launcher);
        ASSERT_TRUE(IsWindowVisible(label));
        PostMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    };
    const auto opened = [] {
        std::string text;
        for (int i = 0; i < 100; ++i) {
            text = ReadFileBytes(server_file("opened_urls.txt"));
            if (!text.empty() && text.back() == '\n') break;
            Sleep(100);
        }
        DeleteFileA(server_file("opened_urls.txt").c_str());
        return text;
    };

    const std::string own = "https://github.com/Tavrosk/Korvel_Velmora_2010_PC_Port/releases/tag/v1.2";
    const struct {
        std::string address;  // what the answer names
        std::string opened;
    } cases[] = {
        {"http://localhost/r/v0.9", kFixedReleasePage},
        {"https://localhost/r/v1.2", kFixedReleasePage},  // https, but not the project's releases
        {"https://github.com/Tavrosk/Korvel_Velmora_2010_PC_Port/releases/tag/v1.2 -x", kFixedReleasePage},
        {own, own},
    };
    answer(404, "");
    LauncherStart start{kLocalHost};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    finished_label(launcher);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        answer(200, release("v1.2", c.address));
        ClickButton(launcher.control(kIdCheckForUpdates));
        EXPECT_EQ(finished_label(launcher), "Version v0.8  |  Update available: v1.2");
        ASSERT_TRUE(WaitUntilIdle(launcher.window()));
        click_banner(launcher);
        EXPECT_EQ(opened(), c.opened + "\n");
    }

    // A double click is one click and a double-click notice: one page.
    const HWND label = banner(launcher);
    PostMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PostMessageA(label, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(opened(), own + "\n");
    Sleep(1000);  // a second opening would have been noted by now
    EXPECT_EQ(ReadFileBytes(server_file("opened_urls.txt")), "");
}
