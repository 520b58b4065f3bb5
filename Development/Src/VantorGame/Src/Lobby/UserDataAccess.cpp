#include "UserDataAccess.h"

#include "WireReaders.h"

#include <algorithm>

namespace UserRules
{
int32* FindPoint(FUserInfo& Info, int64 Type)
{
    // Indexed by EPointType.
    int32* const Points[LobbyRecords::NumPoints] = {&Info.SeedPoint, &Info.GrandPoint, &Info.FreeKitPoint,
                                                    &Info.KitPoint,  &Info.Cash,       &Info.BonusCash,
                                                    &Info.AIKitPoint};
    int32* const* Found = FindSlot(Points, Type);
    return Found != nullptr ? *Found : nullptr;
}

void SetCollectionBit(FUserCollection& Collection, int64 Id)
{
    constexpr int64 BitsPerByte = 8;
    if (uint8* Byte = FindSlot(Collection.Bits, Id >= 0 ? Id / BitsPerByte : INDEX_NONE))
    {
        *Byte = static_cast<uint8>(*Byte | (1u << (Id % BitsPerByte)));
    }
}

int32 FindSerial(const TArray<FInvenElement>& List, int64 Serial, int32 Limit)
{
    if (Serial == EmptySlot)
    {
        return INDEX_NONE;
    }
    const int32 Searched = std::clamp(Limit, 0, List.Num());
    for (int32 Position = 0; Position < Searched; ++Position)
    {
        if (List[Position].InvenIdx() == Serial)
        {
            return Position;
        }
    }
    return INDEX_NONE;
}

void UnequipAll(TArray<FInvenElement>& List, int64 Serial)
{
    if (Serial == EmptySlot)
    {
        return;
    }
    for (FInvenElement& Element : List)
    {
        if (Element.InvenIdx() == Serial)
        {
            Element.SetEquipped(false);
        }
    }
}

FCharacterSetting* FindCharacter(FClientUserData& Data, int64 Type)
{
    return FindSlot(Data.Settings, Type);
}
} // namespace UserRules
