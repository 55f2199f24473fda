#pragma once
// Owners for CryptoAPI provider contexts and hash objects.

#include "common/win_handles.h"

#include <wincrypt.h>

struct CryptProviderTraits {
    using Value = HCRYPTPROV;
    static Value empty() { return 0; }
    static void close(Value provider) { CryptReleaseContext(provider, 0); }
};
using UniqueCryptProvider = UniqueResource<CryptProviderTraits>;

struct CryptHashTraits {
    using Value = HCRYPTHASH;
    static Value empty() { return 0; }
    static void close(Value hash) { CryptDestroyHash(hash); }
};
using UniqueCryptHash = UniqueResource<CryptHashTraits>;
