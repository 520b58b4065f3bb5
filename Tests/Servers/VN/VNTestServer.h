// A local VN server on loopback, for the tests and for ./run.sh. It accepts one client at a time, cuts the
// stream into bunches, reads the client's control messages and answers them as the makers' server does in
// the opening exchange. It encodes and decodes the wire format on its own, so that it checks the client's
// side rather than sharing its code.
#pragma once

#include "Platform/Sockets/Sockets.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct FVNServerMessage
{
    uint16_t Type = 0;
    std::vector<int64_t> Numbers; // int32 and uint8 parameters, in order
    std::vector<std::string> Texts;
};

// Builds control bunches as the server sends them.
class FVNServerBunch
{
public:
    FVNServerBunch& Type(uint16_t Value);
    FVNServerBunch& Int32(int32_t Value);
    FVNServerBunch& UInt8(uint8_t Value);
    // One byte a character with a terminator; an empty text is the count 0.
    FVNServerBunch& Text(const std::string& Value);
    // The whole bunch: header (size, channel 0, type 1), then the payload.
    std::vector<uint8_t> Finish(uint8_t ChIndex = 0, uint8_t ChType = 1) const;

private:
    std::vector<uint8_t> Payload;
};

class FVNTestServer
{
public:
    struct FOptions
    {
        bool bAnswer = true;           // run the opening exchange
        int32_t DropAfterExchange = 0; // close this many connections once the client sent ServerIP
        int32_t UpgradeVersion = 0;    // non-zero: answer NetInfo with Upgrade(version, 0)
        std::string ErrorText;         // non-empty: answer NetInfo with Error(text)
        bool bLog = false;             // print what happens to standard output
    };

    FVNTestServer();
    explicit FVNTestServer(FOptions InOptions);
    ~FVNTestServer();
    FVNTestServer(const FVNTestServer&) = delete;
    FVNTestServer& operator=(const FVNTestServer&) = delete;

    // Listens on 127.0.0.1 at Port (0: the system picks); false when it cannot.
    bool Listen(int32_t Port = 0);
    int32_t GetPort() const { return Port; }

    // Accepts, reads and answers; never blocks.
    void Poll();
    // Sends bytes to the client as they are.
    void SendRaw(const std::vector<uint8_t>& Bytes);
    // Closes the client's connection.
    void DropClient();
    bool HasClient() const { return Client != nullptr; }

    // While paused the server reads nothing, as a slow reader.
    bool bPaused = false;

    int32_t NumConnections = 0;
    int32_t NumDrops = 0;
    // Every message received, in order, over every connection.
    std::vector<FVNServerMessage> Received;
    // Every bunch received, as it was on the wire.
    std::vector<std::vector<uint8_t>> ReceivedBunches;
    // Bytes received in all.
    int64_t ReceivedBytes = 0;
    // Called for every message received.
    std::function<void(const FVNServerMessage&)> OnMessage;

    int32_t CountReceived(uint16_t Type) const;

private:
    void Accept();
    void ReadClient();
    void HandleBunch(const uint8_t* Bunch, int32_t Size);
    void Answer(const FVNServerMessage& Message);
    void Log(const std::string& Text) const;

    FOptions Options;
    FSocket* Listener = nullptr;
    FSocket* Client = nullptr;
    int32_t Port = 0;
    std::vector<uint8_t> Stream;
    // Message types the current client sent already; the client sends each message twice.
    std::vector<uint16_t> SeenTypes;
};

// The name of a control message type, for the server's log.
const char* VNServerMessageName(uint16_t Type);
