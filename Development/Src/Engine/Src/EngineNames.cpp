/*
 * Enters the game's log categories in the name table at fixed indices and gives each a console
 * colour. The work hangs on static initialisation: each FRegistration object calls
 * RegisterEngineNames, and the statics inside that function let only the first call act. The
 * script event names take a separate path and are filled when AutoGenerateNamesEngine is called.
 */
#include "EngineNames.h"

#include "Platform/Core/Log.h"

namespace
{
// Nothing ties this table to GCategoryColors, so a new category needs a row in both.
const FHardcodedName GCategoryNames[] = {
    {NAME_VNNet, "VNNet"},
    {NAME_VNTcp, "VNTcp"},
    {NAME_VNNetwork, "VNNetwork"},
    {NAME_VNTcpClient, "VNTcpClient"},
    {NAME_VNTcpChat, "VNTcpChat"},
    {NAME_VNTcpDS, "VNTcpDS"},
    {NAME_LogRed, "LogRed"},
    {NAME_LogGreen, "LogGreen"},
    {NAME_LogBlue, "LogBlue"},
    {NAME_LogYellow, "LogYellow"},
    {NAME_LogCyan, "LogCyan"},
    {NAME_LogPurple, "LogPurple"},
    {NAME_LogWhite, "LogWhite"},
    {NAME_LogInverseRed, "LogInverseRed"},
    {NAME_LogInverseGreen, "LogInverseGreen"},
    {NAME_LogInverseBlue, "LogInverseBlue"},
    {NAME_LogInverseYellow, "LogInverseYellow"},
    {NAME_LogInverseCyan, "LogInverseCyan"},
    {NAME_LogInversePurple, "LogInversePurple"},
    {NAME_LogInverseWhite, "LogInverseWhite"},
};

struct FCategoryColor
{
    EName Category;
    // Foreground red, green, blue, intensity; then the background's, where it is not black.
    const char* Color;
};

// "1101" is red, green and intensity, so bright yellow on black; "00000101" has an all-off
// foreground, then green and intensity behind it.
const FCategoryColor GCategoryColors[] = {
    {NAME_VNNet, "1011"},         // bright purple
    {NAME_VNTcp, "0101"},         // bright green
    {NAME_VNNetwork, "00000101"}, // black on bright green
    {NAME_VNTcpClient, "0100"},   // dark green
    {NAME_VNTcpChat, "0111"},     // bright cyan
    {NAME_VNTcpDS, "00000100"},   // black on dark green
    {NAME_LogRed, "1001"},
    {NAME_LogGreen, "0101"},
    {NAME_LogBlue, "0011"},
    {NAME_LogYellow, "1101"},
    {NAME_LogCyan, "0111"},
    {NAME_LogPurple, "1011"},
    {NAME_LogWhite, "1111"},
    {NAME_LogInverseRed, "00001001"},
    {NAME_LogInverseGreen, "00000101"},
    {NAME_LogInverseBlue, "00000011"},
    {NAME_LogInverseYellow, "00001101"},
    {NAME_LogInverseCyan, "00000111"},
    {NAME_LogInversePurple, "00001011"},
    {NAME_LogInverseWhite, "00001111"},
};

void SetCategoryColors()
{
    for (const FCategoryColor& Entry : GCategoryColors)
    {
        FConsoleColors::Set(Entry.Category, Entry.Color);
    }
}
} // namespace

void RegisterEngineNames()
{
    // Function statics: the first call, from whichever file starts first, does the work.
    static const FHardcodedNameRegistrar Registrar(GCategoryNames);
    // The comma expression makes the call and then yields true, which gives the static a value to
    // hold. It stands after Registrar, so the categories are in the name table before they get
    // colours.
    static const bool bColorsSet = (SetCategoryColors(), true);
    (void)bColorsSet;
}

EngineNamesStartup::FRegistration::FRegistration()
{
    RegisterEngineNames();
}

FName ENGINE_NotifyPendingConnectionLostVN;
FName ENGINE_SetProgressMessageVN;

// Unlike the categories, these names have no fixed index, so code has to use the variables, and
// only after this has run.
void AutoGenerateNamesEngine()
{
    ENGINE_NotifyPendingConnectionLostVN = FName(u"NotifyPendingConnectionLostVN");
    ENGINE_SetProgressMessageVN = FName(u"SetProgressMessageVN");
}
