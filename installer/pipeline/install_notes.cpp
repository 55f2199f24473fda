#include "installer/pipeline/install_notes.h"

std::string InstallNotesFileName(bool offline) { return offline ? "offline-install.txt" : "online-install.txt"; }

std::vector<std::string> InstallNotesLines(const InstallNotesFacts& facts) {
    return {
        std::string("Installed by Zelvor ") + (facts.offline ? "Offline" : "Online") + " Installer v2",
        "Tarnwell SDK: " + facts.sdkRoot,
        "LLVM: " + facts.llvmBin,
        "Visual Studio: " + facts.vsPath,
        "Build jobs: " + std::to_string(facts.jobs),
        facts.offline ? "Toolchain source: bundled payload (no downloads)."
                      : "Downloads are cached in " + facts.cacheFolder + " and can be reused for repairs.",
    };
}
