/*
 * Keeps one table from message type number to name, filled by static objects whose constructors
 * run as the program starts and read when log lines are built. Both the write and the read first
 * make sure the table holds empty texts, so neither depends on which static object is constructed
 * first.
 */
#include "VNControlMessage.h"

// Zero-initialised before any constructor runs, so the flag is reliable during static initialisation.
const TCHAR* FVNNetControlMessageInfo::Names[FVNNetControlMessageInfo::MaxTypes];
bool FVNNetControlMessageInfo::bInitialized;

void FVNNetControlMessageInfo::EnsureInitialized()
{
    if (!bInitialized)
    {
        // The entries start as null pointers; an empty text lets a caller print the name of an
        // unregistered type.
        for (const TCHAR*& Name : Names)
        {
            Name = u"";
        }
        // Set once, so a later call cannot wipe names registered since.
        bInitialized = true;
    }
}

const TCHAR* FVNNetControlMessageInfo::GetName(uint16 Type)
{
    EnsureInitialized();
    return Type < MaxTypes ? Names[Type] : u"";
}

void FVNNetControlMessageInfo::SetName(uint16 Type, const TCHAR* Name)
{
    EnsureInitialized();
    // Type is unsigned, so one comparison bounds the index: 4095 is stored, 4096 is ignored.
    if (Type < MaxTypes)
    {
        // Keeps just the pointer: the text must live as long as the table, as the literals below
        // do.
        Names[Type] = Name;
    }
}

namespace
{
// One registration per message type, made while the program starts.
struct FControlMessageName
{
    FControlMessageName(EVNControlMessageType Type, const TCHAR* Name)
    {
        FVNNetControlMessageInfo::SetName(Type, Name);
    }
};

const FControlMessageName GNameNo(NMTVN_No, u"No");
const FControlMessageName GNameNetInfo(NMTVN_NetInfo, u"NetInfo");
const FControlMessageName GNameUpgrade(NMTVN_Upgrade, u"Upgrade");
const FControlMessageName GNameError(NMTVN_Error, u"Error");
const FControlMessageName GNameNetspeed(NMTVN_Netspeed, u"Netspeed");
const FControlMessageName GNameDebugText(NMTVN_DebugText, u"DebugText");
const FControlMessageName GNameClientVer(NMTVN_ClientVer, u"ClientVer");
const FControlMessageName GNameClientVerAck(NMTVN_ClientVerAck, u"ClientVerAck");
const FControlMessageName GNameClientID(NMTVN_ClientID, u"ClientID");
const FControlMessageName GNameClientIDAck(NMTVN_ClientIDAck, u"ClientIDAck");
const FControlMessageName GNameUserID(NMTVN_UserID, u"UserID");
const FControlMessageName GNameUserIDAck(NMTVN_UserIDAck, u"UserIDAck");
const FControlMessageName GNameServerIP(NMTVN_ServerIP, u"ServerIP");
const FControlMessageName GNameServerIPAck(NMTVN_ServerIPAck, u"ServerIPAck");
} // namespace
