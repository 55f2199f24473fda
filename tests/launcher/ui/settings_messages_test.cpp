#include "launcher/ui/settings_messages.h"

#include <gtest/gtest.h>

// Each step of a failed save says what stopped it; "access denied" means
// something else at each step.
TEST(SettingsMessageTexts, TheStepThatFailedDecidesTheReason) {
    const std::string no_write_access =
        "The folder C:\\Games\\Korvel cannot be written: this Windows account has no write access to it.";
    const std::string guarded =
        " Controlled folder access of Windows Security, which guards Documents and the "
        "Desktop, may also be blocking Settings.exe there: allow it under Ransomware "
        "protection.";
    const std::string held =
        "Another program holds velmora2010.toml open (a backup or sync tool, a virus scanner "
        "or an editor), so it could not be replaced. Close that program and try again.";
    const std::string read_only =
        "velmora2010.toml is marked read-only (as a copy from a backup or a disc can be), "
        "and Windows does not replace a read-only file.";
    const struct {
        const char* what;
        FileReplacement failure;
        bool guarded_folder;
        std::string expected;
    } cases[] = {
        {"no write access to the folder",
         {ReplaceStep::temporary_file, 5},
         false,
         no_write_access + "\r\n\r\nThe system's sentence."},
        {"no write access in a guarded folder",
         {ReplaceStep::temporary_file, 5},
         true,
         no_write_access + guarded + "\r\n\r\nThe system's sentence."},
        {"a full disk", {ReplaceStep::temporary_file, 112}, true, "The system's sentence."},
        {"a read-only file", {ReplaceStep::read_only, 5}, true, read_only},
        {"a file held with sharing refused",
         {ReplaceStep::replacing_move, 32},
         false,
         held + "\r\n\r\nThe system's sentence."},
        {"a file held without delete sharing",
         {ReplaceStep::replacing_move, 5},
         true,
         held + "\r\n\r\nThe system's sentence."},
        {"a locked range", {ReplaceStep::replacing_move, 33}, false, held + "\r\n\r\nThe system's sentence."},
        {"another cause of the move", {ReplaceStep::replacing_move, 1392}, false, "The system's sentence."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(save_failure_reason(c.failure, "The system's sentence.", "C:\\Games\\Korvel", c.guarded_folder),
                  c.expected)
            << c.what;
    }
}
