#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

struct SignatureCheck {
    uint32_t trust = 0;        // WinVerifyTrust's result: 0 for a valid signature chaining to a trusted root
    std::string organisation;  // the signing certificate's subject O=, when the signature verified
};

// Checks the file's Authenticode signature, through `held` when the caller
// holds it open (so that what is checked is what is then started). No window
// is ever shown.
SignatureCheck VerifyAuthenticode(const std::string& path, HANDLE held = nullptr);
