#include "RootCertificates.h"

namespace FRootCertificates
{
// The roots are the distribution's certificate files, which OpenSSL's default paths name.
std::vector<std::vector<std::uint8_t>> SystemRoots()
{
    return {};
}
} // namespace FRootCertificates
