// The certificate authorities the system itself trusts, for the TLS of links that check their peer.
// One implementation file per system.
#pragma once

#include <cstdint>
#include <vector>

namespace FRootCertificates
{
// The system's trusted root certificates, each in DER form, where they live in a store of the system's own
// (Windows). Empty where TLS libraries find the roots in the system's files by themselves (Linux).
std::vector<std::vector<std::uint8_t>> SystemRoots();
} // namespace FRootCertificates
