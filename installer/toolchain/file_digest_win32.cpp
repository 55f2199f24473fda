#include "installer/toolchain/file_digest_win32.h"

#include "common/crypt_handles.h"
#include "installer/log/install_log.h"
#include "installer/toolchain/file_digest.h"

#include <vector>

namespace {

// The digest of what `file` holds from where it stands, or empty with `error`
// set to the failing call's error; the hash's handles are closed by the time
// the caller sets it again.
std::string HashOpenFile(HANDLE file, DWORD& error) {
    const auto fail = [&error] {
        error = GetLastError();
        return std::string();
    };

    HCRYPTPROV rawProvider = 0;
    if (!CryptAcquireContextA(&rawProvider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT)) return fail();
    UniqueCryptProvider provider(rawProvider);

    HCRYPTHASH rawHash = 0;
    if (!CryptCreateHash(provider.get(), CALG_SHA_256, 0, 0, &rawHash)) return fail();
    UniqueCryptHash hash(rawHash);

    constexpr DWORD kBlockSize = 65536;
    std::vector<BYTE> block(kBlockSize);
    for (;;) {
        DWORD got = 0;
        // A digest of the part read so far would pass for the file's own.
        if (!ReadFile(file, block.data(), kBlockSize, &got, nullptr)) return fail();
        if (got == 0) break;
        if (!CryptHashData(hash.get(), block.data(), got, 0)) return fail();
    }

    BYTE digest[32];
    DWORD digestLength = sizeof digest;
    if (!CryptGetHashParam(hash.get(), HP_HASHVAL, digest, &digestLength, 0)) return fail();
    if (digestLength != sizeof digest) {
        SetLastError(ERROR_INVALID_DATA);
        return fail();
    }
    return LowerHex(digest, sizeof digest);
}

std::string HashFile(const std::string& path, DWORD& error) {
    const UniqueFileHandle file = HoldFile(path);
    if (!file) {
        error = GetLastError();
        return {};
    }
    return HashOpenFile(file.get(), error);
}

bool LogVerification(const std::string& actual, const std::string& expected, const std::string& label) {
    const bool matched = !actual.empty() && DigestsMatch(actual, expected);
    for (const std::string& line : VerificationLines(label, expected, actual, matched)) LogLine(line);
    return matched;
}

}  // namespace

std::string Sha256File(const std::string& path) {
    DWORD error = 0;
    std::string digest = HashFile(path, error);
    if (digest.empty()) SetLastError(error);
    return digest;
}

bool VerifySha256(const std::string& path, const std::string& expected, const std::string& label) {
    if (expected.empty()) return true;
    return LogVerification(Sha256File(path), expected, label);
}

UniqueFileHandle HoldFile(const std::string& path) {
    return UniqueFileHandle(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                        FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
}

bool VerifySha256(HANDLE held, const std::string& expected, const std::string& label) {
    if (expected.empty()) return true;
    DWORD error = 0;
    const bool rewound = SetFilePointerEx(held, LARGE_INTEGER{}, nullptr, FILE_BEGIN) != 0;
    return LogVerification(rewound ? HashOpenFile(held, error) : std::string(), expected, label);
}
