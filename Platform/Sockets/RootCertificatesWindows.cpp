#include "RootCertificates.h"

// The certificate store's declarations need the system's base header first.
// clang-format off
#include <windows.h>
#include <wincrypt.h>
// clang-format on

namespace
{
// The current user's view of the trusted roots: the machine's roots and the user's own.
class FSystemStore
{
public:
    FSystemStore()
        : Store(CertOpenSystemStoreW(0, L"ROOT"))
    {
    }
    ~FSystemStore()
    {
        if (Store)
        {
            CertCloseStore(Store, 0);
        }
    }
    FSystemStore(const FSystemStore&) = delete;
    FSystemStore& operator=(const FSystemStore&) = delete;

    HCERTSTORE Get() const { return Store; }

private:
    HCERTSTORE Store;
};
} // namespace

namespace FRootCertificates
{
std::vector<std::vector<std::uint8_t>> SystemRoots()
{
    std::vector<std::vector<std::uint8_t>> Roots;
    const FSystemStore Store;
    if (!Store.Get())
    {
        return Roots;
    }
    // The enumeration frees each context when it moves on to the next one.
    for (PCCERT_CONTEXT Context = CertEnumCertificatesInStore(Store.Get(), nullptr); Context;
         Context = CertEnumCertificatesInStore(Store.Get(), Context))
    {
        if (Context->dwCertEncodingType & X509_ASN_ENCODING)
        {
            Roots.emplace_back(Context->pbCertEncoded, Context->pbCertEncoded + Context->cbCertEncoded);
        }
    }
    return Roots;
}
} // namespace FRootCertificates
