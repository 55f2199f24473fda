#pragma once

#include <cstdint>
#include <exception>
#include <string>

// The one way an install stage fails. Code -1 with "Cancelled" means the user
// cancelled; any other non-zero code means the stage failed.
class InstallError : public std::exception {
public:
    InstallError(int32_t code, std::string message) : code_(code), message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    int32_t code() const { return code_; }
    const std::string& message() const { return message_; }

private:
    int32_t code_;
    std::string message_;
};
