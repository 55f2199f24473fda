#include "installer/pipeline/install_finishing.h"

#include "common/installer_settings_text.h"
#include "common/prune_game_logs.h"
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/frontend/install_options.h"
#include "installer/log/install_log.h"
#include "installer/log/process_runner.h"
#include "installer/log/system_tools.h"
#include "installer/pipeline/icon_embedding.h"
#include "installer/pipeline/install_notes.h"
#include "installer/pipeline/install_state.h"
#include "installer/pipeline/package_paths.h"
#include "installer/pipeline/shortcuts.h"

#include <windows.h>
#include <sddl.h>
#include <share.h>
#include <shlobj.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kLicenseCopyTimeoutMs = 60000;
constexpr int kGameLogsKept = 5;

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;

// Text mode turns each "\n" into CR LF; other programs may read and write meanwhile.
bool WriteTextFile(const std::string& path, const std::vector<std::string>& lines) {
    UniqueFile file(_fsopen(path.c_str(), "wt", _SH_DENYNO));
    if (!file) return false;
    for (const std::string& line : lines) {
        std::fputs(line.c_str(), file.get());
        std::fputc('\n', file.get());
    }
    return true;
}

// "S-1-5-21-..." of the account this process runs as, or empty.
std::string CurrentUserSid() {
    HANDLE rawToken = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &rawToken)) return {};
    UniqueHandle token(rawToken);
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    if (size == 0) return {};
    std::vector<uint8_t> buffer(size);
    if (!GetTokenInformation(token.get(), TokenUser, buffer.data(), size, &size)) return {};
    char* rawText = nullptr;
    if (!ConvertSidToStringSidA(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &rawText)) return {};
    UniqueLocalMemory<char*> text(rawText);
    return text.get();
}

void InstallLauncher(const std::string& destDir) {
    const std::string launcher = FirstExisting(
        {PackagePath("launcher\\ZelvorLauncher.exe"), installOptions.installerDir + "\\ZelvorLauncher.exe"});
    if (launcher.empty()) {
        LogLine("WARNING: the Settings Launcher payload is missing; skipping Settings.exe.");
        return;
    }
    const std::string installed = destDir + "\\Settings.exe";
    if (!CopyFileA(launcher.c_str(), installed.c_str(), FALSE)) {
        const DWORD error = GetLastError();
        // Wine leaves the part that fitted; a truncated program must not stay.
        DeleteFileA(installed.c_str());
        throw InstallError(25, "Settings.exe could not be installed into " + destDir + ": " + Win32ErrorText(error));
    }
}

void CopyLicenses(const std::string& destDir) {
    const std::string licenses = PackagePath("licenses");
    if (!IsDirectory(licenses)) return;
    // No backslash before the closing quote: robocopy would read it as an
    // escaped quote and take the rest of the line as the destination.
    std::string output;
    RunCaptured("\"" + ToolOnPath("robocopy.exe") + "\" \"" + licenses + "\" \"" + destDir +
                    "\\licenses\" /E /R:1 /W:1 /NFL /NDL",
                output, kLicenseCopyTimeoutMs);
}

void InstallIcon(const std::string& destDir) {
    const std::string icon =
        FirstExisting({PackagePath("game_logo.ico"), installOptions.installerDir + "\\game_logo.ico"});
    if (icon.empty()) return;
    const std::string installedIcon = destDir + "\\game_logo.ico";
    CopyFileA(icon.c_str(), installedIcon.c_str(), FALSE);
    const std::string game = destDir + "\\Korvel Velmora 2010.exe";
    if (!PathExists(game)) return;
    LogLine("Embedding the game icon into Korvel Velmora 2010.exe...");
    EmbedIcon(game, installedIcon);
}

void WriteFirstSettings(const std::string& destDir) {
    const std::string settings = destDir + "\\velmora2010.toml";
    if (!PathExists(settings)) {
        if (WriteTextFile(settings, {installer_settings_lines.begin(), installer_settings_lines.end()})) {
            LogLine("Created default velmora2010.toml.");
        }
    }
    const std::string snapshot = destDir + "\\velmora2010.default.toml";
    if (PathExists(snapshot) || !PathExists(settings)) return;
    if (CopyFileA(settings.c_str(), snapshot.c_str(), TRUE)) {
        LogLine("Created velmora2010.default.toml baseline snapshot.");
    } else {
        LogLine("WARNING: Could not create velmora2010.default.toml baseline snapshot.");
    }
}

void CreateSavesFolder() {
    char documents[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents))) return;
    const std::string saves = std::string(documents) + "\\Korvel Velmora 2010";
    CreateDirectoryA(saves.c_str(), nullptr);
    LogLine("Saves directory (preserved across installs): " + saves);
}

}  // namespace

void GrantUsersModify(const std::string& folder) {
    // The installing user, not the Users group: under Program Files a grant to
    // every local account would let any of them replace the executables.
    const std::string sid = CurrentUserSid();
    if (sid.empty()) return;
    // Started directly: through cmd a folder named with %NAME% would be rewritten.
    std::string output;
    RunCaptured("\"" + ToolOnPath("icacls.exe") + "\" \"" + folder + "\" /grant *" + sid + ":(OI)(CI)M /T /C /Q",
                output, 0);
}

void FinishInstall(const std::string& destDir, int32_t jobs) {
    ReportStep("Installing the Settings Launcher and configuration...", 94);
    InstallLauncher(destDir);
    CopyLicenses(destDir);
    InstallIcon(destDir);

    const std::string logs = destDir + "\\logs";
    CreateDirectoryA(logs.c_str(), nullptr);
    PruneGameLogs(logs, kGameLogsKept);

    WriteFirstSettings(destDir);
    CreateSavesFolder();

    LogLine("Granting this user write access to the install folder...");
    GrantUsersModify(destDir);

    ReportStep("Creating Desktop and Start Menu shortcuts...", 97);
    CreateShortcuts(destDir);

    const InstallNotesFacts facts{installOptions.offlineMode, sdkRoot, llvmBin, vsPath, jobs};
    WriteTextFile(destDir + "\\" + InstallNotesFileName(facts.offline), InstallNotesLines(facts));
}
