#include "installer/pipeline/game_data_text.h"

std::string ExtractCommandLine(const std::string& tool, const std::string& extractDir, const std::string& isoPath) {
    return "\"" + tool + "\" -s -x -d \"" + extractDir + "\" \"" + isoPath + "\"";
}

std::string RobocopyMoveCommandLine(const std::string& robocopy, const std::string& from, const std::string& to) {
    return "\"" + robocopy + "\" \"" + from + "\" \"" + to + "\" /E /MOVE /R:1 /W:1 /NFL /NDL";
}

std::string ExtractFailureMessage(int32_t result) {
    return "ISO extraction failed with code " + std::to_string(result) +
           ". Make sure the ISO is an unmodified Xbox 360 image.";
}

std::vector<std::string> ModuleDigestLines(const std::string& defaultXexDigest,
                                           const std::string& korveldllzfXexDigest) {
    return {"default.xex SHA-256:   " + defaultXexDigest, "korveldllzf.xex SHA-256: " + korveldllzfXexDigest};
}

std::string ReleaseVerifiedLine(const std::string& releaseName) {
    return "Module hashes verified: supported " + releaseName + " release.";
}

std::string UnreadableModuleMessage(const std::string& path, const std::string& reason) {
    return "The extracted game module " + path + " could not be read: " + reason;
}
