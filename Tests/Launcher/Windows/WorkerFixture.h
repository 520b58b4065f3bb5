// A game root of its own for the worker's operations: a scratch folder, a run of the worker's own,
// boxes recorded instead of shown, and compressed files and deltas made with the decoder's own encoder.
#pragma once

#include "Launcher/Core/UpdateList.h"
#include "Launcher/Patch/Boxes.h"
#include "Launcher/Patch/PatchShared.h"
#include "Tests/Launcher/Support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

class FWorkerTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // "<scratch>\" as the game root; names below it are backslash-separated.
    std::string Root() const { return RootText; }
    std::string PathOf(const std::string& Name) const { return RootText + Name; }
    void WriteFile(const std::string& Name, const std::string& Content) const;
    std::string ReadFile(const std::string& Name) const;
    bool Exists(const std::string& Name) const;

    // A self-contained compressed stream of Content, and a delta from Old to New (with the stream header
    // AppHeader when one is given: "output/compression/source/compression").
    std::string Compress(const std::string& Content) const;
    std::string Delta(const std::string& Old, const std::string& New, const std::string& AppHeader = {}) const;
    // A list entry describing Content.
    Launcher::UpdateListEntry EntryFor(const std::string& Name, const std::string& Content) const;

    Launcher::FPatchRun PatchRun;
    FScratchFolder Scratch{"launcher game"};
    std::string RootText;
    std::vector<std::string> Boxes;
};

// Builds a delta package.
class FPackageWriter
{
public:
    explicit FPackageWriter(bool bDelt2 = true);
    FPackageWriter& Item(const std::string& Name, std::uint32_t Type, const std::string& Data,
                         Launcher::FFileTime Time = {0x12345678, 0x01D9ABCD});
    std::string Bytes() const;

private:
    bool bDelt2;
    std::uint32_t Count = 0;
    std::string Items;
};
