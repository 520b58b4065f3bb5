// Numeric IPv4 host texts, read by one rule wherever the chat meets one: the address a name lookup is skipped
// for, the address the stream connects to, and the address the server's certificate is checked against.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Xmpp
{
// Reads Text as the system's address parser (inet_addr) does: one to four parts split by dots, each decimal,
// octal (a leading 0) or hexadecimal (0x); the last part fills the bytes that the others leave ("127.1" is
// 127.0.0.1); white space ends the address. The all-ones address, which the system's parser gives for a
// failure, counts as no address. Address is in host order.
bool ParseNumericHost(std::string_view Text, std::uint32_t& Address);
// "a.b.c.d".
std::string DottedText(std::uint32_t Address);
} // namespace Xmpp
