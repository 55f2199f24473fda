#include "installer/pipeline/saves_destination.h"

#include "common/saves_location.h"
#include "installer/core/install_options.h"

std::optional<std::string> SavesDestinationRefusal(const std::string& destDir) {
    // The account the install is for: an elevated run may be an administrator's.
    const auto saves = SavesFolderOf(installOptions.installingUserSid);
    // Without a Documents folder there are no saves to keep apart.
    if (!saves) return std::nullopt;
    if (auto message = SavesDestinationMessage(destDir, *saves)) return message;
    // A link or a short name spells the same folder otherwise.
    return SavesDestinationMessage(RealPath(destDir), RealPath(*saves));
}
