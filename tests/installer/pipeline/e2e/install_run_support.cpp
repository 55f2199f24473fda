#include "tests/installer/pipeline/e2e/install_run_support.h"

#include "common/win_handles.h"
#include "installer/toolchain/file_digest_win32.h"
#include "tests/support/win_test_support.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace {

std::string FullPath(const std::string& path) {
    char full[MAX_PATH] = {};
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full, length) : path;
}

std::string ShellFolder(int id) {
    char folder[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, id, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
    return folder;
}

void ListInto(const std::string& root, const std::string& relative, bool withSystemUpdate,
              std::vector<std::string>& listing) {
    WIN32_FIND_DATAA found{};
    const std::string folder = relative.empty() ? root : root + "\\" + relative;
    UniqueFindHandle search(FindFirstFileA((folder + "\\*").c_str(), &found));
    if (!search) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if (!withSystemUpdate && relative.empty() && name == "$SystemUpdate") continue;
        const std::string child = relative.empty() ? name : relative + "\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            listing.push_back(child + "\\");
            ListInto(root, child, withSystemUpdate, listing);
        } else {
            listing.push_back(child + " = " + ReadFileBytes(root + "\\" + child));
        }
    } while (FindNextFileA(search.get(), &found));
}

}  // namespace

std::string PackageSource() { return FullPath(TestBinDir() + "\\..\\pipeline_test_package"); }
std::string PackageDisc(const std::string& name) { return PackageSource() + "\\discs\\" + name; }
std::string PackageDiscTree(const std::string& name) { return PackageSource() + "\\discs\\" + name; }

void CopyTree(const std::string& from, const std::string& to) {
    CreateDirectoryA(to.c_str(), nullptr);
    WIN32_FIND_DATAA found{};
    UniqueFindHandle search(FindFirstFileA((from + "\\*").c_str(), &found));
    if (!search) return;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            CopyTree(from + "\\" + name, to + "\\" + name);
        } else {
            CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), FALSE);
        }
    } while (FindNextFileA(search.get(), &found));
}

void CopyPackage(const std::string& folder, bool withBuilder) {
    const std::string source = PackageSource();
    CreateDirectoryA(folder.c_str(), nullptr);
    for (const char* file : {"ZelvorInstaller.exe", "game_logo.ico"}) {
        CopyFileA((source + "\\" + file).c_str(), (folder + "\\" + file).c_str(), FALSE);
    }
    if (withBuilder) CopyTree(source + "\\builder", folder + "\\builder");
}

ScopedEnvironment::ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name)) {
    SetEnvironmentVariableA(name_.c_str(), value.c_str());
}

ScopedEnvironment::~ScopedEnvironment() { SetEnvironmentVariableA(name_.c_str(), nullptr); }

uint32_t RunHeadlessInstall(const std::string& package, const std::string& isoPath, const std::string& folder) {
    const std::string commandLine = "\"" + package + "\\ZelvorInstaller.exe\" --install \"" + isoPath + "\" \"" +
                                    folder + "\" --jobs " + std::to_string(kTestJobs);
    const ProcessOutcome outcome = RunAndCapture(commandLine, package, 240000);
    return outcome.timedOut ? 0x7fffffffu : outcome.exitCode;
}

std::vector<std::string> ReadLogLines(const std::string& path) {
    const std::string text = ReadFileBytes(path);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void Add(ExpectedLog& log, const std::vector<std::string>& exact) {
    for (const std::string& line : exact) log.push_back({ExpectedLine::Kind::Exact, line});
}

std::string CompareLog(const std::vector<std::string>& actual, const ExpectedLog& expected) {
    size_t at = 0;
    std::ostringstream problem;
    for (const ExpectedLine& line : expected) {
        const bool have = at < actual.size();
        switch (line.kind) {
        case ExpectedLine::Kind::Exact:
            if (have && actual[at] == line.text) {
                ++at;
                continue;
            }
            break;
        case ExpectedLine::Kind::Pattern:
            if (have && std::regex_match(actual[at], std::regex(line.text))) {
                ++at;
                continue;
            }
            break;
        case ExpectedLine::Kind::OptionalPattern:
            if (have && std::regex_match(actual[at], std::regex(line.text))) ++at;
            continue;
        }
        problem << "line " << at + 1 << ": expected\n  " << line.text << "\nbut found\n  "
                << (have ? actual[at] : std::string("(end of log)")) << "\n";
        break;
    }
    if (problem.str().empty() && at < actual.size()) {
        problem << "line " << at + 1 << " is one too many:\n  " << actual[at] << "\n";
    }
    if (problem.str().empty()) return {};
    problem << "whole log:\n";
    for (const std::string& line : actual) problem << "  " << line << "\n";
    return problem.str();
}

TreeTotals DiscTotals(const std::string& tree) {
    TreeTotals totals;
    for (const std::string& entry : TreeListing(tree, false)) {
        if (entry.back() == '\\') {
            ++totals.folders;
        } else {
            ++totals.files;
            totals.bytes += entry.size() - entry.find(" = ") - 3;
        }
    }
    return totals;
}

std::vector<std::string> TreeListing(const std::string& tree, bool withSystemUpdate) {
    std::vector<std::string> listing;
    ListInto(tree, "", withSystemUpdate, listing);
    std::sort(listing.begin(), listing.end());
    return listing;
}

std::string VsFolder() { return "C:\\Program Files (x86)\\Microsoft Visual Studio\\2022\\BuildTools"; }
std::string LlvmFolder() { return "C:\\Program Files\\LLVM\\bin"; }
std::string SdkFolder() { return ShellFolder(CSIDL_LOCAL_APPDATA) + "\\Zelvor\\sdk\\tarnwell-bundled-v0.3.3"; }

ExpectedLog HostLines() {
    ExpectedLog lines;
    Add(lines, {"[STEP 2%] Checking system requirements..."});
    lines.push_back({ExpectedLine::Kind::Pattern, R"(Host: RAM=\d+ MB \(free \d+ MB\), logical cores=\d+)"});
    lines.push_back(
        {ExpectedLine::Kind::OptionalPattern, R"(WARNING: Low system RAM\. Build concurrency is limited to 1 job\.)"});
    Add(lines, {"Build concurrency: " + std::to_string(kTestJobs) + " job(s)"});
    lines.push_back({ExpectedLine::Kind::Pattern, R"(Free space on the install volume: \d+\.0 MB)"});
    lines.push_back(
        {ExpectedLine::Kind::OptionalPattern,
         R"(WARNING: less than 9 GB free\. An install needs roughly 12 GB \(game data \+ build workspace\)\.)"});
    return lines;
}

std::vector<std::string> ToolchainLines() {
    return {"[STEP 6%] Checking Visual Studio C++ build tools...",
            "Visual Studio build tools found: " + VsFolder(),
            "[STEP 15%] Checking LLVM / Clang compiler...",
            "LLVM Clang found: " + LlvmFolder() + " (20.1.8)",
            "[STEP 36%] Checking Tarnwell SDK (downloaded once, cached)...",
            "Tarnwell SDK found: " + SdkFolder()};
}

std::vector<std::string> ExtractLines(const std::string& package, const std::string& dest, const std::string& iso,
                                      const std::string& layout, const TreeTotals& totals) {
    const std::string extractDir = dest + "\\_extract";
    return {"[STEP 57%] Extracting game files from your ISO (this takes a few minutes)...",
            "Running: \"" + package + "\\builder\\tools\\extract-xiso.exe\" -s -x -d \"" + extractDir + "\" \"" + iso +
                "\"",
            "extract-xiso (Zelvor): Xbox disc image tool",
            "Image " + iso + ": " + layout,
            "Left out the system update folder $SystemUpdate",
            "Wrote to " + extractDir + ": " + std::to_string(totals.files) + " files in " +
                std::to_string(totals.folders) + " folders, " + std::to_string(totals.bytes) + " bytes"};
}

std::vector<std::string> VerifyLines(const std::string& modules, const std::string& release) {
    std::vector<std::string> lines = {"[STEP 62%] Verifying extracted game modules...",
                                      "default.xex SHA-256:   " + Sha256File(modules + "\\default.xex"),
                                      "korveldllzf.xex SHA-256: " + Sha256File(modules + "\\korveldllzf.xex")};
    if (!release.empty()) lines.push_back("Module hashes verified: supported " + release + " release.");
    return lines;
}

std::string BuildRunningLine(const std::string& package, const std::string& dest) {
    char system[MAX_PATH] = {};
    GetSystemDirectoryA(system, MAX_PATH);
    return "Running: \"" + std::string(system) +
           "\\WindowsPowerShell\\v1.0\\powershell.exe\" -NoProfile -ExecutionPolicy Bypass -File \"" + package +
           "\\builder\\RunBuild.ps1\" -VsPath \"" + VsFolder() + "\" -LlvmBin \"" + LlvmFolder() + "\" -SdkRoot \"" +
           SdkFolder() + "\" -GameData \"" + dest + "\\GameData\" -Output \"" + dest + "\" -Jobs " +
           std::to_string(kTestJobs);
}

std::vector<std::string> BuildOutputLines() {
    return {"Visual Studio: " + VsFolder(),
            "LLVM: " + LlvmFolder(),
            "Tarnwell SDK: " + SdkFolder(),
            "Workspace: %LOCALAPPDATA%\\Zelvor\\build",
            "[1/6] Generating recompiled sources",
            "Codegen summary: 2 modules, 4096 functions",
            "[2/6] Configuring with CMake",
            "[3/6] Compiling the game code",
            "game/part2.cpp(12,5): warning: unused variable 'unused' [-Wunused-variable]"};
}

std::vector<std::string> BuildSuccessLines() {
    return {"[4/6] Linking", "[5/6] Embedding resources", "[6/6] Copying the game into the output folder", "BUILD-OK",
            "Done in 1.2 s"};
}

std::vector<std::string> BuildErrorLines() {
    return {"game/part3.cpp(40,1): error: expected ';' after expression", "FAILED: game/part3.cpp.obj"};
}

std::vector<std::string> FinishLines(bool firstInstall) {
    std::vector<std::string> lines = {"[STEP 94%] Installing the Settings Launcher and configuration...",
                                      "Embedding the game icon into Korvel Velmora 2010.exe..."};
    if (firstInstall) {
        lines.push_back("Created default velmora2010.toml.");
        lines.push_back("Created velmora2010.default.toml baseline snapshot.");
    }
    lines.push_back("Saves directory (preserved across installs): " + ShellFolder(CSIDL_PERSONAL) +
                    "\\Korvel Velmora 2010");
    lines.push_back("Granting this user write access to the install folder...");
    lines.push_back("[STEP 97%] Creating Desktop and Start Menu shortcuts...");
    lines.push_back("Registered in Apps & features for all users.");
    return lines;
}

std::string BuildFailedLine(int32_t exitCode) {
    return "ERROR: The game build failed (exit code " + std::to_string(exitCode) +
           "). See the log above and the workspace log under " + ShellFolder(CSIDL_LOCAL_APPDATA) + "\\Zelvor\\build.";
}

std::vector<std::string> SuccessLines() {
    return {"[STEP 100%] Installation completed successfully!", "SUCCESS: Online install finished."};
}

Scene::Scene(const std::string& packageName, const std::string& parentName, bool withBuilder)
    : package(root / packageName), parent(root / parentName), dest(parent + "\\Korvel Velmora 2010") {
    CopyPackage(package, withBuilder);
}

std::vector<std::string> Scene::Install(const std::string& iso, uint32_t exitCode) {
    const size_t before = ReadLogLines(logFile()).size();
    EXPECT_EQ(RunHeadlessInstall(package, iso, parent), exitCode);
    std::vector<std::string> lines = ReadLogLines(logFile());
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(before, lines.size())));
    return lines;
}

ExpectedLog Prelude(const std::string& iso, const std::string& dest) {
    ExpectedLog log = HostLines();
    Add(log, {"Target ISO: " + iso, "Target destination: " + dest});
    return log;
}

ExpectedLog UpToTheDestination(const std::string& iso, const std::string& dest) {
    ExpectedLog log = Prelude(iso, dest);
    Add(log, ToolchainLines());
    Add(log, {"[STEP 55%] Preparing the installation folder..."});
    return log;
}

void AddBuild(ExpectedLog& log, const Scene& scene) {
    Add(log, {"[STEP 65%] Building the port from your ISO (about 20-30 minutes)...",
              BuildRunningLine(scene.package, scene.dest)});
    Add(log, BuildOutputLines());
}

void AddFailure(ExpectedLog& log, const std::string& error) { Add(log, {error, "[STEP 0%] Failed."}); }

ExpectedLog SuccessfulInstall(const Scene& scene, const std::string& iso, const std::string& layout,
                              const std::string& tree, const std::string& release) {
    ExpectedLog log = UpToTheDestination(iso, scene.dest);
    Add(log, ExtractLines(scene.package, scene.dest, iso, layout, DiscTotals(tree)));
    Add(log, VerifyLines(tree, release));
    AddBuild(log, scene);
    Add(log, BuildSuccessLines());
    Add(log, FinishLines(true));
    Add(log, SuccessLines());
    return log;
}
