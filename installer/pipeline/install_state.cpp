#include "installer/pipeline/install_state.h"

std::string vsPath;
std::string llvmBin;
std::string sdkRoot;
std::string installedFolder;
HWND installerWindow = nullptr;
