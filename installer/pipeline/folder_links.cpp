#include "installer/pipeline/folder_links.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "common/process_token.h"
#include "installer/core/install_error.h"

#include <windows.h>
#include <sddl.h>

namespace {

// Full control for the administrators and SYSTEM, read and run for the local
// users, inherited below; nothing inherited from the folder above.
constexpr const char* kRunFolderAccess = "D:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;0x1200a9;;;BU)";

}  // namespace

std::string FolderLinkMessage(const std::string& folder) {
    return "The folder " + folder +
           " is a link to another place (a junction or symbolic link); the installer "
           "writes nothing through it. Remove the link and run the installer again.";
}

bool HoldFolder(HeldFolders& held, const std::string& folder) {
    if (!PathExists(folder)) return true;
    // The name's own attributes first: Wine shows a folder link only there.
    if (IsLink(folder)) return false;
    // Without delete sharing: no one renames or removes it while it is held.
    // Sharing binds only a handle with data or delete access, so it lists.
    UniqueFileHandle handle(CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    // One that cannot be opened is not written in either: the step's own call says why.
    if (!handle) return true;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(handle.get(), &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return false;
    }
    held.handles.push_back(std::move(handle));
    return true;
}

bool HoldFolderTree(HeldFolders& held, const std::string& folder, std::string& link) {
    if (!HoldFolder(held, folder)) {
        link = folder;
        return false;
    }
    for (const std::string& name : FolderEntries(folder)) {
        const std::string child = JoinPath(folder, name);
        if (IsDirectory(child) && !HoldFolderTree(held, child, link)) return false;
    }
    return true;
}

void HoldFolderTreeOrRefuse(HeldFolders& held, const std::string& folder) {
    std::string link;
    if (!HoldFolderTree(held, folder, link))
        throw InstallError(InstallFailure::GameDataFailed, FolderLinkMessage(link));
}

bool MakeRunFolder(const std::string& folder) {
    // A run that is not elevated is the player's own, who must keep writing there.
    if (!OwnTokenIsElevated()) return EnsureDirectory(folder);
    PSECURITY_DESCRIPTOR raw = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(kRunFolderAccess, SDDL_REVISION_1, &raw, nullptr)) {
        return false;
    }
    const UniqueLocalMemory<PSECURITY_DESCRIPTOR> descriptor(raw);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
    // One that is there already is someone else's, made since it was removed.
    return CreateDirectoryA(folder.c_str(), &attributes) != 0;
}
