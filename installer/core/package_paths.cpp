#include "installer/core/package_paths.h"

#include "common/path_text.h"
#include "installer/core/install_options.h"

std::string PackagePath(const std::string& relative) { return installOptions.installerDir + "\\builder\\" + relative; }

std::string PayloadFile(const std::string& fileName) {
    if (installOptions.payloadDir.empty()) return {};
    return JoinPath(installOptions.payloadDir, fileName);
}
