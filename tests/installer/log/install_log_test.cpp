#include "installer/log/install_log.h"

#include "installer/core/install_state.h"
#include "tests/installer/log/log_controls.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>

namespace {

const char* const kEarlierRunLine = "line from an earlier process";

// The log file's folder is set once before any test runs, as the entry point
// does at start-up, with a line an earlier run left.
class InstallerFolderEnvironment : public testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<TempDir>();
        SetLogFolder(folder_->path());
        WriteFileBytes(LogFile(), std::string(kEarlierRunLine) + "\r\n");
    }
    void TearDown() override { folder_.reset(); }
    // Valid only between SetUp and TearDown, since it reads the folder object that those two
    // create and release.
    static std::string LogFile() { return folder_->path() + "\\install_last.log"; }

private:
    static std::unique_ptr<TempDir> folder_;
};

std::unique_ptr<TempDir> InstallerFolderEnvironment::folder_;

// The initialiser registers the environment before main begins, which is early enough for
// RUN_ALL_TESTS. GoogleTest takes ownership of the object, so it must not be deleted here.
const auto* const environment = testing::AddGlobalTestEnvironment(new InstallerFolderEnvironment);

// The size is compared first because the unsigned subtraction would wrap around for a text shorter
// than the suffix.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

TEST(InstallLog, LinesReachMemoryAndTheFileWithCrLfAfterEarlierRuns) {
    LogLine("run 1: first");
    ReportStep("Checking system requirements...", 12);
    LogLine("run 2: first");  // a second run in the same process appends as well

    const std::string expected = "run 1: first\r\n[STEP 12%] Checking system requirements...\r\nrun 2: first\r\n";
    EXPECT_TRUE(EndsWith(LogTextSnapshot(), expected));
    const std::string file = ReadFileBytes(InstallerFolderEnvironment::LogFile());
    EXPECT_EQ(file.rfind(std::string(kEarlierRunLine) + "\r\n", 0), 0u) << "earlier content was lost";
    EXPECT_TRUE(EndsWith(file, expected)) << file;
}

TEST(InstallLog, StepsDriveTheStatusLineTheBarAndTheBox) {
    LogControls controls;
    ReportStep("Building...", 65);
    EXPECT_EQ(controls.Position(), 65);
    EXPECT_EQ(WindowText(controls.status), "Building...");

    // These two change the controls without adding a log line, unlike ReportStep, which does both.
    SetStatus("status only");
    SetProgress(80);
    EXPECT_EQ(WindowText(controls.status), "status only");
    EXPECT_EQ(controls.Position(), 80);
    EXPECT_FALSE(EndsWith(LogTextSnapshot(), "status only\r\n"));

    ReportStep("Cancelled.", 0);
    EXPECT_EQ(controls.Position(), 0);
    // The box was created empty for this test, so its whole text can be compared; the status-only
    // text must be missing from it.
    EXPECT_EQ(WindowText(controls.box), "[STEP 65%] Building...\r\n[STEP 0%] Cancelled.\r\n");
    EXPECT_TRUE(EndsWith(LogTextSnapshot(), "[STEP 0%] Cancelled.\r\n"));

    // The log takes the percentage as given, even below zero. Where the bar ends up is not checked
    // here.
    ReportStep("odd", -5);
    EXPECT_TRUE(EndsWith(LogTextSnapshot(), "[STEP -5%] odd\r\n"));
}

TEST(InstallLog, TheBoxKeepsTakingLinesPastTheEditControlDefaultLimit) {
    LogControls controls;
    const std::string line(78, 'x');
    // Each line is 78 characters plus CR LF, so 1000 of them make 80,000.
    for (int i = 0; i < 1000; ++i) LogLine(line);  // 80,000 characters
    EXPECT_EQ(GetWindowTextLengthA(controls.box), 80000);
}

TEST(InstallLog, ALogFileThatCannotBeOpenedIsSkippedSilently) {
    LogControls controls;
    const std::string path = InstallerFolderEnvironment::LogFile();
    // The content is kept and written back afterwards, so that tests running later find the log
    // file with its earlier lines, including the one from the environment.
    const std::string before = ReadFileBytes(path);
    // Root under Wine ignores read-only marks; a folder in the file's place cannot be opened by anyone.
    ASSERT_TRUE(DeleteFileA(path.c_str()));
    ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
    LogLine("not in the file");
    ASSERT_TRUE(RemoveDirectoryA(path.c_str()));
    WriteFileBytes(path, before);

    EXPECT_TRUE(EndsWith(LogTextSnapshot(), "not in the file\r\n"));
    EXPECT_TRUE(EndsWith(WindowText(controls.box), "not in the file\r\n"));
}

TEST(InstallLog, ThrowIfCancelledCarriesCodeMinusOne) {
    // The flag is global: it is cleared first so that an earlier test cannot decide the result,
    // and again at the end so that later calls are not cancelled.
    cancelRequested = false;
    EXPECT_NO_THROW(ThrowIfCancelled());
    cancelRequested = true;
    try {
        ThrowIfCancelled();
        ADD_FAILURE() << "no InstallError thrown";
    } catch (const InstallError& error) {
        EXPECT_EQ(error.code(), -1);
        EXPECT_STREQ(error.what(), "Cancelled");
    }
    cancelRequested = false;
}

TEST(InstallLog, DownloadProgressShowsItsFirstCallOnTheControls) {
    LogControls controls;
    const std::string logBefore = LogTextSnapshot();
    DownloadProgress progress("the SDK", 20, 30);
    // Half of the total lands halfway between 20 and 30, at 25. The speed depends on real time, so
    // only the status text before it is compared.
    progress(512 * 1024, 1024 * 1024);
    EXPECT_EQ(controls.Position(), 25);
    EXPECT_EQ(WindowText(controls.status).rfind("Downloading the SDK: 0.5 MB / 1.0 MB (", 0), 0u);
    EXPECT_EQ(LogTextSnapshot(), logBefore) << "progress must not be logged";
}
