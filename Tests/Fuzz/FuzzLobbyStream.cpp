// The lobby stream: frames of every packet id, built from the input as messages that parse (every required
// field set, lists of any length, texts without their NUL, records of any size, any number in any field) or
// taken as raw bytes, reach the framed link's receive walk and the lobby link's handlers. Script handlers call
// the link's natives back from inside the events, Close and Open among them.
#include "VantorClient.pb.h"

#include "Development/Src/IpDrv/Src/IpDrvPackage.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Script/ScriptCall.h"
#include "Tests/Development/VantorGame/Lobby/LobbyLinkRecorder.h"

#include <cstddef>
#include <cstdint>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <memory>
#include <string>

namespace
{
constexpr int32 MaxBuffered = 65535;
constexpr int32 MaxDepth = 3;
constexpr int32 MaxRepeated = 4;
constexpr int32 MaxBytes = 300;

class FFuzzInput
{
public:
    FFuzzInput(const std::uint8_t* InData, std::size_t InSize)
        : Data(InData)
        , Size(InSize)
    {
    }
    bool AtEnd() const { return Pos >= Size; }
    std::uint8_t Byte() { return AtEnd() ? 0 : Data[Pos++]; }
    std::uint64_t Number()
    {
        // Small numbers mostly, any 64-bit value sometimes.
        const std::uint8_t Kind = Byte();
        if (Kind < 200)
        {
            return Kind % 24;
        }
        std::uint64_t Value = 0;
        for (int32 Index = 0; Index < 8; ++Index)
        {
            Value = (Value << 8) | Byte();
        }
        return Kind & 1 ? ~Value : Value;
    }
    std::string Bytes(std::size_t Count)
    {
        std::string Result;
        while (Result.size() < Count && !AtEnd())
        {
            Result += static_cast<char>(Byte());
        }
        return Result;
    }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t Pos = 0;
};

using google::protobuf::FieldDescriptor;

void FillMessage(FFuzzInput& Input, google::protobuf::Message& Message, int32 Depth);

void FillValue(FFuzzInput& Input, google::protobuf::Message& Message, const FieldDescriptor* Field, int32 Depth)
{
    const google::protobuf::Reflection* Reflection = Message.GetReflection();
    const bool bRepeated = Field->is_repeated();
    const std::uint64_t Value = Input.Number();
    switch (Field->cpp_type())
    {
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_UINT32:
    case FieldDescriptor::CPPTYPE_INT64:
    case FieldDescriptor::CPPTYPE_UINT64:
    case FieldDescriptor::CPPTYPE_BOOL:
    case FieldDescriptor::CPPTYPE_ENUM:
    {
        // Numbers go in through the wire, so a field takes any number its type can carry.
        google::protobuf::UnknownFieldSet Unknown;
        Unknown.AddVarint(Field->number(), Value);
        std::string Encoded;
        Unknown.SerializeToString(&Encoded);
        google::protobuf::io::CodedInputStream Stream(reinterpret_cast<const std::uint8_t*>(Encoded.data()),
                                                      static_cast<int>(Encoded.size()));
        Message.MergePartialFromCodedStream(&Stream);
        break;
    }
    case FieldDescriptor::CPPTYPE_STRING:
    {
        const std::string Bytes = Input.Bytes(Value % MaxBytes);
        bRepeated ? Reflection->AddString(&Message, Field, Bytes) : Reflection->SetString(&Message, Field, Bytes);
        break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
        if (Depth < MaxDepth)
        {
            FillMessage(Input,
                        bRepeated ? *Reflection->AddMessage(&Message, Field)
                                  : *Reflection->MutableMessage(&Message, Field),
                        Depth + 1);
        }
        break;
    default:
        break;
    }
}

void FillMessage(FFuzzInput& Input, google::protobuf::Message& Message, int32 Depth)
{
    const google::protobuf::Descriptor* Type = Message.GetDescriptor();
    for (int32 Index = 0; Index < Type->field_count(); ++Index)
    {
        const FieldDescriptor* Field = Type->field(Index);
        const std::uint8_t Choice = Input.Byte();
        if (Field->is_repeated())
        {
            for (int32 Entry = 0; Entry < Choice % MaxRepeated; ++Entry)
            {
                FillValue(Input, Message, Field, Depth);
            }
        }
        else if (Field->is_required() || Choice & 1)
        {
            FillValue(Input, Message, Field, Depth);
        }
    }
}

// The body of a packet id: a message of the id's name filled from the input, or raw bytes for an id without one.
std::string BuildBody(FFuzzInput& Input, int32 PacketId)
{
    const google::protobuf::EnumValueDescriptor* Value =
        QV::CL::ClientMsgType_descriptor()->FindValueByNumber(PacketId);
    const google::protobuf::Descriptor* Type =
        Value ? google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("QV.CL." +
                                                                                          Value->name().substr(3))
              : nullptr;
    if (!Type)
    {
        return Input.Bytes(Input.Byte());
    }
    std::unique_ptr<google::protobuf::Message> Message(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(Type)->New());
    FillMessage(Input, *Message, 0);
    return Message->SerializePartialAsString();
}

void AppendFrame(TArray<uint8>& Buffer, int16 Category, int32 PacketId, const std::string& Body)
{
    const uint32 Length = static_cast<uint32>(Body.size()) + 8;
    const uint8 Header[8] = {static_cast<uint8>(Length),       static_cast<uint8>(Length >> 8),
                             static_cast<uint8>(Length >> 16), static_cast<uint8>(Length >> 24),
                             static_cast<uint8>(Category),     static_cast<uint8>(Category >> 8),
                             static_cast<uint8>(PacketId),     static_cast<uint8>(PacketId >> 8)};
    Buffer.Append(Header, 8);
    Buffer.Append(reinterpret_cast<const uint8*>(Body.data()), static_cast<int32>(Body.size()));
}

// What a script handler does from inside an event, chosen by the input.
void ActInHandler(UScriptLobbyLink& Link, std::uint8_t Action)
{
    switch (Action % 16)
    {
    case 0:
        CallNative<bool>(&Link, "Close");
        break;
    case 1:
        CallNative<bool>(&Link, "Open", FLinkAddress{0x7F000001, 1});
        break;
    case 2:
        CallNative(&Link, "ClearRoomDetail", Link.RoomDetail);
        break;
    case 3:
        CallNative(&Link, "ClearPartyInfo", Link.PartyInfo);
        break;
    case 4:
        CallNative(&Link, "ClearGameResult", Link.LastGameResult);
        break;
    case 5:
        CallNative(&Link, "ClearInventoryInfo", Link.UserData.Inventory[Action % 7]);
        break;
    case 6:
        CallNative<bool>(&Link, "S_RoomListReq", Link.AccountName);
        break;
    default:
        break;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static const bool bRegistered = []
    {
        FSocketSubsystem::Get().Initialize();
        AutoInitializeRegistrantsIpDrv();
        int32 Lookup = 0;
        AutoInitializeRegistrantsVantorGame(Lookup);
        return true;
    }();
    (void)bRegistered;
    // A link without a socket: what it answers is refused and dropped. One name for every run's link, so that
    // the name table does not grow from run to run.
    static const FName LinkName(u"FuzzedLobbyLink");
    UScriptLobbyLink* Link = ConstructObject<UScriptLobbyLink>(nullptr, LinkName);
    FFuzzInput Input(Data, Size);
    const std::uint8_t Actions = Input.Byte();
    Link->OnEvent = [Actions](UScriptLobbyLink& Self, const std::string& Event)
    { ActInHandler(Self, static_cast<std::uint8_t>(Actions + Event.size())); };
    while (!Input.AtEnd())
    {
        const std::uint8_t Kind = Input.Byte();
        TArray<uint8> Bytes;
        if (Kind < 224)
        {
            // Mostly ids the lobby sends, sometimes any id; now and then another category. A Kind that is a
            // multiple of 31 picks the other category, so a seed for such an id comes in by Kind id - 1 and
            // a next byte of 1 (id 0 by the any-id path).
            const int32 PacketId = Kind < 192 ? Kind + Input.Byte() % 70 : Input.Byte() | (Input.Byte() << 8);
            AppendFrame(Bytes, Kind % 31 == 0 ? 10 : 3, PacketId, BuildBody(Input, PacketId));
        }
        else
        {
            const std::string Raw = Input.Bytes(Input.Byte());
            Bytes.Append(reinterpret_cast<const uint8*>(Raw.data()), static_cast<int32>(Raw.size()));
        }
        if (Link->ReceiveBuffer.Num() + Bytes.Num() > MaxBuffered)
        {
            Link->ReceiveBuffer.Reset();
        }
        Link->ReceiveBuffer.Append(Bytes);
        Link->DispatchFrames();
        Link->Events.clear();
    }
    FObjectRegistry::FreeAll();
    return 0;
}
