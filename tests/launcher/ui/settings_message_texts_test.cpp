#include "launcher/ui/settings_message_texts.h"

#include <gtest/gtest.h>

TEST(SettingsMessageTexts, AccessDeniedNamesTheFolderAndTheMissingWriteAccess) {
    const struct {
        unsigned long error;
        const char* expected;
    } cases[] = {
        {5, "The folder C:\\Program Files\\Korvel cannot be written: this Windows account has no write access to "
            "it.\r\n\r\nThe system's sentence."},
        {32, "The system's sentence."},  // any other code: that sentence alone
        {112, "The system's sentence."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(save_failure_reason(c.error, "The system's sentence.", "C:\\Program Files\\Korvel"), c.expected)
            << c.error;
    }
}
