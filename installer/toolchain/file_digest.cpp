#include "installer/toolchain/file_digest.h"

#include "common/crypt_handles.h"
#include "installer/log/install_log.h"
#include "installer/toolchain/digest_text.h"

#include <vector>

std::string Sha256File(const std::string& path) {
    UniqueFileHandle file(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return {};

    HCRYPTPROV rawProvider = 0;
    if (!CryptAcquireContextA(&rawProvider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT)) return {};
    UniqueCryptProvider provider(rawProvider);

    HCRYPTHASH rawHash = 0;
    if (!CryptCreateHash(provider.get(), CALG_SHA_256, 0, 0, &rawHash)) return {};
    UniqueCryptHash hash(rawHash);

    constexpr DWORD kBlockSize = 65536;
    std::vector<BYTE> block(kBlockSize);
    DWORD got = 0;
    // A failed read ends the loop like the end of the file does.
    while (ReadFile(file.get(), block.data(), kBlockSize, &got, nullptr) && got > 0) {
        if (!CryptHashData(hash.get(), block.data(), got, 0)) return {};
    }

    BYTE digest[32];
    DWORD digestLength = sizeof digest;
    if (!CryptGetHashParam(hash.get(), HP_HASHVAL, digest, &digestLength, 0) || digestLength != sizeof digest) {
        return {};
    }
    return LowerHex(digest, sizeof digest);
}

bool VerifySha256(const std::string& path, const std::string& expected, const std::string& label) {
    if (expected.empty()) return true;
    const std::string actual = Sha256File(path);
    const bool matched = !actual.empty() && DigestsMatch(actual, expected);
    for (const std::string& line : VerificationLines(label, expected, actual, matched)) LogLine(line);
    return matched;
}
