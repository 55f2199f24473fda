#pragma once
// Which TLS versions the downloads allow.

#include <cstdint>
#include <functional>

inline constexpr uint32_t kTls12 = 0x00000800;  // WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_2
inline constexpr uint32_t kTls13 = 0x00002000;  // WINHTTP_FLAG_SECURE_PROTOCOL_TLS1_3

// Restricts a session to TLS 1.2 and 1.3, or to TLS 1.2 alone where the system
// refuses the pair as an invalid parameter (Windows 10 builds without TLS 1.3).
// `apply` sets one choice and returns 0 or the system's error code. Returns 0
// once a choice is set, else the error of the last refusal: a session
// without the restriction must not be used.
uint32_t RestrictSecureProtocols(const std::function<uint32_t(uint32_t protocols)>& apply);
