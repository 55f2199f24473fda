#include "launcher/ui/settings_message_texts.h"

namespace {

constexpr unsigned long kAccessDenied = 5;

}  // namespace

std::string save_failure_reason(unsigned long error, std::string_view system_text, std::string_view folder) {
    if (error != kAccessDenied) return std::string(system_text);
    return "The folder " + std::string(folder) +
           " cannot be written: this Windows account has no write access to it.\r\n\r\n" + std::string(system_text);
}
