/*
 * Gives each worker test its own scratch game root and builds its input by running the xdelta3
 * command line inside the test process. SetUp has to come first, because PathOf only joins names
 * onto the root text filled there. Compress and Delta exchange data with the encoder through files
 * in that root, so each call replaces the previous output. FPackageWriter stays in memory and adds
 * the header and count when its bytes are requested.
 */
#include "WorkerFixture.h"

#include "Launcher/Core/Crc.h"
#include "Launcher/Core/LauncherLog.h"
#include "Launcher/Patch/Settings.h"

#include <fstream>
#include <sstream>
#include <windows.h>

extern "C" int xd3_main_cmdline(int ArgumentCount, char** Arguments);

namespace
{
// Takes the arguments by value because argv needs writable characters. A non-zero exit fails the
// test without stopping it; the returned string is always empty, so callers read encoder-out
// instead.
std::string RunEncoder(std::vector<std::string> Arguments)
{
    std::vector<char*> Pointers;
    for (std::string& Argument : Arguments)
    {
        Pointers.push_back(Argument.data());
    }
    // argv ends in a null that the count leaves out: Compress's five arguments give six pointers
    // and a count of 5.
    Pointers.push_back(nullptr);
    EXPECT_EQ(xd3_main_cmdline(static_cast<int>(Pointers.size() - 1), Pointers.data()), 0);
    return {};
}

// Lowest byte first, whatever the host's order: 0x12345678 is appended as 78 56 34 12.
void AppendU32(std::string& Out, std::uint32_t Value)
{
    for (int Shift = 0; Shift < 32; Shift += 8)
    {
        Out += static_cast<char>((Value >> Shift) & 0xFF);
    }
}
} // namespace

void FWorkerTest::SetUp()
{
    RootText = Scratch.Path().string();
    for (char& Character : RootText)
    {
        Character = Character == '/' ? '\\' : Character;
    }
    RootText += "\\";
    Launcher::Shared().SetGameRoot(RootText);
    // As the list parser leaves them.
    Launcher::Run().UpdateKind = 0;
    Launcher::Run().ListVersion = "1.2.3.4";
    CreateDirectoryA((RootText + "__temp").c_str(), nullptr);
    // The log goes into the game root, as the launcher's does.
    Launcher::StartLog(RootText);
    Launcher::SetBoxSink(
        {[this](const std::string& Text) { Boxes.push_back(Text); }, [](const std::string&) { return false; }});
}

void FWorkerTest::TearDown()
{
    // The sink set in SetUp captures this fixture, so it must not outlive it.
    Launcher::SetBoxSink({});
}

void FWorkerTest::WriteFile(const std::string& Name, const std::string& Content) const
{
    Scratch.Write(Name, Content);
}

std::string FWorkerTest::ReadFile(const std::string& Name) const
{
    return Scratch.Read(Name);
}

bool FWorkerTest::Exists(const std::string& Name) const
{
    return GetFileAttributesA(PathOf(Name).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string FWorkerTest::Compress(const std::string& Content) const
{
    WriteFile("encoder-in", Content);
    RunEncoder({"xdelta3", "-e", "-f", PathOf("encoder-in"), PathOf("encoder-out")});
    return ReadFile("encoder-out");
}

std::string FWorkerTest::Delta(const std::string& Old, const std::string& New, const std::string& AppHeader) const
{
    WriteFile("encoder-old", Old);
    WriteFile("encoder-in", New);
    std::vector<std::string> Arguments = {"xdelta3", "-e", "-f"};
    if (!AppHeader.empty())
    {
        Arguments.push_back("-A=" + AppHeader);
    }
    for (const std::string& Argument :
         {std::string("-s"), PathOf("encoder-old"), PathOf("encoder-in"), PathOf("encoder-out")})
    {
        Arguments.push_back(Argument);
    }
    RunEncoder(Arguments);
    return ReadFile("encoder-out");
}

Launcher::UpdateListEntry FWorkerTest::EntryFor(const std::string& Name, const std::string& Content) const
{
    Launcher::UpdateListEntry Entry;
    Entry.RelativePath = Name;
    Entry.FileSize = static_cast<std::uint32_t>(Content.size());
    // Size and checksum describe the plain content, not its compressed form.
    Entry.CrcText = Launcher::FormatCrcText(Launcher::Crc32(Content.data(), Content.size()));
    Entry.LastWriteTime = {0x2F6B2800, 0x01D6E2A1};
    return Entry;
}

FPackageWriter::FPackageWriter(bool bInDelt2)
    : bDelt2(bInDelt2)
{
}

FPackageWriter& FPackageWriter::Item(const std::string& Name, std::uint32_t Type, const std::string& Data,
                                     Launcher::FFileTime Time)
{
    AppendU32(Items, static_cast<std::uint32_t>(Name.size()));
    Items += Name;
    AppendU32(Items, Type);
    AppendU32(Items, Time.Low);
    AppendU32(Items, Time.High);
    AppendU32(Items, static_cast<std::uint32_t>(Data.size()));
    Items += Data;
    ++Count;
    return *this;
}

std::string FPackageWriter::Bytes() const
{
    std::string Header = bDelt2 ? "DELT2" : "DELTA";
    std::string Body;
    AppendU32(Body, Count);
    Body += Items;
    if (bDelt2)
    {
        // The size covers the whole package, this field included: with no items, 5 + 4 + 4 = 13.
        AppendU32(Header, static_cast<std::uint32_t>(Header.size() + 4 + Body.size()));
    }
    return Header + Body;
}
