// The names the game adds to the engine: log categories at fixed name-table indices, each with its console
// colour, and the script event names of the Engine package that the VN classes raise.
#pragma once

#include "Platform/Core/Name.h"

// Log categories, usable wherever a category is taken: VLog(NAME_VNTcp, "[%s] Packet ID:%s", ...).
// The indices are fixed; 2006 to 2009 hold nothing.
constexpr EName NAME_VNNet = static_cast<EName>(2000);
constexpr EName NAME_VNTcp = static_cast<EName>(2001);
constexpr EName NAME_VNNetwork = static_cast<EName>(2002);
constexpr EName NAME_VNTcpClient = static_cast<EName>(2003);
constexpr EName NAME_VNTcpChat = static_cast<EName>(2004);
constexpr EName NAME_VNTcpDS = static_cast<EName>(2005);

// Colour categories: ordinary categories whose console lines show in the colour of their name.
constexpr EName NAME_LogRed = static_cast<EName>(2010);
constexpr EName NAME_LogGreen = static_cast<EName>(2011);
constexpr EName NAME_LogBlue = static_cast<EName>(2012);
constexpr EName NAME_LogYellow = static_cast<EName>(2013);
constexpr EName NAME_LogCyan = static_cast<EName>(2014);
constexpr EName NAME_LogPurple = static_cast<EName>(2015);
constexpr EName NAME_LogWhite = static_cast<EName>(2016);
constexpr EName NAME_LogInverseRed = static_cast<EName>(2017);
constexpr EName NAME_LogInverseGreen = static_cast<EName>(2018);
constexpr EName NAME_LogInverseBlue = static_cast<EName>(2019);
constexpr EName NAME_LogInverseYellow = static_cast<EName>(2020);
constexpr EName NAME_LogInverseCyan = static_cast<EName>(2021);
constexpr EName NAME_LogInversePurple = static_cast<EName>(2022);
constexpr EName NAME_LogInverseWhite = static_cast<EName>(2023);

// Puts the categories above into the name table and their colours into the console's table. Runs before
// main (see below) and may run again; later runs change nothing.
void RegisterEngineNames();

namespace EngineNamesStartup
{
// One of these in every file that includes this header, defined ahead of that file's own static objects,
// so the names exist before any of them is made, whatever order the files start in. Its constructor also
// ties the names' object file into every program that uses a constant, so the registration cannot be
// dropped by the linker.
struct FRegistration
{
    FRegistration();
};
[[maybe_unused]] static const FRegistration GRegistration;
} // namespace EngineNamesStartup

// Script event names of the Engine package; None until AutoGenerateNamesEngine has run.
extern FName ENGINE_NotifyPendingConnectionLostVN;
extern FName ENGINE_SetProgressMessageVN;

// Builds the Engine package's name table: each constant above is found or added from its text. The
// start-up calls it once, with the other packages' name tables; a second call yields the same names.
void AutoGenerateNamesEngine();
