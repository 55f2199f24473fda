/*
 * Builds a backup file name from its arguments alone, touching no file.
 */
#include "launcher/settings/settings_reset.h"

#include <cstdio>

std::string reset_backup_path(const std::string& settings_path, const LocalTime& time, int copy) {
    char stamp[64];
    // Zero padding makes names sort by time: 07:08:09 becomes 070809.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    std::string path = settings_path + ".bak-reset-" + stamp;
    if (copy > 1) path += "-" + std::to_string(copy);
    return path;
}
