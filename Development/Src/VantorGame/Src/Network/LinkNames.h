// Names of protocol enumeration values, as the schemas spell them, for script and for the links' log lines.
#pragma once

#include "Platform/Core/Containers/String.h"

namespace google::protobuf
{
class EnumDescriptor;
}

// The name of the value Number of Enum, or the empty text when the enumeration has no such value.
FString ProtocolEnumName(const google::protobuf::EnumDescriptor* Enum, int32 Number);

// The name of a packet id: of the lobby's ids under category 3, of the agent's under 10, else
// "PAKETID:Unknown:-<id>".
FString PacketIdName(int32 Category, int32 PacketId);
