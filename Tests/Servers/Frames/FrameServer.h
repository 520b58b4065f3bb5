// A local server of the framed game protocol on loopback, for the tests and for ./run.sh: it accepts one
// peer at a time, cuts the stream into frames behind their 8-byte header and hands each to its subclass. It
// encodes and decodes the frame on its own, so that it checks the game's side rather than sharing its code.
#pragma once

#include "Platform/Sockets/Sockets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace google::protobuf
{
class MessageLite;
}

struct FReceivedFrame
{
    int16_t Category = 0;
    int16_t Id = 0;
    std::string Body;
};

// One whole frame: little-endian length (header included), category and id, then the body.
std::vector<uint8_t> EncodeFrame(int16_t Category, int16_t Id, const std::string& Body);
std::vector<uint8_t> EncodeFrame(int16_t Category, int16_t Id, const google::protobuf::MessageLite& Message);
// Text as the protocol carries it: UTF-16LE code units of the ASCII characters, then a NUL unit.
std::string WireText(const std::string& Text);
// The characters of a wire text up to its first NUL unit; other than ASCII reads as '?'.
std::string ReadWireText(const std::string& Bytes);

class FFrameServer
{
public:
    // Name begins each log line; bLog prints what happens to standard output.
    FFrameServer(std::string InName, bool bInLog);
    virtual ~FFrameServer();
    FFrameServer(const FFrameServer&) = delete;
    FFrameServer& operator=(const FFrameServer&) = delete;

    // Listens on 127.0.0.1 at Port (0: the system picks); false when it cannot.
    bool Listen(int32_t Port = 0);
    int32_t GetPort() const { return Port; }

    // Accepts, reads and handles what arrived; never blocks.
    void Poll();
    void SendFrame(int16_t Category, int16_t Id, const google::protobuf::MessageLite& Message);
    // Sends bytes to the peer as they are.
    void SendRaw(const std::vector<uint8_t>& Bytes);
    void DropClient();
    bool HasClient() const { return Client != nullptr; }

    int32_t NumConnections = 0;
    // Every frame received, in order, over every connection.
    std::vector<FReceivedFrame> Received;

    int32_t CountReceived(int16_t Category, int16_t Id) const;

protected:
    virtual void HandleAccepted() {}
    virtual void HandleFrame(const FReceivedFrame& Frame) = 0;
    void Log(const std::string& Text) const;

private:
    void Accept();
    void ReadClient();

    std::string Name;
    bool bLog;
    FSocket* Listener = nullptr;
    FSocket* Client = nullptr;
    int32_t Port = 0;
    std::vector<uint8_t> Stream;
};
