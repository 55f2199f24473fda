#include "installer/core/install_state.h"

static_assert(sizeof(std::atomic<bool>) == 1 && std::atomic<bool>::is_always_lock_free);

std::string vsPath;
std::string llvmBin;
std::string sdkRoot;
std::string installedFolder;
std::string failureMessage;
std::atomic<bool> installRunning{false};
std::atomic<bool> cancelRequested{false};
