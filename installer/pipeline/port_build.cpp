#include "installer/pipeline/port_build.h"

std::string BuildCommandLine(const std::string& powershell, const BuildInputs& inputs) {
    return "\"" + powershell + "\" -NoProfile -ExecutionPolicy Bypass -File \"" + inputs.script + "\" -VsPath \"" +
           inputs.vsPath + "\" -LlvmBin \"" + inputs.llvmBin + "\" -SdkRoot \"" + inputs.sdkRoot + "\" -GameData \"" +
           inputs.gameData + "\" -Output \"" + inputs.output + "\" -Jobs " + std::to_string(inputs.jobs);
}

std::string BuildExitFailureMessage(int32_t result, const std::string& workspace) {
    return "The game build failed (exit code " + std::to_string(result) +
           "). See the log above and the workspace log under " + workspace + ".";
}
