#include "installer/toolchain/secure_protocols.h"

namespace {

constexpr uint32_t kInvalidParameter = 87;  // ERROR_INVALID_PARAMETER

}  // namespace

uint32_t RestrictSecureProtocols(const std::function<uint32_t(uint32_t protocols)>& apply) {
    const uint32_t both = apply(kTls12 | kTls13);
    if (both != kInvalidParameter) return both;
    return apply(kTls12);
}
