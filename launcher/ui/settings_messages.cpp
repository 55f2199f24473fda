#include "launcher/ui/settings_messages.h"

namespace {

constexpr unsigned long kAccessDenied = 5;
constexpr unsigned long kSharingViolation = 32;
constexpr unsigned long kLockViolation = 33;

}  // namespace

std::string save_failure_reason(const FileReplacement& failure, std::string_view system_text, std::string_view folder,
                                bool guarded_folder) {
    std::string sentence(system_text);
    switch (failure.failed) {
    case ReplaceStep::temporary_file:
        if (failure.error != kAccessDenied) return sentence;
        return "The folder " + std::string(folder) +
               " cannot be written: this Windows account has no write access to it." +
               (guarded_folder ? " Controlled folder access of Windows Security, which guards Documents and the "
                                 "Desktop, may also be blocking Settings.exe there: allow it under Ransomware "
                                 "protection."
                               : "") +
               "\r\n\r\n" + sentence;
    case ReplaceStep::read_only:
        return "velmora2010.toml is marked read-only (as a copy from a backup or a disc can be), and Windows does not "
               "replace a read-only file.";
    case ReplaceStep::replacing_move:
        if (failure.error != kAccessDenied && failure.error != kSharingViolation && failure.error != kLockViolation) {
            return sentence;
        }
        return "Another program holds velmora2010.toml open (a backup or sync tool, a virus scanner or an editor), "
               "so it could not be replaced. Close that program and try again.\r\n\r\n" +
               sentence;
    case ReplaceStep::none: break;
    }
    return sentence;
}
