#include "installer/pipeline/install_finishing.h"

#include "common/file_system.h"
#include "common/installer_settings_text.h"
#include "common/path_text.h"
#include "common/process_token.h"
#include "common/prune_game_logs.h"
#include "common/text_trim.h"
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/core/install_options.h"
#include "installer/core/install_state.h"
#include "installer/core/package_paths.h"
#include "installer/log/install_log.h"
#include "installer/log/process_runner.h"
#include "installer/log/system_tools.h"
#include "installer/pipeline/folder_links.h"
#include "installer/pipeline/icacls_text.h"
#include "installer/pipeline/icon_embedding.h"
#include "installer/pipeline/install_notes.h"
#include "installer/pipeline/installed_files.h"
#include "installer/pipeline/program_access.h"
#include "installer/pipeline/robocopy_text.h"
#include "installer/pipeline/shortcuts.h"
#include "installer/pipeline/uninstall_entry.h"
#include "installer/toolchain/cached_download.h"

#include <windows.h>
#include <share.h>
#include <shlobj.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t kLicenseCopyTimeoutMs = 60000;
constexpr int kGameLogsKept = 5;

struct FileCloser {
    // Only a stream already failing is closed here; WriteTextFile checks its own close.
    void operator()(FILE* file) const { (void)std::fclose(file); }
};
using UniqueFile = std::unique_ptr<FILE, FileCloser>;

enum class TextFileWrite { Written, NotOpened, Cut };

// Text mode turns each "\n" into CR LF; other programs may read and write
// meanwhile. Cut: the file was opened but not written whole (errno says why).
[[nodiscard]] TextFileWrite WriteTextFile(const std::string& path, const std::vector<std::string>& lines) {
    UniqueFile file(_fsopen(path.c_str(), "wt", _SH_DENYNO));
    if (!file) return TextFileWrite::NotOpened;
    for (const std::string& line : lines) {
        if (std::fputs(line.c_str(), file.get()) < 0 || std::fputc('\n', file.get()) == EOF) {
            const int error = errno;  // the close below may set its own
            file.reset();
            errno = error;
            return TextFileWrite::Cut;
        }
    }
    // The buffered rest reaches the disk only here: a full disk shows at the close.
    return std::fclose(file.release()) == 0 ? TextFileWrite::Written : TextFileWrite::Cut;
}

std::string CutFileWarning(const std::string& name) {
    return "WARNING: Could not write " + name + ": " + std::strerror(errno);
}

// Copies keep the "Mark of the Web" of a downloaded package, and the shell
// would then ask before it starts the installed launcher. ERROR_SUCCESS when
// no mark is left; a file system without streams (FAT) holds none.
[[nodiscard]] DWORD RemoveDownloadMark(const std::string& path) {
    if (DeleteFileA((path + ":Zone.Identifier").c_str())) return ERROR_SUCCESS;
    const DWORD error = GetLastError();
    const bool none = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
    return none ? ERROR_SUCCESS : error;
}

void RemoveDownloadMarks(const std::string& folder) {
    for (const std::string& name : FolderEntries(folder)) {
        const std::string path = JoinPath(folder, name);
        if (IsLink(path)) continue;
        if (IsDirectory(path)) RemoveDownloadMarks(path);
        // Only a program is asked about: a mark left on a licence text changes nothing.
        else (void)RemoveDownloadMark(path);
    }
}

// Where a launcher that could not be overwritten is put aside; a later run
// removes it, and so does Windows at its next start.
std::string AsideLauncherPath(const std::string& destDir) { return destDir + "\\Settings.exe.old"; }

// A running launcher (or one a virus scanner holds) cannot be overwritten, but
// it can be renamed: it goes aside and the new one takes its place. Gives
// ERROR_SUCCESS, `heldError` when it cannot be renamed either, or why the new
// one could not be written (the old one is then back in place).
DWORD ReplaceHeldLauncher(const std::string& launcher, const std::string& installed, const std::string& aside,
                          DWORD heldError) {
    if (!MoveFileExA(installed.c_str(), aside.c_str(), 0)) return heldError;
    if (!CopyFileA(launcher.c_str(), installed.c_str(), TRUE)) {
        const DWORD error = GetLastError();
        // The part of the new one that fitted goes first, or the old one cannot return.
        if ((!DeleteFileA(installed.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) ||
            !MoveFileExA(aside.c_str(), installed.c_str(), 0)) {
            const DWORD restoreError = GetLastError();
            LogLine("WARNING: The earlier Settings.exe could not be put back from " + aside + ": " +
                    Win32ErrorText(restoreError));
        }
        return error;
    }
    // Needs the rights to write the restart's list; without them the next run removes it.
    (void)MoveFileExA(aside.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return ERROR_SUCCESS;
}

void InstallLauncher(const std::string& destDir) {
    const std::string launcher = FirstExisting(
        {PackagePath("launcher\\ZelvorLauncher.exe"), installOptions.installerDir + "\\ZelvorLauncher.exe"});
    if (launcher.empty()) {
        LogLine("WARNING: the Settings Launcher payload is missing; skipping Settings.exe.");
        return;
    }
    const std::string installed = destDir + "\\Settings.exe";
    const std::string aside = AsideLauncherPath(destDir);
    // One an earlier run put aside; it stays while it still runs, and then the
    // held launcher cannot go aside, which the failure below reports.
    (void)DeleteFileA(aside.c_str());
    DWORD error = CopyFileA(launcher.c_str(), installed.c_str(), FALSE) ? ERROR_SUCCESS : GetLastError();
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
    if (held) error = ReplaceHeldLauncher(launcher, installed, aside, error);
    if (error == ERROR_SUCCESS) {
        if (const DWORD markError = RemoveDownloadMark(installed)) {
            LogLine("WARNING: Could not remove the download mark from " + installed +
                    " (Windows may ask before it starts it): " + Win32ErrorText(markError));
        }
        return;
    }
    // Wine leaves the part that fitted; a truncated program must not stay. A
    // held one is the old launcher, whole.
    if (!held && !DeleteFileA(installed.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        const DWORD removeError = GetLastError();
        LogLine("WARNING: The incomplete Settings.exe could not be removed: " + Win32ErrorText(removeError));
    }
    throw InstallError(InstallFailure::LauncherNotInstalled,
                       "Settings.exe could not be installed into " + destDir + ": " + Win32ErrorText(error));
}

void CopyLicenses(const std::string& destDir) {
    const std::string licenses = PackagePath("licenses");
    if (!IsDirectory(licenses)) return;
    // A link in the licences' place would have them written where it points.
    const std::string target = destDir + "\\licenses";
    if (IsLink(target)) RemoveFolderTree(target);
    // Held while robocopy writes there: no link takes a folder's place after the check.
    HeldFolders held;
    std::string link;
    if (!HoldFolderTree(held, target, link)) return;
    // No backslash before the closing quote: robocopy would read it as an
    // escaped quote and take the rest of the line as the destination.
    std::string output;
    // Optional, as the licences also stay in the package: nothing is logged either way.
    (void)RunCaptured(RobocopyCopyCommandLine(SystemToolPath("robocopy.exe"), licenses, target), output,
                      kLicenseCopyTimeoutMs);
    RemoveDownloadMarks(target);
}

void InstallIcon(const std::string& destDir) {
    const std::string icon =
        FirstExisting({PackagePath("game_logo.ico"), installOptions.installerDir + "\\game_logo.ico"});
    if (icon.empty()) return;
    const std::string installedIcon = destDir + "\\game_logo.ico";
    // A failed copy leaves an older icon or none; the embedding below then says so.
    // An icon is never asked about: a mark left on it changes nothing.
    if (CopyFileA(icon.c_str(), installedIcon.c_str(), FALSE)) (void)RemoveDownloadMark(installedIcon);
    const std::string game = destDir + "\\Korvel Velmora 2010.exe";
    if (!PathExists(game)) return;
    LogLine("Embedding the game icon into Korvel Velmora 2010.exe...");
    if (!EmbedIcon(game, installedIcon)) {
        LogLine("WARNING: Could not embed the game icon into Korvel Velmora 2010.exe: " +
                Win32ErrorText(GetLastError()));
    }
}

void WriteFirstSettings(const std::string& destDir) {
    const std::string settings = destDir + "\\velmora2010.toml";
    if (!PathExists(settings)) {
        switch (WriteTextFile(settings, {installer_settings_lines.begin(), installer_settings_lines.end()})) {
        case TextFileWrite::Written: LogLine("Created default velmora2010.toml."); break;
        case TextFileWrite::Cut:
            LogLine(CutFileWarning("velmora2010.toml"));
            // A cut file must not become the reset snapshot, which is never
            // rewritten; without either the next install writes both anew.
            (void)DeleteFileA(settings.c_str());
            return;
        case TextFileWrite::NotOpened: break;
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
    const auto documents = ShellFolderPath(CSIDL_PERSONAL);
    if (!documents) return;
    const std::string saves = *documents + "\\Korvel Velmora 2010";
    // Controlled folder access, for one, refuses new folders in Documents.
    if (!CreateDirectoryA(saves.c_str(), nullptr)) {
        const DWORD error = GetLastError();
        if (!IsDirectory(saves)) {
            LogLine("WARNING: Could not create the saves directory " + saves + ": " + Win32ErrorText(error));
            return;
        }
    }
    LogLine("Saves directory (preserved across installs): " + saves);
}

// The grant, then the programs' own access lists: in an elevated run other
// accounts and administrators start them, and the player must not change them
// (a run that is not elevated is the player's own, who could not set the owner).
void SetInstallFolderAccess(const std::string& destDir) {
    if (!DriveKeepsAccessRights(destDir)) {
        LogLine(
            "The drive of the install folder keeps no access rights (FAT32 or exFAT): there is no write access to "
            "grant.");
        return;
    }
    GrantInstallingUserModify(destDir);
    if (OwnTokenIsElevated()) LeaveProgramsToAdministrators(destDir);
}

}  // namespace

bool InstallingForAnotherAccount() {
    return !installOptions.installingUserSid.empty() && installOptions.installingUserSid != OwnUserSid();
}

void GrantInstallingUserModify(const std::string& folder) {
    // The installing user, not the Users group: under Program Files a grant to
    // every local account would let any of them replace the executables.
    std::string sid = installOptions.installingUserSid;
    if (sid.empty()) sid = OwnUserSid();
    if (sid.empty()) {
        const DWORD error = GetLastError();
        LogLine(
            "WARNING: Could not grant write access to the install folder: the installing account could not be "
            "read (" +
            Win32ErrorText(error) + ").");
        return;
    }
    LogLine("Granting this user write access to the install folder...");
    // Started directly: through cmd a folder named with %NAME% would be rewritten.
    std::string output;
    const int32_t result = RunCaptured(IcaclsGrantCommandLine(SystemToolPath("icacls.exe"), folder, sid), output, 0);
    if (result == 0) return;
    // icacls ends non-zero when it changed nothing or failed on part of the tree.
    const std::string said = Trim(output.substr(0, output.find_first_of("\r\n")));
    LogLine("WARNING: Could not grant write access to the install folder (icacls exit code " + std::to_string(result) +
            (said.empty() ? ")." : "): " + said));
}

void FinishInstall(const std::string& destDir, int32_t jobs) {
    ReportStep("Installing the Settings Launcher and configuration...", 94);
    InstallLauncher(destDir);
    CopyLicenses(destDir);
    InstallIcon(destDir);

    const std::string logs = destDir + "\\logs";
    // The game makes the folder itself when it is missing; pruning finds nothing then.
    (void)CreateDirectoryA(logs.c_str(), nullptr);
    // Pruning deletes files: through a link it would delete where the link points.
    HeldFolders held;
    if (HoldFolder(held, logs)) {
        PruneGameLogs(logs, kGameLogsKept);
    } else {
        LogLine("WARNING: " + FolderLinkMessage(logs));
    }

    WriteFirstSettings(destDir);
    // The elevated account's profile is not the player's: what would land there
    // is left to the player's own first start.
    const bool anotherAccount = InstallingForAnotherAccount();
    if (anotherAccount) {
        LogLine(
            "NOTE: Setup runs as another account than the one it installs for; the per-user shortcuts and the "
            "saves folder are skipped (the shortcuts for all users are created).");
    } else {
        CreateSavesFolder();
    }

    SetInstallFolderAccess(destDir);

    ReportStep("Creating Desktop and Start Menu shortcuts...", 97);
    CreateShortcuts(destDir, !anotherAccount);

    const InstallNotesFacts facts{installOptions.offlineMode, sdkRoot, llvmBin, vsPath, jobs, ZelvorCacheDir()};
    const std::string notes = InstallNotesFileName(facts.offline);
    if (WriteTextFile(destDir + "\\" + notes, InstallNotesLines(facts)) != TextFileWrite::Written) {
        LogLine(CutFileWarning(notes));
    }

    // The last file: it names every file the steps above wrote.
    RecordInstalledFiles(destDir);
    // Last, so that the size it records is the whole installation's.
    RegisterUninstallEntry(destDir);
}
