#include "Platform/Sockets/RootCertificates.h"

#include <gtest/gtest.h>

TEST(RootCertificates, TheSystemStoreGivesItsRootsInDerForm)
{
    const std::vector<std::vector<std::uint8_t>> Roots = FRootCertificates::SystemRoots();
#if defined(_WIN32)
    // Windows keeps the roots in its store (Wine fills it from the host's certificates).
    EXPECT_FALSE(Roots.empty());
#else
    // OpenSSL reads the distribution's certificate files by itself.
    EXPECT_TRUE(Roots.empty());
#endif
    for (const std::vector<std::uint8_t>& Der : Roots)
    {
        // A certificate is an ASN.1 sequence.
        ASSERT_GE(Der.size(), 2u);
        EXPECT_EQ(Der[0], 0x30);
    }
}
