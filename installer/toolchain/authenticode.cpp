#include "installer/toolchain/authenticode.h"

#include "common/win32_text.h"

#include <softpub.h>
#include <wincrypt.h>
#include <wintrust.h>

namespace {

// The subject organisation of the certificate that signed the file, from the
// state a successful verification keeps.
std::string SignerOrganisation(HANDLE state) {
    CRYPT_PROVIDER_DATA* provider = WTHelperProvDataFromStateData(state);
    if (!provider) return {};
    CRYPT_PROVIDER_SGNR* signer = WTHelperGetProvSignerFromChain(provider, 0, FALSE, 0);
    if (!signer || signer->csCertChain == 0 || !signer->pasCertChain || !signer->pasCertChain[0].pCert) return {};
    wchar_t name[256] = {};
    const DWORD length = CertGetNameStringW(signer->pasCertChain[0].pCert, CERT_NAME_ATTR_TYPE, 0,
                                            const_cast<char*>(szOID_ORGANIZATION_NAME), name, 256);
    return length > 1 ? WideToUtf8(std::wstring_view(name, length - 1)) : std::string();
}

}  // namespace

SignatureCheck VerifyAuthenticode(const std::string& path, HANDLE held) {
    const std::wstring widePath = AnsiToWide(path);

    WINTRUST_FILE_INFO file{};
    file.cbStruct = sizeof file;
    file.pcwszFilePath = widePath.c_str();
    file.hFile = held;
    WINTRUST_DATA data{};
    data.cbStruct = sizeof data;
    data.dwUIChoice = WTD_UI_NONE;
    data.fdwRevocationChecks = WTD_REVOKE_NONE;
    data.dwUnionChoice = WTD_CHOICE_FILE;
    data.pFile = &file;
    data.dwStateAction = WTD_STATEACTION_VERIFY;
    GUID action = WINTRUST_ACTION_GENERIC_VERIFY_V2;
    SignatureCheck check;
    check.trust = static_cast<uint32_t>(WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data));
    if (check.trust == 0) check.organisation = SignerOrganisation(data.hWVTStateData);
    // The verify call keeps state for the file until it is closed.
    data.dwStateAction = WTD_STATEACTION_CLOSE;
    (void)WinVerifyTrust(static_cast<HWND>(INVALID_HANDLE_VALUE), &action, &data);
    return check;
}
