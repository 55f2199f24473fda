#include "installer/pipeline/game_data_win32.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "common/win32_text.h"
#include "common/win_handles.h"
#include "installer/core/install_state.h"
#include "installer/log/install_log.h"
#include "installer/log/output_filters_win32.h"
#include "installer/log/process_runner.h"
#include "installer/pipeline/folder_links.h"
#include "installer/pipeline/game_data_move.h"
#include "installer/pipeline/game_data.h"
#include "installer/pipeline/release_table.h"
#include "installer/toolchain/file_digest_win32.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace {

constexpr uint32_t kListingTimeoutMs = 120000;

constexpr const char* kModules[] = {"default.xex", "korveldllzf.xex"};

// The magic, the root folder's place and size, and the mastering time.
constexpr size_t kDescriptorHeadBytes = 0x24;
constexpr uint64_t kDescriptorOffset = 32 * 2048;

std::string RecordPath(const std::string& destDir) { return destDir + "\\GameData_complete.txt"; }

// The whole file, or empty when it cannot be read to its end.
std::string ReadWholeFile(const std::string& path) {
    UniqueFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    std::string text;
    char buffer[65536];
    DWORD read = 0;
    while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) {
        if (read == 0) return text;
        text.append(buffer, read);
    }
    return {};
}

uint64_t FileBytes(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &attributes)) return 0;
    return (uint64_t{attributes.nFileSizeHigh} << 32) | attributes.nFileSizeLow;
}

// Empty when the image could not be listed or read: the extraction then runs
// and reports the reason itself.
std::string IdentifyImage(const std::string& isoPath, const std::optional<ImageListing>& listing) {
    if (!listing) return {};
    UniqueFileHandle image(CreateFileA(isoPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    if (!image || !GetFileSizeEx(image.get(), &size)) return {};
    LARGE_INTEGER at{};
    at.QuadPart = static_cast<LONGLONG>(listing->partitionOffset + kDescriptorOffset);
    std::vector<uint8_t> head(kDescriptorHeadBytes);
    DWORD read = 0;
    if (!SetFilePointerEx(image.get(), at, nullptr, FILE_BEGIN) ||
        !ReadFile(image.get(), head.data(), static_cast<DWORD>(head.size()), &read, nullptr) || read != head.size()) {
        return {};
    }
    return ImageIdentity(static_cast<uint64_t>(size.QuadPart), listing->partitionOffset, head, listing->files);
}

// Everything but the modules first, then the modules and the record: a run cut
// off anywhere leaves no record, and the next run extracts again.
void MoveIntoGameData(const std::string& extractDir, const std::string& gameData, const std::string& record,
                      const std::string& identity) {
    MoveGameEntries(extractDir, gameData, {kModules[0], kModules[1]}, extractDir);
    for (const char* name : kModules) {
        const std::string module = extractDir + "\\" + name;
        const std::string target = gameData + "\\" + name;
        // A disc without the module leaves none, not one of an earlier disc.
        if (!PathExists(module)) {
            if (!DeleteFileA(target.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
                const DWORD error = GetLastError();
                throw InstallError(InstallFailure::GameDataFailed,
                                   "The game module " + target +
                                       " of an earlier disc could not be removed: " + Win32ErrorText(error));
            }
            continue;
        }
        MoveGameEntry(module, target, extractDir);
    }
    UniqueFileHandle file(
        CreateFileA(record.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::string text = GameDataRecordText(identity);
    DWORD written = 0;
    if (!file || !WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written != text.size()) {
        const DWORD error = GetLastError();
        file.reset();
        // A part of the record never matches, and the next run removes it before it extracts.
        (void)DeleteFileA(record.c_str());
        throw InstallError(InstallFailure::GameDataFailed,
                           "The game data record " + record + " could not be written: " + Win32ErrorText(error));
    }
}

// An existing GameData tree is checked for links and held until the step
// ends, reused or filled; a GameData that is missing is made (one that cannot
// be made leaves the modules unmoved, which their verification reports) and held.
void HoldGameData(HeldFolders& held, const std::string& gameData) {
    HoldFolderTreeOrRefuse(held, gameData);
    (void)EnsureDirectory(gameData);
    if (!HoldFolder(held, gameData)) throw InstallError(InstallFailure::GameDataFailed, FolderLinkMessage(gameData));
}

// _extract is made anew for the run alone, so nothing can be put into it
// while extract-xiso fills it.
void MakeExtractFolder(const std::string& extractDir) {
    if (!MakeRunFolder(extractDir)) {
        const DWORD error = GetLastError();
        throw InstallError(InstallFailure::GameDataFailed,
                           "The folder " + extractDir +
                               " could not be made for the extraction: " + Win32ErrorText(error));
    }
}

// What the move reads from holds no link either; held only for this check,
// since the move takes its folders away.
void RefuseExtractedLinks(const std::string& extractDir) {
    HeldFolders checked;
    HoldFolderTreeOrRefuse(checked, extractDir);
}

}  // namespace

std::optional<ImageListing> ListDiscImage(const std::string& isoPath, const std::string& extractTool) {
    std::string output;
    if (RunCaptured(ImageListingCommandLine(extractTool, isoPath), output, kListingTimeoutMs) != 0) return std::nullopt;
    return ParseImageListing(output);
}

void PrepareGameData(const std::string& isoPath, const std::string& destDir, const std::string& extractTool,
                     const std::optional<ImageListing>& listing) {
    const std::string gameData = destDir + "\\GameData";
    const bool gameDataWasThere = IsDirectory(gameData);
    HeldFolders held;
    HoldGameData(held, gameData);

    // Both modules alone do not make GameData complete: a move cut off after
    // them, or another disc, would leave game files missing for good.
    const std::string record = RecordPath(destDir);
    const std::string identity = IdentifyImage(isoPath, listing);
    if (!identity.empty() && PathExists(gameData + "\\" + kModules[0]) && PathExists(gameData + "\\" + kModules[1]) &&
        ReadWholeFile(record) == GameDataRecordText(identity)) {
        LogLine("Existing GameData found; skipping ISO extraction.");
        ThrowIfCancelled();
        return;
    }
    if (!DeleteFileA(record.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) {
        const DWORD error = GetLastError();
        throw InstallError(InstallFailure::GameDataFailed,
                           "The game data record " + record + " could not be removed: " + Win32ErrorText(error));
    }

    const std::string extractDir = destDir + "\\_extract";
    if (IsDirectory(extractDir)) {
        LogLine("Cleaning previous partial extraction: " + extractDir);
        RemoveFolderTree(extractDir);
        // What is left (a link that would not go, a locked file) would be
        // written into, or through.
        if (PathExists(extractDir)) {
            throw InstallError(InstallFailure::GameDataFailed, LeftoverFolderMessage(extractDir));
        }
    }
    MakeExtractFolder(extractDir);

    ReportStep("Extracting game files from your ISO (this takes a few minutes)...", 57);
    const std::string commandLine = ExtractCommandLine(extractTool, extractDir, isoPath);
    LogLine("Running: " + commandLine);
    const int32_t result = RunStreaming(commandLine, destDir, ExtractOutputFilter, cancelRequested);
    // A cancelled tool reports -3: the run ends as cancelled, not as failed.
    ThrowIfCancelled();
    if (result != 0) {
        // What a failed extraction made is of no use to the next run.
        RemoveFolderTree(extractDir);
        if (!gameDataWasThere) {
            held.handles.clear();                      // a held folder cannot be removed
            (void)RemoveDirectoryA(gameData.c_str());  // only when it is still empty
        }
        throw InstallError(InstallFailure::GameDataFailed, ExtractFailureMessage(result, FileBytes(isoPath)));
    }

    RefuseExtractedLinks(extractDir);
    MoveIntoGameData(extractDir, gameData, record, identity);
    RemoveFolderTree(extractDir);
    ThrowIfCancelled();
}

std::string VerifyGameModules(const std::string& gameDataDir) {
    ReportStep("Verifying extracted game modules...", 62);
    std::string digests[2];
    std::string unreadable;
    for (int i = 0; i < 2; ++i) {
        const std::string path = gameDataDir + "\\" + kModules[i];
        digests[i] = Sha256File(path);
        if (!digests[i].empty()) continue;
        const DWORD error = GetLastError();
        // An absent module is a disc outside the table; any other failure is
        // the drive's or the file's, and blaming the disc would mislead.
        if (error != ERROR_FILE_NOT_FOUND && unreadable.empty()) {
            unreadable = UnreadableModuleMessage(path, Win32ErrorText(error));
        }
    }
    const std::string& defaultXex = digests[0];
    const std::string& korveldllzfXex = digests[1];
    for (const std::string& line : ModuleDigestLines(defaultXex, korveldllzfXex)) LogLine(line);
    if (!unreadable.empty()) throw InstallError(InstallFailure::UnsupportedRelease, unreadable);

    const auto release = MatchRelease(SupportedReleases(), defaultXex, korveldllzfXex);
    if (!release) {
        throw InstallError(InstallFailure::UnsupportedRelease,
                           "Unsupported game version (module hash mismatch). This installer accepts an unmodified "
                           "PAL copy or the USA/Asia (En,Fr,Es) copy of 2010 Korvel Velmora Ostrevia. Make sure "
                           "your ISO is unmodified.");
    }
    LogLine(ReleaseVerifiedLine(*release));
    ThrowIfCancelled();
    return *release;
}
