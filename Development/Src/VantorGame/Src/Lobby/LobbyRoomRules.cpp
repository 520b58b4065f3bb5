/*
 * Applies parsed lobby messages to the link's room list, current room, last match result, shop
 * list, pending achievement rewards and party. The field-by-field copying is left to the
 * converters; the code here decides which entry is replaced, added, removed or refused. Room and
 * party members are found by a linear search on the usn. Order matters when a room is entered: its
 * info must be in place before its players are stored, because the capacity check reads MaxSlot
 * from it. Only the room list raises a script event here; elsewhere that is left to the caller.
 */
#include "LobbyRoomRules.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Platform/Core/Log.h"

namespace LobbyRoomRules
{
void StoreRoomList(UUVNTcpLinkClient& Link, const QV::CL::ROOM_LIST_ANS& Answer)
{
    const int32 Code = Answer.code();
    const auto Revision = static_cast<long long>(Answer.revision());
    // Neither this code nor an error touches the list or raises the event. This one is told apart
    // so that its log line can show the held revision beside the server's.
    if (Code == QV::DEF::RET_DONOT_NEED_UPDATE)
    {
        VLog(NAME_VNTcpClient, "[%s] failed to request for room list, error code: %s, revision:%lld(%lld)",
             Link.GetName(), Link.ResultCodeName(Code), static_cast<long long>(Link.RoomListRevision), Revision);
        return;
    }
    if (Code != QV::DEF::RET_SUCCESS)
    {
        VLog(NAME_VNTcpClient, "[%s] failed to request for room list, error code: %s", Link.GetName(),
             Link.ResultCodeName(Code));
        return;
    }
    VLog(NAME_VNTcpClient, "[%s] room lists: revision:%lld, nums:%d", Link.GetName(), Revision,
         Answer.roominfos_size());
    // The test is for a difference, not for a newer number: with revision 7 held, an answer of 7
    // keeps the list and raises nothing, while 8 or 6 replaces it.
    if (Answer.revision() == Link.RoomListRevision)
    {
        VLog(NAME_VNTcpClient, "[%s] same revision:%lld", Link.GetName(), Revision);
        return;
    }
    Link.RoomList.Reset();
    for (const QV::DEF::ROOM_INFO& Entry : Answer.roominfos())
    {
        // Emplace constructs the room first, so a field the reader does not name starts from its
        // default.
        ReadRoomInfo(Entry, Link.RoomList.Emplace());
    }
    // A handler of the event still sees the revision it held before.
    Link.eventRoomListAns(Code);
    Link.RoomListRevision = Answer.revision();
}

FRoomPlayer* FindPlayer(FRoomDetail& Detail, int32 Usn)
{
    for (FRoomPlayer& Player : Detail.Players)
    {
        if (Player.Usn == Usn)
        {
            return &Player;
        }
    }
    return nullptr;
}

int32 RoomCapacity(const FRoomInfo& Info)
{
    // A MaxSlot of 10 gives 10; 0, -1 or 20 gives 14, so a room whose slot count is not yet known
    // still takes players.
    return Info.MaxSlot > 0 && Info.MaxSlot < MaxResultPlayers ? Info.MaxSlot : MaxResultPlayers;
}

FRoomPlayer* StoreRoomPlayer(UUVNTcpLinkClient& Link, const QV::DEF::ROOM_PLAYER& Entry)
{
    FRoomDetail& Detail = Link.RoomDetail;
    // The search comes before the capacity check, so a full room still accepts new data for a
    // player it already holds.
    FRoomPlayer* Player = FindPlayer(Detail, Entry.usn());
    if (!Player)
    {
        if (Detail.Players.Num() >= RoomCapacity(Detail.Info))
        {
            VLog(NAME_VNTcpClient, "[%s] room is full: %d players, usn:%d not added", Link.GetName(),
                 Detail.Players.Num(), Entry.usn());
            return nullptr;
        }
        Player = &Detail.Players.Emplace();
    }
    // Ready is not among the converted fields: a replaced entry keeps its value, a new one starts
    // at 0.
    ReadRoomPlayer(Entry, *Player);
    // The pointer leads into Players, so use it before that array grows or loses an entry.
    return Player;
}

void StoreAchievementReward(UUVNTcpLinkClient& Link, const QV::CL::ACHIEVEMENT_REWARD_NTF& Notice)
{
    // With 511 rewards waiting one more is taken; at 512 the new one is dropped and the waiting
    // ones stay.
    if (Link.AchievementRewards.Num() >= MaxPendingAchievementRewards)
    {
        VLog(NAME_VNTcpClient, "[%s] %d achievement rewards not taken: reward not added", Link.GetName(),
             Link.AchievementRewards.Num());
        return;
    }
    ReadFixedRecord(Notice.reward().stdata(), Link.AchievementRewards.Emplace());
}

void SetTeamOpenSlots(FRoomDetail& Detail, int32 Team, int32 OpenSlots)
{
    if (int32* Slots = FindSlot(Detail.Info.TeamOpenSlots, Team))
    {
        *Slots = OpenSlots;
    }
}

bool MovePlayer(FRoomDetail& Detail, int32 Usn, int32 BeforePosition, int32 Position)
{
    for (FRoomPlayer& Player : Detail.Players)
    {
        // Both values must match: a notice whose earlier position differs from the stored one
        // moves nobody.
        if (Player.Position == BeforePosition && Player.Usn == Usn)
        {
            Player.Position = Position;
            return true;
        }
    }
    return false;
}

namespace
{
// Removes the first player with the usn; false when there is none.
bool RemovePlayer(FRoomDetail& Detail, int32 Usn, FString* Nick)
{
    for (int32 Index = 0; Index < Detail.Players.Num(); ++Index)
    {
        if (Detail.Players[Index].Usn == Usn)
        {
            // The nick is copied before RemoveAt destroys the entry that owns the text.
            if (Nick)
            {
                *Nick = Detail.Players[Index].Nick;
            }
            Detail.Players.RemoveAt(Index);
            return true;
        }
    }
    return false;
}

void TakeMasterFromPlayers(FRoomDetail& Detail, int32 MasterUsn)
{
    // Usn and nick change together or not at all: a usn that is not among the players leaves both
    // as they were.
    if (const FRoomPlayer* Master = FindPlayer(Detail, MasterUsn))
    {
        Detail.Info.MasterUsn = Master->Usn;
        Detail.Info.MasterNick = Master->Nick;
    }
}
} // namespace

bool RemoveGamePlayer(FRoomDetail& Detail, int32 Usn, int32 MasterUsn)
{
    // An unknown usn ends here, so the master is left alone as well.
    if (!RemovePlayer(Detail, Usn, nullptr))
    {
        return false;
    }
    TakeMasterFromPlayers(Detail, MasterUsn);
    return true;
}

bool RemoveRoomPlayer(UUVNTcpLinkClient& Link, int32 Usn, int32 MasterUsn, FString& Nick)
{
    FRoomDetail& Detail = Link.RoomDetail;
    if (!RemovePlayer(Detail, Usn, &Nick))
    {
        return false;
    }
    // The user's own nick comes from the account data, so this needs no entry for the user in
    // Players.
    if (MasterUsn == Link.UserData.Usn)
    {
        Detail.Info.MasterUsn = MasterUsn;
        Detail.Info.MasterNick = Link.UserData.UserInfo.Nick;
    }
    else
    {
        TakeMasterFromPlayers(Detail, MasterUsn);
    }
    return true;
}

void StoreShopItems(UUVNTcpLinkClient& Link, const QV::CL::SHOP_ITEMS_NTF& Notice)
{
    VLog(NAME_VNTcpClient, "[%s] received shop data", Link.GetName());
    // The old list goes even when the notice carries no items, which leaves the shop list empty.
    Link.ShopItems.Empty();
    for (const QV::DEF::SHOP_ITEM& Entry : Notice.shopitems())
    {
        // A short record stays zero: the server always sends whole ones.
        ReadFixedRecord(Entry.stdata(), Link.ShopItems.Emplace());
    }
    VLog(NAME_VNTcpClient, "[%s] completed shop data", Link.GetName());
}

void StorePickedRewards(UUVNTcpLinkClient& Link, const QV::CL::RESULT_PICK_REWARDS_NTF& Notice)
{
    // Entries past the end of a companion list are skipped, as are slots outside a result's three.
    const int32 Entries = CommonLength(Notice.rewarditemslot(), Notice.rewarditemtype(), Notice.rewarditemid());
    for (FPlayerResult& Result : Link.LastGameResult.Players)
    {
        if (Result.Usn != Notice.usn())
        {
            continue;
        }
        VLog(NAME_VNTcpClient, "[%s] RewardItemSlotSize:%d", Link.GetName(), Notice.rewarditemslot_size());
        // With 3 slots, 2 types and 3 ids, Entries is 2: the third slot is passed over although
        // the size logged above is 3.
        for (int32 Entry = 0; Entry < Entries; ++Entry)
        {
            const int32 Slot = Notice.rewarditemslot(Entry);
            const int32 Type = Notice.rewarditemtype(Entry);
            const int32 ItemId = Notice.rewarditemid(Entry);
            VLog(NAME_VNTcpClient, "[%s] Slot:%d, ItemType:%d, ItemId:%d", Link.GetName(), Slot, Type, ItemId);
            uint8* StoredType = FindSlot(Result.RewardItemType, Slot);
            int32* StoredId = FindSlot(Result.RewardItemID, Slot);
            // Type and id are stored as a pair or not at all; slot 3, for example, writes neither.
            if (StoredType && StoredId)
            {
                *StoredType = LowByte(Type);
                *StoredId = ItemId;
            }
        }
    }
}

void AppendPartyMembers(FPartyInfo& Party, const QV::DEF::PARTY_INFO& Info)
{
    // The id is overwritten on each call while the members add up; no usn is compared with those
    // already held.
    Party.PartyID = Info.partyid();
    for (const QV::DEF::PARTY_PLAYER& Entry : Info.members())
    {
        Party.Members.Add(ReadPartyMember(Entry));
    }
}

void ReplaceParty(const UUVNTcpLinkClient& Link, FPartyInfo& Party, const QV::DEF::PARTY_INFO& Info)
{
    // AppendPartyMembers only adds, so without this clearing two held members and three sent ones
    // would give five.
    Party.PartyID = 0;
    Party.Members.Empty();
    VLog(NAME_VNTcpClient, "[%s] MemberSize: %d", Link.GetName(), Info.members_size());
    AppendPartyMembers(Party, Info);
}

bool RemovePartyMember(FPartyInfo& Party, int32 Usn, FString& Nick)
{
    for (int32 Index = 0; Index < Party.Members.Num(); ++Index)
    {
        if (Party.Members[Index].Usn == Usn)
        {
            Nick = Party.Members[Index].Nick;
            // The party id stays, even when the last member goes.
            Party.Members.RemoveAt(Index);
            return true;
        }
    }
    return false;
}
} // namespace LobbyRoomRules
