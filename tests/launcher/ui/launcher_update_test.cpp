// The update check against a local HTTPS stand-in for the release service
// (tests/support/release_test_server.py on 127.0.0.1:443), reached through
// update_api_host = "localhost", with its test CA trusted by the prefix.
#include "launcher/services/update_check.h"
#include "launcher/ui/control_ids.h"
#include "tests/launcher/ui/launcher_session.h"
#include "tests/launcher/ui/release_stand_in.h"
#include "tests/support/ui_driver.h"

#include <gtest/gtest.h>

namespace {

// The body with blanks after it up to `size` bytes.
std::string padded(std::string body, size_t size) {
    body.resize(size, ' ');
    return body;
}

int request_count() {
    const std::string log = ReadFileBytes(release_server_file("requests.log"));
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
// The banner is the window's only button that it draws itself.
HWND banner(const LauncherSession& launcher) {
    for (HWND child = GetWindow(launcher.window(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char cls[32] = {};
        GetClassNameA(child, cls, sizeof cls);
        if (lstrcmpiA(cls, "Button") == 0 && (GetWindowLongA(child, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW) {
            return child;
        }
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
        ASSERT_TRUE(trust_release_server()) << "ZELVOR_RELEASE_SERVER_STATE names no running stand-in";
    }
    void TearDown() override { DeleteFileA(release_server_file("answer").c_str()); }
};

}  // namespace

TEST_F(UpdateCheck, TheRequestCarriesTheFixedPathAgentAndHeaders) {
    answer_release_requests(200, release_body("v0.8", "https://localhost/r/v0.8"));
    DeleteFileA(release_server_file("requests.log").c_str());
    LauncherStart start{kLocalReleaseHost};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(finished_label(launcher), "Version v0.8  |  Up to date (latest v0.8)");
    const std::string log = ReadFileBytes(release_server_file("requests.log"));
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
    answer_release_requests(200, release_body("v0.8", "https://localhost/r/v0.8"));
    LauncherStart start{kLocalReleaseHost};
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
        {200, release_body("v0.9", "https://localhost/r/v0.9"), "Version v0.8  |  Update available: v0.9", true},
        {200, release_body("v0.8", "https://localhost/r/v0.8"), "Version v0.8  |  Up to date (latest v0.8)", false},
        {200, release_body("v0.8.1", ""), "Version v0.8  |  Update available: v0.8.1", true},
        {200, release_body("1.0", ""), "Version v0.8  |  Update available: 1.0", true},
        {200, release_body("v0.7.9", ""), "Version v0.8  |  Up to date (latest v0.7.9)", false},
        {200, release_body("V0.10", ""), "Version v0.8  |  Update available: V0.10", true},
        {200, release_body("latest", ""), "Version v0.8  |  Up to date (latest latest)", false},
        {200, release_body("", "https://localhost/r"), "Version v0.8  |  Could not check for updates", false},
        {404, "{\"message\": \"Not Found\"}", "Version v0.8  |  Could not check for updates", false},
        {403, "{\"message\": \"API rate limit exceeded for 127.0.0.1.\"}",
         "Version v0.8  |  Could not check for updates", false},
        // Up to 1 MiB is read; a longer answer is a failed check.
        {200, padded(release_body("v0.9", ""), 1 << 20), "Version v0.8  |  Update available: v0.9", true},
        {200, padded(release_body("v0.9", ""), (1 << 20) + 1), "Version v0.8  |  Could not check for updates", false},
    };
    answer_release_requests(404, "");
    LauncherStart start{kLocalReleaseHost};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(finished_label(launcher), "Version v0.8  |  Could not check for updates");
    const HWND check = launcher.control(kIdCheckForUpdates);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label + " from " + c.body);
        answer_release_requests(c.status, c.body);
        ClickButton(check);
        EXPECT_EQ(finished_label(launcher), c.label);
        ASSERT_TRUE(WaitUntilIdle(launcher.window()));
        EXPECT_EQ(WindowTextOf(check), "&Check for Updates");
        EXPECT_EQ(IsWindowVisible(banner(launcher)) != FALSE, c.banner);
        if (c.banner) {
            const std::string tag = c.label.substr(c.label.rfind(' ') + 1);
            EXPECT_EQ(WindowTextOf(banner(launcher)),
                      "&Update available: " + tag + " (you have v0.8) - click to open the release page.");
        }
    }
}

// A server that takes the connection and never answers: the check gives up
// after its own time-out (15 s for the answer), well before WinHTTP's default
// half minute would have, and shows the failed state.
TEST_F(UpdateCheck, AServerThatNeverAnswersEndsInTheFailedStateAfterTheTimeOut) {
    answer_release_requests(200, release_body("v0.9", ""), 120000);
    LauncherStart start{kLocalReleaseHost};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(finished_label(launcher, 25000), "Version v0.8  |  Could not check for updates");
    EXPECT_FALSE(IsWindowVisible(banner(launcher)));
}

TEST_F(UpdateCheck, ASlowAnswerLeavesTheWindowResponsiveAndASecondPressDoesNothing) {
    answer_release_requests(200, release_body("v0.8", ""));
    LauncherStart start{kLocalReleaseHost};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    finished_label(launcher);
    const int before = request_count();

    answer_release_requests(200, release_body("v0.9", ""), 3000);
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
    answer_release_requests(200, release_body("v0.9", ""), 3000);
    LauncherStart start{kLocalReleaseHost};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    EXPECT_EQ(WindowTextOf(version_label(launcher)), "Version v0.8  |  Checking for updates...");
    const ULONGLONG closed = GetTickCount64();
    EXPECT_EQ(launcher.close(), 0u);
    EXPECT_LT(GetTickCount64() - closed, 2500u) << "it does not wait for the answer";
}

TEST_F(UpdateCheck, TheBannerOpensOnlyTheProjectsReleasePagesOncePerClick) {
    const RecordingBrowser browser;
    const auto click_banner = [](const LauncherSession& launcher) {
        const HWND label = banner(launcher);
        ASSERT_TRUE(IsWindowVisible(label));
        PostMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        ASSERT_TRUE(WaitUntilIdle(launcher.window()));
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
    answer_release_requests(404, "");
    LauncherStart start{kLocalReleaseHost};
    LauncherSession launcher(start);
    ASSERT_TRUE(launcher.window());
    finished_label(launcher);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        answer_release_requests(200, release_body("v1.2", c.address));
        ClickButton(launcher.control(kIdCheckForUpdates));
        EXPECT_EQ(finished_label(launcher), "Version v0.8  |  Update available: v1.2");
        ASSERT_TRUE(WaitUntilIdle(launcher.window()));
        click_banner(launcher);
        EXPECT_EQ(browser.opened(), c.opened + "\n");
    }

    // A double click is one click and a double-click notice: one page.
    const HWND label = banner(launcher);
    PostMessageA(label, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    PostMessageA(label, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageA(label, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    ASSERT_TRUE(WaitUntilIdle(launcher.window()));
    EXPECT_EQ(browser.opened(), own + "\n");
    Sleep(1000);  // a second opening would have been noted by now
    EXPECT_EQ(ReadFileBytes(release_server_file("opened_urls.txt")), "");
}
