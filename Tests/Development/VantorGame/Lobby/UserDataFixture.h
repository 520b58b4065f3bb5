// Helpers of the user-data tests: inventory elements by serial and the byte fields that carry them.
#pragma once

#include "Development/Src/VantorGame/Src/Lobby/UserDataUpdates.h"
#include "Development/Src/VantorGame/Src/Lobby/WireReaders.h"

#include <string>
#include <vector>

constexpr int32 Success = 2;
constexpr int32 Failure = 1;

// An element whose serial is Serial, equipped or not, with a term end date.
inline FInvenElement MakeElement(int64 Serial, bool bEquipped = false, int64 TermEnd = 0)
{
    FInvenElement Element{};
    StoreAt(Element.Bytes + FInvenElement::InvenIdxAt, Serial);
    Element.SetEquipped(bEquipped);
    Element.SetTermEndDate(TermEnd);
    return Element;
}

// A list of elements with these serials, none equipped.
inline void FillList(TArray<FInvenElement>& List, std::initializer_list<int64> Serials)
{
    List.Empty();
    for (const int64 Serial : Serials)
    {
        List.Add(MakeElement(Serial));
    }
}

// The serials of a list, in order.
inline std::vector<int64> Serials(const TArray<FInvenElement>& List)
{
    std::vector<int64> Out;
    for (const FInvenElement& Element : List)
    {
        Out.push_back(Element.InvenIdx());
    }
    return Out;
}

// The positions of the equipped elements of a list.
inline std::vector<int32> Equipped(const TArray<FInvenElement>& List)
{
    std::vector<int32> Out;
    for (int32 Position = 0; Position < List.Num(); ++Position)
    {
        if (List[Position].IsEquipped())
        {
            Out.push_back(Position);
        }
    }
    return Out;
}

// A record field of Size bytes valued First, First + 1, ...
inline std::string RecordBytes(std::size_t Size, int First = 1)
{
    std::string Bytes(Size, '\0');
    for (std::size_t Index = 0; Index < Size; ++Index)
    {
        Bytes[Index] = static_cast<char>((First + static_cast<int>(Index)) & 0xFF);
    }
    return Bytes;
}

// The 48-byte stdata of an element with serial Serial.
inline std::string ElementBytes(int64 Serial)
{
    const FInvenElement Element = MakeElement(Serial);
    return std::string(reinterpret_cast<const char*>(Element.Bytes), LobbyRecords::InvenBaseBytes);
}
