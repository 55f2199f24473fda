#include "installer/pipeline/program_access.h"

#include "common/file_system.h"
#include "common/path_text.h"
#include "common/text_trim.h"
#include "installer/log/install_log.h"
#include "installer/log/process_runner.h"
#include "installer/log/system_tools.h"
#include "installer/pipeline/program_access_text.h"

#include <windows.h>

namespace {

std::optional<uint32_t> VolumeFlags(const std::string& folder) {
    char root[MAX_PATH] = {};
    DWORD flags = 0;
    if (!GetVolumePathNameA(folder.c_str(), root, MAX_PATH) ||
        !GetVolumeInformationA(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0)) {
        return std::nullopt;
    }
    return flags;
}

}  // namespace

VolumeFlagsQuery volumeFlagsQuery = VolumeFlags;

bool DriveKeepsAccessRights(const std::string& folder) {
    const auto flags = volumeFlagsQuery(folder);
    return !flags || (*flags & FILE_PERSISTENT_ACLS) != 0;
}

void LeaveProgramsToAdministrators(const std::string& folder) {
    const std::string icacls = SystemToolPath("icacls.exe");
    for (const std::string& name : FolderEntries(folder)) {
        const std::string file = JoinPath(folder, name);
        if (!IsProgramFileName(name) || IsDirectory(file)) continue;
        for (const std::string& commandLine : ProgramAccessCommandLines(icacls, file)) {
            std::string output;
            const int32_t result = RunCaptured(commandLine, output, 0);
            if (result == 0) continue;
            const std::string said = Trim(output.substr(0, output.find_first_of("\r\n")));
            LogLine("WARNING: Could not take the write access to " + file + " from other accounts (icacls exit code " +
                    std::to_string(result) + (said.empty() ? ")." : "): " + said));
        }
    }
}
