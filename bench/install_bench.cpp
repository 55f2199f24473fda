// The install pipeline benchmark's measurements, everything started from this
// Windows process, in a folder WORK that must not exist yet. One call does one
// of two halves; the benchmark syncs the disk between them, so that neither
// pays for the other's writes.
//
//   install_bench.exe install PACKAGE ISO WORK
//     ZelvorInstaller.exe --install of the image into WORK\games, started as a
//     player's click starts it, until it exits. Prints: install=<s>
//   install_bench.exe tools PACKAGE ISO WORK
//     extract    extract-xiso into WORK\_extract, started as the installer
//                starts it
//     hash       the two module digests
//     build      the build stand-in writing into WORK
//     move       the installer's move of the extracted files into WORK\GameData
//                (a rename per entry)
//     start      the installer started with a missing image (it stops after
//                its first check): its own start, which any install pays
//     listing    the one listing of the image (extract-xiso -l) the run makes
//     starts     its other tool starts, each as it makes them: vswhere, clang
//                --version, the robocopy copy of the licences, icacls for the
//                grant and for the programs' access lists (Settings.exe is
//                put beside the built game first, untimed, as the install
//                puts it, so that the same programs get theirs)
//     shortcuts  the six shortcut saves of an install, into this prefix
//     Prints: extract=<s> hash=<s> build=<s> move=<s> start=<s> listing=<s> starts=<s> shortcuts=<s>

#include "bench/bench_measures.h"
#include "common/win_handles.h"
#include "installer/log/output_filters_win32.h"
#include "installer/log/process_runner.h"
#include "installer/log/system_tools.h"
#include "installer/core/install_error.h"
#include "installer/pipeline/game_data_move.h"
#include "installer/pipeline/program_access.h"
#include "installer/pipeline/game_data.h"
#include "installer/pipeline/game_data_win32.h"
#include "installer/pipeline/install_finishing.h"
#include "installer/pipeline/port_build.h"
#include "installer/pipeline/robocopy_text.h"
#include "installer/pipeline/shortcuts.h"
#include "installer/toolchain/file_digest_win32.h"
#include "installer/toolchain/llvm_toolchain_win32.h"
#include "installer/toolchain/sdk_provisioning_win32.h"
#include "installer/toolchain/visual_studio_win32.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int32_t kJobs = 3;
// The install's result code for an image that is not there.
constexpr DWORD kMissingImageCode = 6;

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::exit(1);
}

// Seconds from the start of the command line until the program has exited
// with `expectedCode`.
double TimeProgram(const std::string& commandLine, DWORD expectedCode) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::string writable = commandLine;
    const double start = CounterSeconds();
    if (!CreateProcessA(nullptr, writable.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        Fail("cannot start " + commandLine);
    }
    UniqueProcessInformation process(info);
    WaitForSingleObject(info.hProcess, INFINITE);
    const double seconds = CounterSeconds() - start;
    DWORD code = 0;
    if (!GetExitCodeProcess(info.hProcess, &code)) Fail("no exit code from " + commandLine);
    if (code != expectedCode) Fail(commandLine + " exited with " + std::to_string(code));
    return seconds;
}

bool LastLineHas(const std::string& file, const std::string& text) {
    std::ifstream in(file);
    std::string line;
    std::string last;
    while (std::getline(in, line)) {
        if (!line.empty()) last = line;
    }
    return last.find(text) != std::string::npos;
}

void MakeFolder(const std::string& path) {
    if (!CreateDirectoryA(path.c_str(), nullptr)) Fail("cannot create the fresh folder " + path);
}

void MeasureInstall(const std::string& package, const std::string& iso, const std::string& work) {
    const double install = TimeProgram("\"" + package + "\\ZelvorInstaller.exe\" --install \"" + iso + "\" \"" + work +
                                           "\\games\" --jobs " + std::to_string(kJobs),
                                       0);
    if (!LastLineHas(package + "\\install_last.log", "SUCCESS")) Fail("the install did not succeed");
    std::printf("install=%.3f\n", install);
}

void MeasureTools(const std::string& package, const std::string& iso, const std::string& work) {
    const std::atomic<bool> noCancel{false};
    const std::string extracted = work + "\\_extract";
    MakeFolder(extracted);
    double start = CounterSeconds();
    if (!ListDiscImage(iso, package + "\\builder\\tools\\extract-xiso.exe")) Fail("the image cannot be listed");
    const double listing = CounterSeconds() - start;

    start = CounterSeconds();
    const int32_t extractResult =
        RunStreaming(ExtractCommandLine(package + "\\builder\\tools\\extract-xiso.exe", extracted, iso), work,
                     DiscardOutput, noCancel);
    const double extract = CounterSeconds() - start;
    if (extractResult != 0) Fail("extract-xiso exited with " + std::to_string(extractResult));

    start = CounterSeconds();
    for (const char* module : {"default.xex", "korveldllzf.xex"}) {
        if (Sha256File(extracted + "\\" + module).empty()) Fail(std::string("cannot hash ") + module);
    }
    const double hash = CounterSeconds() - start;

    // The toolchain lookups are starts the installer makes; their answers feed the build.
    start = CounterSeconds();
    const std::string vsPath = FindVisualStudio();
    const std::string llvmBin = FindLlvm();
    const std::string version = ClangVersion(llvmBin);
    double starts = CounterSeconds() - start;
    const std::string sdkRoot = BuiltInSdkConstants().sdkFolder;
    if (vsPath.empty() || llvmBin.empty() || version.empty() || !IsSdkComplete(sdkRoot)) {
        Fail("the prefix lacks the toolchain: run the test package's setup.sh with --toolchain");
    }

    start = CounterSeconds();
    const int32_t buildResult =
        RunStreaming(BuildCommandLine(PowerShellPath(), {package + "\\builder\\RunBuild.ps1", vsPath, llvmBin, sdkRoot,
                                                         extracted, work, kJobs}),
                     package + "\\builder", DiscardOutput, noCancel);
    const double build = CounterSeconds() - start;
    if (buildResult != 0) Fail("the build stand-in exited with " + std::to_string(buildResult));

    // The installer's own move into the GameData it made: a rename per entry.
    const std::string gameData = work + "\\GameData";
    MakeFolder(gameData);
    start = CounterSeconds();
    try {
        MoveGameEntries(extracted, gameData, {}, extracted);
    } catch (const InstallError& error) {
        Fail("the move into GameData failed: " + error.message());
    }
    const double move = CounterSeconds() - start;

    std::string ignored;
    const std::string robocopy = SystemToolPath("robocopy.exe");
    if (!CopyFileA((package + "\\builder\\launcher\\ZelvorLauncher.exe").c_str(), (work + "\\Settings.exe").c_str(),
                   TRUE)) {
        Fail("cannot put the launcher beside the game as Settings.exe");
    }

    start = CounterSeconds();
    // Only the time of these starts is measured here; the install run checks their outcomes.
    (void)RunCaptured(RobocopyCopyCommandLine(robocopy, package + "\\builder\\licenses", work + "\\licenses"), ignored,
                      0);
    GrantInstallingUserModify(work);
    // As an elevated run does, which every run under Wine is.
    LeaveProgramsToAdministrators(work);
    starts += CounterSeconds() - start;

    start = CounterSeconds();
    CreateShortcuts(work, true);
    const double shortcuts = CounterSeconds() - start;

    // The run stops at its first check, with the missing image's code; its log says so.
    const double ownStart = TimeProgram("\"" + package + "\\ZelvorInstaller.exe\" --install \"" + work +
                                            "\\missing.iso\" \"" + work + "\\nowhere\"",
                                        kMissingImageCode);
    if (!LastLineHas(package + "\\install_last.log", "Failed.")) Fail("the run with a missing image did not fail");

    std::printf("extract=%.3f hash=%.3f build=%.3f move=%.3f start=%.3f listing=%.3f starts=%.3f shortcuts=%.3f\n",
                extract, hash, build, move, ownStart, listing, starts, shortcuts);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string half = argc == 5 ? argv[1] : "";
    if (half != "install" && half != "tools") {
        std::fprintf(stderr, "usage: install_bench install|tools PACKAGE ISO WORK\n");
        return 2;
    }
    MakeFolder(argv[4]);
    if (half == "install") {
        MeasureInstall(argv[2], argv[3], argv[4]);
    } else {
        MeasureTools(argv[2], argv[3], argv[4]);
    }
    return 0;
}
