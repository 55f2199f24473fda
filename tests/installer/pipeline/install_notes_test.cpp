#include "installer/pipeline/install_notes.h"

#include <gtest/gtest.h>

TEST(InstallNotes, SixLinesNamedByTheMode) {
    InstallNotesFacts facts{true, "C:\\Sdk", "C:\\LLVM\\bin", "C:\\VS", 6};
    EXPECT_EQ(InstallNotesFileName(true), "offline-install.txt");
    EXPECT_EQ(InstallNotesFileName(false), "online-install.txt");
    const std::vector<std::string> offline = {
        "Installed by Zelvor Offline Installer v2",
        "Tarnwell SDK: C:\\Sdk",
        "LLVM: C:\\LLVM\\bin",
        "Visual Studio: C:\\VS",
        "Build jobs: 6",
        "Toolchain source: bundled payload (no downloads).",
    };
    EXPECT_EQ(InstallNotesLines(facts), offline);
    facts.offline = false;
    const std::vector<std::string> online = InstallNotesLines(facts);
    ASSERT_EQ(online.size(), 6u);
    EXPECT_EQ(online.front(), "Installed by Zelvor Online Installer v2");
    EXPECT_EQ(online.back(), "Downloads are cached in %LOCALAPPDATA%\\Zelvor and can be reused for repairs.");
}
