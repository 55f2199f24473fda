#include "launcher/settings/settings_reset.h"

#include <gtest/gtest.h>

TEST(SettingsReset, BackupNameCarriesAZeroPaddedLocalTimeStamp) {
    EXPECT_EQ(reset_backup_path("C:\\Games\\KV\\velmora2010.toml", {2024, 3, 7, 9, 5, 2}),
              "C:\\Games\\KV\\velmora2010.toml.bak-reset-20240307-090502");
    EXPECT_EQ(reset_backup_path("velmora2010.toml", {2031, 12, 31, 23, 59, 59}),
              "velmora2010.toml.bak-reset-20311231-235959");
}

TEST(SettingsReset, FurtherBackupsOfTheSameSecondAreNumbered) {
    const LocalTime time{2024, 3, 7, 9, 5, 2};
    EXPECT_EQ(reset_backup_path("velmora2010.toml", time, 1), "velmora2010.toml.bak-reset-20240307-090502");
    EXPECT_EQ(reset_backup_path("velmora2010.toml", time, 2), "velmora2010.toml.bak-reset-20240307-090502-2");
    EXPECT_EQ(reset_backup_path("velmora2010.toml", time, 12), "velmora2010.toml.bak-reset-20240307-090502-12");
}
