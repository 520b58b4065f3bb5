// Adds a certificate authority to the current user's trusted roots of this Wine prefix, or takes it out
// again, for the launcher's tests against a local HTTPS patch server:
//
//     LauncherTrustRoot.exe add|remove CA.pem
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>

// After windows.h, whose types it uses.
#include <wincrypt.h>

namespace
{
std::vector<BYTE> ReadCertificate(const char* Path)
{
    std::ifstream File(Path, std::ios::binary);
    std::stringstream Text;
    Text << File.rdbuf();
    const std::string Pem = Text.str();
    DWORD Size = 0;
    if (!CryptStringToBinaryA(Pem.c_str(), static_cast<DWORD>(Pem.size()), CRYPT_STRING_BASE64HEADER, nullptr, &Size,
                              nullptr, nullptr))
    {
        return {};
    }
    std::vector<BYTE> Der(Size);
    CryptStringToBinaryA(Pem.c_str(), static_cast<DWORD>(Pem.size()), CRYPT_STRING_BASE64HEADER, Der.data(), &Size,
                         nullptr, nullptr);
    Der.resize(Size);
    return Der;
}
} // namespace

int main(int ArgumentCount, char** Arguments)
{
    if (ArgumentCount != 3)
    {
        std::fprintf(stderr, "usage: LauncherTrustRoot add|remove CA.pem\n");
        return 2;
    }
    const std::string Action = Arguments[1];
    const std::vector<BYTE> Der = ReadCertificate(Arguments[2]);
    if (Der.empty())
    {
        std::fprintf(stderr, "no certificate in %s\n", Arguments[2]);
        return 1;
    }
    const HCERTSTORE Roots = CertOpenSystemStoreA(0, "ROOT");
    if (!Roots)
    {
        std::fprintf(stderr, "cannot open the root store (error %lu)\n", GetLastError());
        return 1;
    }
    bool bDone = false;
    if (Action == "add")
    {
        bDone = CertAddEncodedCertificateToStore(Roots, X509_ASN_ENCODING, Der.data(), static_cast<DWORD>(Der.size()),
                                                 CERT_STORE_ADD_REPLACE_EXISTING, nullptr) != FALSE;
    }
    else if (Action == "remove")
    {
        const PCCERT_CONTEXT Wanted =
            CertCreateCertificateContext(X509_ASN_ENCODING, Der.data(), static_cast<DWORD>(Der.size()));
        const PCCERT_CONTEXT Found =
            Wanted ? CertFindCertificateInStore(Roots, X509_ASN_ENCODING, 0, CERT_FIND_EXISTING, Wanted, nullptr)
                   : nullptr;
        // Deleting frees the found context; none found means there is nothing to take out.
        bDone = !Found || CertDeleteCertificateFromStore(Found) != FALSE;
        if (Wanted)
        {
            CertFreeCertificateContext(Wanted);
        }
    }
    if (!bDone)
    {
        std::fprintf(stderr, "%s failed (error %lu)\n", Action.c_str(), GetLastError());
    }
    CertCloseStore(Roots, 0);
    return bDone ? 0 : 1;
}
