#pragma once
// The pipeline test package and checks of whole install logs, for the
// end-to-end tests of the install run under Wine.

#include "tests/support/win_test_support.h"

#include <cstdint>
#include <string>
#include <vector>

// The package that the pipeline_test_package target assembled, with its disc
// images and its stand-ins made ready by setup.sh.
std::string PackageSource();
std::string PackageDisc(const std::string& name);      // "pal.iso", "pal-xgd2.iso", "usa.iso"
std::string PackageDiscTree(const std::string& name);  // "pal", "usa"

// A copy of the package's programs and builder folder in `folder`, so that
// each test has its own install_last.log.
void CopyPackage(const std::string& folder, bool withBuilder = true);
void CopyTree(const std::string& from, const std::string& to);

// One environment variable set for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
};

// Runs "<package>\ZelvorInstaller.exe --install <iso> <folder> --jobs 3" and
// returns its exit code (0x7fffffff when it did not end in time).
uint32_t RunHeadlessInstall(const std::string& package, const std::string& isoPath, const std::string& folder);

std::vector<std::string> ReadLogLines(const std::string& path);

// An expected log line: the exact text, a pattern for the lines that depend on
// the machine, or such a pattern for a line that only some machines log.
struct ExpectedLine {
    enum class Kind { Exact, Pattern, OptionalPattern };
    Kind kind;
    std::string text;
};
using ExpectedLog = std::vector<ExpectedLine>;

void Add(ExpectedLog& log, const std::vector<std::string>& exact);
// Empty when the lines match the expectation one for one; else what differs.
std::string CompareLog(const std::vector<std::string>& actual, const ExpectedLog& expected);

// The jobs every test run asks for, so that the log does not depend on the machine.
inline constexpr int32_t kTestJobs = 3;

struct TreeTotals {
    int files = 0;
    int folders = 0;
    uint64_t bytes = 0;
};
// What extract-xiso reports for a disc made from this tree (the system update folder left out).
TreeTotals DiscTotals(const std::string& tree);
// Every file below the tree with its content, relative paths sorted; folders end in "\".
std::vector<std::string> TreeListing(const std::string& tree, bool withSystemUpdate);

// The lines of the stages, as the run logs them for the package copy `package`.
ExpectedLog HostLines();
std::vector<std::string> ToolchainLines();
// `layout` is what extract-xiso says after the image path, e.g.
// "game partition image, game partition at byte 0".
std::vector<std::string> ExtractLines(const std::string& package, const std::string& dest, const std::string& iso,
                                      const std::string& layout, const TreeTotals& totals);
// The digest lines of the modules in `modules` (the disc's own tree), then the
// verified line when `release` is not empty.
std::vector<std::string> VerifyLines(const std::string& modules, const std::string& release);
std::string BuildRunningLine(const std::string& package, const std::string& dest);
// The build stand-in's lines that the filter keeps, up to its warning; then
// the end of a good build, or the error lines of a failing one.
std::vector<std::string> BuildOutputLines();
std::vector<std::string> BuildSuccessLines();
std::vector<std::string> BuildErrorLines();
// The failure line of a build script that ended with `exitCode`.
std::string BuildFailedLine(int32_t exitCode);
std::vector<std::string> FinishLines(bool firstInstall);
std::vector<std::string> SuccessLines();

std::string VsFolder();
std::string LlvmFolder();
std::string SdkFolder();

// What extract-xiso says of a plain game partition image.
inline constexpr char kPlainLayout[] = "game partition image, game partition at byte 0";

// A package copy and an install folder in a scratch folder of the test's own.
struct Scene {
    explicit Scene(const std::string& packageName = "Zelvor Package", const std::string& parentName = "Games",
                   bool withBuilder = true);
    // Runs the install of `iso` into `parent` (the installer adds the game
    // folder), expects the run's outcome as its exit code (0 or the failure's
    // code) and returns the lines this run added to the log.
    std::vector<std::string> Install(const std::string& iso, uint32_t exitCode = 0);
    std::string logFile() const { return package + "\\install_last.log"; }

    TempDir root;
    std::string package;
    std::string parent;
    std::string dest;
};

ExpectedLog Prelude(const std::string& iso, const std::string& dest);
ExpectedLog UpToTheDestination(const std::string& iso, const std::string& dest);
void AddBuild(ExpectedLog& log, const Scene& scene);
void AddFailure(ExpectedLog& log, const std::string& error);
// A full install of a disc made from `tree`, extracted into an empty folder.
ExpectedLog SuccessfulInstall(const Scene& scene, const std::string& iso, const std::string& layout,
                              const std::string& tree, const std::string& release);
