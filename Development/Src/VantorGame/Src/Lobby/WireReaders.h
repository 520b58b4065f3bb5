// The bounded readers through which every byte and index from a lobby or agent peer passes: wire text, fixed
// records, entries of repeated fields and slots of fixed storage. None of them reads or writes outside what it
// is given, whatever the peer sent, so the links' handlers and the user-data rules do no pointer arithmetic of
// their own.
#pragma once

#include "Platform/Core/Containers/String.h"

#include <algorithm>
#include <google/protobuf/repeated_field.h>
#include <string>
#include <type_traits>

// A text field of the wire (UTF-16LE code units ending in one zero unit) as engine text: the units before the
// first zero unit. A field without a zero unit ends at its last whole unit; an odd last byte is dropped.
FString FromWireText(const std::string& Bytes);

// Engine text for a text field of the wire: its code units, little-endian, then one zero unit. The empty text
// is two zero bytes.
std::string ToWireText(const FString& Text);

// Copies Size bytes from the start of a record field into Record. A field shorter than Size copies nothing and
// returns false: the server always sends whole records, so a short one is refused and the target keeps what
// it held. Bytes past Size are ignored.
bool ReadRecordBytes(const std::string& Bytes, void* Record, std::size_t Size);

// A fixed record (a byte image of a server record) from the start of its field; see ReadRecordBytes.
template <typename RecordType>
bool ReadFixedRecord(const std::string& Bytes, RecordType& Record)
{
    static_assert(std::is_trivially_copyable_v<RecordType>, "a fixed record is a plain byte image");
    return ReadRecordBytes(Bytes, &Record, sizeof(RecordType));
}

// Entry Index of a repeated scalar field, or Missing where the list has no such entry (lists the server sends
// side by side may differ in length).
template <typename ValueType, typename FallbackType>
ValueType ListEntry(const google::protobuf::RepeatedField<ValueType>& List, int64 Index, FallbackType Missing)
{
    return Index >= 0 && Index < List.size() ? List.Get(static_cast<int>(Index)) : static_cast<ValueType>(Missing);
}

// Entry Index of a repeated message field, or null where the list has no such entry.
template <typename MessageType>
const MessageType* ListEntry(const google::protobuf::RepeatedPtrField<MessageType>& List, int64 Index)
{
    return Index >= 0 && Index < List.size() ? &List.Get(static_cast<int>(Index)) : nullptr;
}

// The number of entries that lists walked together all have.
template <typename... ListTypes>
int32 CommonLength(const ListTypes&... Lists)
{
    int32 Length = INT32_MAX;
    ((Length = std::min<int32>(Length, Lists.size())), ...);
    return Length;
}

// Slot Index of fixed storage, or null where the index from the peer lies outside it.
template <typename ElementType, std::size_t Count>
ElementType* FindSlot(ElementType (&Storage)[Count], int64 Index)
{
    return Index >= 0 && Index < static_cast<int64>(Count) ? &Storage[Index] : nullptr;
}

template <typename ElementType, std::size_t Count>
const ElementType* FindSlot(const ElementType (&Storage)[Count], int64 Index)
{
    return Index >= 0 && Index < static_cast<int64>(Count) ? &Storage[Index] : nullptr;
}

// Element Index of a dynamic array, or null where the position from the peer is not one of its elements.
template <typename ElementType>
ElementType* FindSlot(TArray<ElementType>& Array, int64 Index)
{
    return Index >= 0 && Index < Array.Num() ? &Array[static_cast<int32>(Index)] : nullptr;
}

// Sums that a peer's numbers feed wrap as two's-complement 32-bit values, never overflowing a signed sum.
inline int32 WrappingAdd(int32 Value, int32 Added)
{
    return static_cast<int32>(static_cast<uint32>(Value) + static_cast<uint32>(Added));
}

// The low byte and the low 32 bits that the script structures keep of wider wire values.
inline uint8 LowByte(int64 Value)
{
    return static_cast<uint8>(static_cast<uint64>(Value) & 0xFFu);
}

inline int32 Low32(int64 Value)
{
    return static_cast<int32>(static_cast<uint32>(static_cast<uint64>(Value) & 0xFFFFFFFFu));
}
