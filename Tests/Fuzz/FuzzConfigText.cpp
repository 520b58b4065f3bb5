// Configuration and command-line text: the ini reader and the option parser take any bytes.
#include "Platform/Core/CommandLine.h"
#include "Platform/Core/Config.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Feeds the same bytes to the ini loader and, read as UTF-8, to the option helpers; the results
// are discarded, since only surviving the input counts.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const std::string Text(reinterpret_cast<const char*>(Data), Size);
    FConfigFile File;
    File.LoadFromText(Text, "fuzz");
    (void)File.Find(u"URL", u"VNHost");

    const FString CommandLine = FString::FromUtf8(Text);
    FString Value;
    (void)Parse(CommandLine.View(), u"VNHost=", Value);
    (void)appAtoi(CommandLine.View());
    (void)ParseParam(CommandLine.View(), u"onematch");
    // Registered before the masking call, so that MaskSecrets has a key to look for.
    FCommandLine::AddSecretKey(u"VNPassword=");
    (void)FCommandLine::MaskSecrets(CommandLine);
    return 0;
}
