// The xdelta3 decoder, called in-process through its command front end.
#pragma once

#include <string>

namespace Launcher
{
struct FXdeltaResult
{
    bool bSucceeded = false;
    // What the decoder printed while it ran.
    std::string Diagnostics;
};

// Both ignore the stream's own header ("-A="): it may name files, and a stream from the server must never
// choose a file for the decoder to read or write.

// Decodes a self-contained compressed stream: "-d -A= -vf source destination".
FXdeltaResult DecodeWholeFile(const std::string& Source, const std::string& Destination);
// Applies a delta to an installed file: "-d -A= -qfs installed delta output".
FXdeltaResult ApplyDelta(const std::string& Installed, const std::string& Delta, const std::string& Output);
} // namespace Launcher
