// The protocol schema as the runtime sees it: the shape of the four files and their serialised
// descriptors, then the wire behaviour that the lobby and server-agent links rely on.

#include "VantorBaseDefine.pb.h"
#include "VantorClient.pb.h"
#include "VantorCommon.pb.h"
#include "VantorDSvAgentIPC.pb.h"

#include <cstdint>
#include <functional>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::FileDescriptorProto;
using google::protobuf::LogSilencer;
using google::protobuf::Message;
using google::protobuf::MessageFactory;
using google::protobuf::UnknownField;
using google::protobuf::UnknownFieldSet;

// "08 F5 4E" -> the three bytes.
std::string Bytes(std::string_view Hex)
{
    // Digits shift into Value four bits at a time and a byte goes out after the second: "4E" gives
    // 4, then 4 * 16 + 14 = 78. The input must be upper-case hex digits in whole pairs; a lone
    // last digit is never pushed.
    std::string Out;
    int Nibbles = 0;
    unsigned Value = 0;
    for (const char C : Hex)
    {
        // Spaces leave the nibble count alone, so they are free separators, and an empty text
        // gives an empty body.
        if (C == ' ')
            continue;
        // Digits sort before letters in ASCII, so one comparison tells '0' to '9' from 'A' to 'F'.
        Value = Value * 16 + static_cast<unsigned>(C <= '9' ? C - '0' : C - 'A' + 10);
        if (++Nibbles == 2)
        {
            Out.push_back(static_cast<char>(Value));
            Nibbles = 0;
            Value = 0;
        }
    }
    return Out;
}

// The bytes as "08 F5 4E", so that a failing comparison prints readably.
std::string Hex(const std::string& Data)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string Out;
    for (const char C : Data)
    {
        // Plain char may be signed. Without the cast, F5 would be negative, and its shifted value
        // would index in front of Digits.
        const auto Byte = static_cast<unsigned char>(C);
        // Puts the space before a byte rather than after it, so the result has no trailing space
        // and can be compared directly with a literal such as "08 0F". Empty data gives "".
        if (!Out.empty())
            Out.push_back(' ');
        Out.push_back(Digits[Byte >> 4]);
        Out.push_back(Digits[Byte & 15]);
    }
    return Out;
}

// Protocol text: UTF-16LE code units and one NUL unit.
std::string WireText(std::u16string_view Text)
{
    // The low byte goes first whatever the host's byte order. "abc" becomes 61 00 62 00 63 00 00
    // 00, which is why its length prefix in the wire cases is 08.
    std::string Out;
    for (const char16_t Unit : Text)
    {
        Out.push_back(static_cast<char>(Unit & 0xFF));
        Out.push_back(static_cast<char>(Unit >> 8));
    }
    // The terminator is part of the field, so empty text is two bytes long and differs on the wire
    // from a field that was never set.
    Out.append(2, '\0');
    return Out;
}

// The value name as the links look it up: empty for a number that the enum does not declare.
std::string NameOf(const EnumDescriptor* Enum, int Number)
{
    // The lookup returns null for an undeclared number, so the pointer is tested before the name
    // is read.
    const auto* Value = Enum->FindValueByNumber(Number);
    return Value ? Value->name() : std::string();
}

// ---------------------------------------------------------------------------------------------
// Shape of the four files

struct FileShape
{
    // The expected measurements of one schema file. Required, Optional and Repeated divide up
    // Fields, as in 127 + 20 + 20 = 167 for the first row, while SingularSubMessages counts again
    // some of the required and optional ones.
    const char* Name;
    const char* Package;
    // Direct imports in their declared order; the comparison is between vectors, so the order
    // matters.
    std::vector<std::string> Imports;
    const FileDescriptor* (*File)(); // reached through a generated symbol, so the file is linked in
    int Messages;
    int Enums;
    int Fields;
    int Required;
    int Optional;
    int Repeated;
    int SingularSubMessages;
    // Size of the file's serialised FileDescriptorProto, not of any message.
    size_t DescriptorBytes;
};

// The table that the schema tests and the fieldless-message test walk. File is a function rather
// than a stored pointer, so no descriptor is fetched until a test calls it. A change to a schema
// file has to be matched in its row and in the totals that FilesTogetherHoldTheWholeProtocol
// spells out.
const FileShape Files[] = {
    {"VantorBaseDefine.proto",
     "QV.DEF",
     {},
     [] { return QV::DEF::ResultCode_descriptor()->file(); },
     34,
     21,
     167,
     127,
     20,
     20,
     1,
     9858},
    {"VantorClient.proto",
     "QV.CL",
     {"VantorBaseDefine.proto"},
     [] { return QV::CL::ClientMsgType_descriptor()->file(); },
     160,
     1,
     388,
     265,
     71,
     52,
     29,
     17355},
    {"VantorCommon.proto",
     "QV.CMN",
     {"VantorBaseDefine.proto"},
     [] { return QV::CMN::EVENT_DATA::descriptor()->file(); },
     1,
     0,
     1,
     1,
     0,
     0,
     0,
     82},
    {"VantorDSvAgentIPC.proto",
     "QV.DSvAgentIPC",
     {"VantorBaseDefine.proto"},
     [] { return QV::DSvAgentIPC::eIPCMsg_descriptor()->file(); },
     13,
     3,
     37,
     30,
     3,
     4,
     3,
     1873},
};

// Starts at zero so that it can serve both as the tally of one file and as a running total over
// several.
struct Counts
{
    int Messages = 0;
    int Enums = 0;
    int Fields = 0;
    int Required = 0;
    int Optional = 0;
    int Repeated = 0;
    int SingularSubMessages = 0;
};

// Counts top-level messages and enums and the fields of those messages. Nested types would be
// missed, which is harmless as long as FilesKeepToThePlainProto2Subset finds none.
Counts CountFile(const FileDescriptor& File)
{
    Counts C;
    C.Messages = File.message_type_count();
    C.Enums = File.enum_type_count();
    for (int M = 0; M < File.message_type_count(); ++M)
    {
        const Descriptor& Type = *File.message_type(M);
        for (int F = 0; F < Type.field_count(); ++F)
        {
            const FieldDescriptor& Field = *Type.field(F);
            ++C.Fields;
            // A field has exactly one label, so one of the three counters goes up for each field
            // and their sum stays equal to Fields.
            if (Field.is_required())
                ++C.Required;
            else if (Field.is_repeated())
                ++C.Repeated;
            else
                ++C.Optional;
            // Separate from the label chain, because a singular message field has already been
            // counted there as required or optional. Repeated message fields are left out.
            if (!Field.is_repeated() && Field.type() == FieldDescriptor::TYPE_MESSAGE)
                ++C.SingularSubMessages;
        }
    }
    return C;
}

TEST(ProtocolSchema, EachFileHasItsCountsAndDescriptorSize)
{
    for (const FileShape& Shape : Files)
    {
        // Adds the file's name to any failure below, since the checks themselves name only
        // numbers.
        SCOPED_TRACE(Shape.Name);
        const FileDescriptor* File = Shape.File();
        // Stops the test here on null, because the checks that follow dereference the pointer.
        ASSERT_NE(File, nullptr);
        // Compares addresses: the generated symbol and a lookup by file name must lead to the same
        // descriptor object in the generated pool.
        EXPECT_EQ(File, google::protobuf::DescriptorPool::generated_pool()->FindFileByName(Shape.Name));
        EXPECT_EQ(File->name(), Shape.Name);
        EXPECT_EQ(File->package(), Shape.Package);

        std::vector<std::string> Imports;
        for (int I = 0; I < File->dependency_count(); ++I)
            Imports.push_back(File->dependency(I)->name());
        EXPECT_EQ(Imports, Shape.Imports);

        const Counts C = CountFile(*File);
        EXPECT_EQ(C.Messages, Shape.Messages);
        EXPECT_EQ(C.Enums, Shape.Enums);
        EXPECT_EQ(C.Fields, Shape.Fields);
        EXPECT_EQ(C.Required, Shape.Required);
        EXPECT_EQ(C.Optional, Shape.Optional);
        EXPECT_EQ(C.Repeated, Shape.Repeated);
        EXPECT_EQ(C.SingularSubMessages, Shape.SingularSubMessages);

        // Names, order, numbers, labels and types all end up in these bytes.
        FileDescriptorProto Proto;
        // Rebuilds the descriptor message from the runtime's own view of the file. Making one
        // field name a letter longer, for example, makes the serialised form at least a byte
        // longer.
        File->CopyTo(&Proto);
        EXPECT_EQ(Proto.SerializeAsString().size(), Shape.DescriptorBytes);
    }
}

TEST(ProtocolSchema, FilesTogetherHoldTheWholeProtocol)
{
    // Adds up what the runtime reports, not the numbers in the table, and compares it with
    // separate literals: the messages, for instance, are 34 + 160 + 1 + 13 = 208. A row edited by
    // itself does not change the result.
    Counts Total;
    for (const FileShape& Shape : Files)
    {
        const Counts C = CountFile(*Shape.File());
        Total.Messages += C.Messages;
        Total.Enums += C.Enums;
        Total.Fields += C.Fields;
        Total.Required += C.Required;
        Total.Optional += C.Optional;
        Total.Repeated += C.Repeated;
    }
    EXPECT_EQ(Total.Messages, 208);
    EXPECT_EQ(Total.Enums, 25);
    EXPECT_EQ(Total.Fields, 593);
    EXPECT_EQ(Total.Required, 423);
    EXPECT_EQ(Total.Optional, 94);
    EXPECT_EQ(Total.Repeated, 76);
}

// proto2 files of top-level messages and enums only: no options, defaults, nesting, services or
// extensions; fields numbered 1 to n in order; only varint, bytes and message fields on the wire.
TEST(ProtocolSchema, FilesKeepToThePlainProto2Subset)
{
    // Leaves out string, floating-point, fixed-width, zigzag and group fields. Text is carried as
    // bytes because it is UTF-16LE, which a proto2 string field, meant for UTF-8, does not suit.
    const std::set<FieldDescriptor::Type> WireTypes = {FieldDescriptor::TYPE_INT32,  FieldDescriptor::TYPE_INT64,
                                                       FieldDescriptor::TYPE_UINT32, FieldDescriptor::TYPE_UINT64,
                                                       FieldDescriptor::TYPE_BOOL,   FieldDescriptor::TYPE_BYTES,
                                                       FieldDescriptor::TYPE_ENUM,   FieldDescriptor::TYPE_MESSAGE};
    // Declared outside the loop over files, because the expected 7 is the number for the four
    // files together.
    int FieldlessMessages = 0;

    for (const FileShape& Shape : Files)
    {
        SCOPED_TRACE(Shape.Name);
        FileDescriptorProto Proto;
        Shape.File()->CopyTo(&Proto);
        // The runtime fills in the syntax entry for proto3 files and leaves it unset for proto2
        // ones.
        EXPECT_FALSE(Proto.has_syntax()); // proto2
        EXPECT_FALSE(Proto.has_options());
        EXPECT_EQ(Proto.service_size(), 0);
        EXPECT_EQ(Proto.extension_size(), 0);

        for (const auto& Type : Proto.message_type())
        {
            SCOPED_TRACE(Type.name());
            EXPECT_FALSE(Type.has_options());
            EXPECT_EQ(Type.nested_type_size(), 0);
            EXPECT_EQ(Type.enum_type_size(), 0);
            EXPECT_EQ(Type.extension_size(), 0);
            EXPECT_EQ(Type.oneof_decl_size(), 0);
            // The comparison adds 1 for a message without fields and 0 otherwise.
            FieldlessMessages += Type.field_size() == 0;
            for (int F = 0; F < Type.field_size(); ++F)
            {
                const auto& Field = Type.field(F);
                SCOPED_TRACE(Field.name());
                // The field at index 0 must have number 1, the next 2, and so on. A gap, or a
                // field declared out of order, fails here.
                EXPECT_EQ(Field.number(), F + 1);
                EXPECT_FALSE(Field.has_default_value());
                // No options also means no packed = true, so repeated scalars keep proto2's
                // default and are written with one tag per element, as the wire cases expect.
                EXPECT_FALSE(Field.has_options());
                // The descriptor message has its own enum for field types with the same numbers as
                // FieldDescriptor's, hence the cast. count gives 1 for a permitted type and 0 for
                // another.
                EXPECT_TRUE(WireTypes.count(static_cast<FieldDescriptor::Type>(Field.type())));
            }
        }

        for (const auto& Enum : Proto.enum_type())
        {
            SCOPED_TRACE(Enum.name());
            EXPECT_FALSE(Enum.has_options());
            std::set<int> Numbers;
            for (const auto& Value : Enum.value())
            {
                // A negative enum number would be sign-extended and take ten bytes on the wire.
                EXPECT_GE(Value.number(), 0) << Value.name();
                // insert reports false in second when the number is already there, so two names
                // for one number fail.
                EXPECT_TRUE(Numbers.insert(Value.number()).second) << Value.name();
            }
        }
    }
    EXPECT_EQ(FieldlessMessages, 7);
}

// Unset enum fields read as zero, so every enum that types a field must declare 0 first.
TEST(ProtocolSchema, EnumsUsedByFieldsStartAtZero)
{
    for (const FileShape& Shape : Files)
    {
        const FileDescriptor& File = *Shape.File();
        for (int M = 0; M < File.message_type_count(); ++M)
        {
            const Descriptor& Type = *File.message_type(M);
            for (int F = 0; F < Type.field_count(); ++F)
            {
                // enum_type returns null for a field of another type, so those fields are passed
                // over. Enums that type no field are not held to the rule.
                if (const EnumDescriptor* Enum = Type.field(F)->enum_type())
                {
                    // In proto2 the default of an enum field is the value declared first, whatever
                    // its number. Checking index 0 therefore checks what the getter returns for an
                    // absent field, which finding a 0 somewhere in the enum would not.
                    EXPECT_EQ(Enum->value(0)->number(), 0) << Type.full_name() << "." << Type.field(F)->name();
                }
            }
        }
    }
}

// Ties ids to messages in both directions by name. Of the 160 ids the last names no message, which
// leaves 159; of the 160 messages LOGOUT_NTF has no id, which leaves the same 159. A new message
// needs its ID_ entry, and a new id its message, or one of the loops fails.
TEST(ProtocolSchema, LobbyPacketIdsNameTheClientMessages)
{
    const EnumDescriptor& Ids = *QV::CL::ClientMsgType_descriptor();
    const FileDescriptor& File = *Ids.file();
    // An assertion that ends the test, because the next lines read the value at index count - 1.
    ASSERT_EQ(Ids.value_count(), 160);
    EXPECT_EQ(Ids.value(Ids.value_count() - 1)->name(), "ID_UNKOWN_MSG");
    EXPECT_EQ(Ids.value(Ids.value_count() - 1)->number(), 261);

    std::set<std::string> Named;
    // Stops one short of the end to leave out ID_UNKOWN_MSG, the last value.
    for (int V = 0; V + 1 < Ids.value_count(); ++V)
    {
        const std::string& Name = Ids.value(V)->name();
        // Searching backwards from position 0 can match at the very start only, so this tests for
        // the prefix. It ends the test on failure because substr(3) below relies on those three
        // characters.
        ASSERT_EQ(Name.rfind("ID_", 0), 0u) << Name;
        EXPECT_NE(File.FindMessageTypeByName(Name.substr(3)), nullptr) << Name;
        Named.insert(Name.substr(3));
    }
    for (int M = 0; M < File.message_type_count(); ++M)
    {
        const std::string& Name = File.message_type(M)->name();
        // A set holds a name at most once, so count is 0 or 1: 0 for the one message without an
        // id, 1 for the rest.
        EXPECT_EQ(Named.count(Name), Name == "LOGOUT_NTF" ? 0u : 1u) << Name;
    }

    // Declared in id order, but for the two messages placed beside their relatives.
    std::vector<std::string> Order;
    for (int M = 0; M < File.message_type_count(); ++M)
        Order.push_back(File.message_type(M)->name());
    // Rebuilds the declaration order from the ids. It drops ACCOUNT_RECORD_NTF from its own place
    // and puts it after ACCUMULATED_RECORD_NTF, then adds LOGOUT_NTF after LOGOUT_ANS: 159 - 1 + 2
    // = 160 names, as many as the file has messages.
    std::vector<std::string> Expected;
    for (int V = 0; V + 1 < Ids.value_count(); ++V)
    {
        const std::string Name = Ids.value(V)->name().substr(3);
        // Skipped before the push, or the message would appear twice: here and behind its
        // relative.
        if (Name == "ACCOUNT_RECORD_NTF")
            continue;
        Expected.push_back(Name);
        if (Name == "LOGOUT_ANS")
            Expected.push_back("LOGOUT_NTF");
        if (Name == "ACCUMULATED_RECORD_NTF")
            Expected.push_back("ACCOUNT_RECORD_NTF");
    }
    EXPECT_EQ(Order, Expected);
}

// The same two-way check for the agent link. IPCMSG_ACK has no message and ROOM_INFO_ANS has no
// id, so 13 ids and 13 messages share 12 names.
TEST(ProtocolSchema, AgentPacketIdsNameTheAgentMessages)
{
    const EnumDescriptor& Ids = *QV::DSvAgentIPC::eIPCMsg_descriptor();
    const FileDescriptor& File = *Ids.file();
    std::set<std::string> Named;
    for (int V = 0; V < Ids.value_count(); ++V)
    {
        // These ids have no gaps: the number equals the position, 0 to 12. Inserting a value in
        // the middle would renumber those after it and change what goes over the link.
        EXPECT_EQ(Ids.value(V)->number(), V);
        const std::string& Name = Ids.value(V)->name();
        if (Name == "IPCMSG_ACK")
            continue;
        // The prefix is seven characters long, which the two substr(7) calls below depend on.
        ASSERT_EQ(Name.rfind("IPCMSG_", 0), 0u) << Name;
        EXPECT_NE(File.FindMessageTypeByName(Name.substr(7)), nullptr) << Name;
        Named.insert(Name.substr(7));
    }
    EXPECT_EQ(Ids.value_count(), 13);
    for (int M = 0; M < File.message_type_count(); ++M)
    {
        const std::string& Name = File.message_type(M)->name();
        EXPECT_EQ(Named.count(Name), Name == "ROOM_INFO_ANS" ? 0u : 1u) << Name;
    }
}

// ---------------------------------------------------------------------------------------------
// Enum names and numbers

TEST(ProtocolEnums, ValueNamesAreLookedUpByNumber)
{
    struct Case
    {
        const EnumDescriptor* Enum;
        int Number;
        const char* Name;
    };
    // Mixes declared numbers with gaps. ResultCode 15 and ClientMsgType 56 are undeclared, so
    // NameOf returns an empty string for them. The names are compared letter for letter, so
    // spellings such as "UNKOWN" and "COMMITED" are part of what is checked.
    const Case Cases[] = {
        {QV::DEF::ResultCode_descriptor(), 2, "RET_SUCCESS"},
        {QV::DEF::ResultCode_descriptor(), 15, ""},
        {QV::DEF::ResultCode_descriptor(), 5010, "RET_ACCOUNT_NOT_VANTOR"},
        {QV::DEF::ResultCode_descriptor(), 8006, "RET_DB_PARTIAL_COMMITED"},
        {QV::CL::ClientMsgType_descriptor(), 261, "ID_UNKOWN_MSG"},
        {QV::CL::ClientMsgType_descriptor(), 260, "ID_EVENTS_ANS"},
        {QV::CL::ClientMsgType_descriptor(), 93, "ID_ACCOUNT_RECORD_NTF"},
        {QV::CL::ClientMsgType_descriptor(), 56, ""},
        {QV::CL::ClientMsgType_descriptor(), 81, ""},
        {QV::CL::ClientMsgType_descriptor(), 191, ""},
        {QV::CL::ClientMsgType_descriptor(), 231, ""},
        {QV::DEF::EQuitMsg_descriptor(), 7, "eQuitMsg_Max"},
        {QV::DEF::EInviteResult_descriptor(), 10, "eInviteResult_Banned"},
        {QV::DEF::EShopResult_descriptor(), 14, "eShopResult_Fail_LevelRestriction"},
        {QV::DEF::EMatchingResult_descriptor(), 13, "eMatchingResult_Max"},
        {QV::DSvAgentIPC::eIPCMsg_descriptor(), 6, "IPCMSG_ROOM_INFO"},
        {QV::DSvAgentIPC::eDSStatus_descriptor(), 6, "DSSTATUS_MatchOver"},
        {QV::DSvAgentIPC::eDSStatus_descriptor(), 7, ""},
        {QV::DSvAgentIPC::eReason_descriptor(), 6, "REASON_StartIntrusion"},
    };
    for (const Case& C : Cases)
        EXPECT_EQ(NameOf(C.Enum, C.Number), C.Name) << C.Enum->full_name() << " " << C.Number;
}

TEST(ProtocolEnums, ValidityFollowsTheDeclaredNumbersAcrossGaps)
{
    struct Case
    {
        const char* Name;
        // The generated validity function, held as a plain function pointer so that one loop can
        // serve several enums.
        bool (*IsValid)(int);
        // End of the scanned range, not included in it. It must lie above the enum's highest
        // number or the count comes out short; ClientMsgType ends at 261 and is scanned up to 299.
        int Below;
        int ValidCount;
        // Numbers that must be refused. The count by itself would not notice one value moving into
        // a gap while another stays valid.
        std::vector<int> Unlisted;
    };
    const Case Cases[] = {
        {"ResultCode",
         QV::DEF::ResultCode_IsValid,
         9000,
         64,
         {15, 999, 1004, 2999, 3003, 3999, 4008, 4999, 5011, 6010, 6499, 6502, 6999, 7004, 7999, 8007}},
        {"ProtocolVer", QV::DEF::ProtocolVer_IsValid, 40000, 4, {1, 10100, 10102, 31866}},
        {"ERewardType", QV::DEF::ERewardType_IsValid, 50000, 7, {4, 39999, 40003}},
        {"ClientMsgType", QV::CL::ClientMsgType_IsValid, 300, 160, {56, 57, 81, 94, 191, 231, 262}},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        int Valid = 0;
        // Starts at -1 so that a negative number is tried too. The bool result adds 0 or 1.
        for (int Number = -1; Number < C.Below; ++Number)
            Valid += C.IsValid(Number);
        EXPECT_EQ(Valid, C.ValidCount);
        for (const int Number : C.Unlisted)
            EXPECT_FALSE(C.IsValid(Number)) << Number;
    }
}

// ---------------------------------------------------------------------------------------------
// Bodies on the wire

struct WireCase
{
    // One message to build and the body it must give. Build is a function, so the message is made
    // when the loop reaches its case and not while the table is set up.
    const char* Name;
    std::function<std::string()> Build; // returns the serialised body
    // Hex in the notation of Bytes: upper case, with single spaces. One of the tests compares it
    // as text with Hex's output, so the spelling has to match there.
    const char* Body;
};

// Wraps a function that fills a T into one that returns its serialised body. T has to be named by
// the caller: it fixes the parameter type of the generic lambdas in the tables, which could not be
// deduced.
template <typename T>
std::function<std::string()> Body(std::function<void(T&)> Fill)
{
    // Fill is captured by copy, because the parameter is gone by the time the returned function
    // runs. Each call starts from a fresh message.
    return [Fill]
    {
        T Message;
        Fill(Message);
        return Message.SerializePartialAsString(); // required fields are never checked on send
    };
}

TEST(ProtocolWire, MessagesSerialiseToTheirKnownBodies)
{
    using namespace QV;
    // A tag is the field number times 8 plus the wire type, 0 for varint and 2 for
    // length-delimited. In "08 F5 4E", 08 is field 1 as a varint. Varints hold seven bits per
    // byte, lowest first, so F5 4E is 117 + 78 * 128 = 10101.
    const WireCase Cases[] = {
        {"keep-alive carries the protocol version",
         Body<CL::KEEP_ALIVE_NTF>([](auto& M) { M.set_protocolver(DEF::PROTOCOL_VERSION); }), "08 F5 4E"},
        {"login: fields 1 to 4, then only the account",
         Body<CL::LOGIN_REQ>(
             [](auto& M)
             {
                 // Fields go out by number, not in the order of the setter calls. Field 2 shows a
                 // three-byte varint: FB F8 01 is 123 + 120 * 128 + 1 * 16384 = 31867.
                 M.set_gamever(DEF::GAME_VERSION);
                 M.set_svnrev(DEF::SVN_REVISION);
                 M.set_territory(1);
                 // Setting a field to 0 still marks it as present in proto2, so it is written,
                 // here as 20 00. Leaving out the call would leave out the field.
                 M.set_logintype(0);
                 // Tag 2A is 5 * 8 + 2, followed by length 8: three letters and the terminator at
                 // two bytes each.
                 M.set_account(WireText(u"abc"));
             }),
         "08 DB 4F 10 FB F8 01 18 01 20 00 2A 08 61 00 62 00 63 00 00 00"},
        {"login with only the account set", Body<CL::LOGIN_REQ>([](auto& M) { M.set_account(WireText(u"abc")); }),
         "2A 08 61 00 62 00 63 00 00 00"},
        {"two-letter text", Body<CL::ROOM_INVITE_REQ>([](auto& M) { M.set_nick(WireText(u"AB")); }),
         "0A 06 41 00 42 00 00 00"},
        {"empty text is two zero bytes", Body<CL::PARTY_INVITE_REQ>([](auto& M) { M.set_nick(WireText(u"")); }),
         "0A 02 00 00"},
        {"create user with an empty account",
         Body<CL::CREATE_USER_REQ>(
             [](auto& M)
             {
                 M.set_account(WireText(u""));
                 M.set_nick(WireText(u"abc"));
             }),
         "0A 02 00 00 12 08 61 00 62 00 63 00 00 00"},
        {"password reminder with an empty account",
         Body<CL::RHM_FORGOTPWD_REQ>([](auto& M) { M.set_rhmaccount(WireText(u"")); }), "0A 02 00 00"},
        {"toggle game intrusion", Body<CL::TOGGLE_OPTIONS_REQ>([](auto& M) { M.set_gameintrusion(true); }), "18 01"},
        {"toggle express match", Body<CL::TOGGLE_OPTIONS_REQ>([](auto& M) { M.set_expressmatch(true); }), "20 01"},
        {"toggle both acquisition options",
         Body<CL::TOGGLE_OPTIONS_REQ>(
             [](auto& M)
             {
                 // Turns on two flags in one request; the toggles that are not set send nothing,
                 // and a request with none set is an empty body.
                 M.set_autofreekit(true);
                 M.set_autokit(true);
             }),
         "08 01 10 01"},
        {"toggle nothing", Body<CL::TOGGLE_OPTIONS_REQ>([](auto&) {}), ""},
        {"events: all types, then all values, then all flags",
         Body<CL::EVENTS_ANS>(
             [](auto& M)
             {
                 // Entry i of the three lists belongs together, but the wire keeps no such
                 // grouping: the interleaved calls come out list by list. The false flag is still
                 // written, as 18 00, so the lists stay equally long.
                 M.add_eventtype(1);
                 M.add_eventvalue(5);
                 M.add_eventon(true);
                 M.add_eventtype(2);
                 M.add_eventvalue(7);
                 M.add_eventon(false);
             }),
         "08 01 08 02 10 05 10 07 18 01 18 00"},
        {"room list with an empty account and revision 0",
         Body<CL::ROOM_LIST_REQ>(
             [](auto& M)
             {
                 M.set_account(WireText(u""));
                 // A revision of 0 is sent as 10 00 and not dropped, because the setter makes the
                 // field present.
                 M.set_revision(0);
             }),
         "0A 02 00 00 10 00"},
        {"ready request", Body<CL::ROOM_READY_REQ>([](auto& M) { M.set_account(WireText(u"abc")); }),
         "0A 08 61 00 62 00 63 00 00 00"},
        {"room create without a password",
         Body<CL::ROOM_CREATE_REQ>(
             [](auto& M)
             {
                 M.set_account(WireText(u"ab"));
                 // The first mutable_ call creates the nested record, and the later ones return
                 // the same one. Its length byte 0A is 10: six bytes of title, then two each for
                 // the map and the game type.
                 M.mutable_roominfo()->set_title(WireText(u"R"));
                 M.mutable_roominfo()->set_mapid(3);
                 M.mutable_roominfo()->set_gametype(1);
             }),
         "0A 06 61 00 62 00 00 00 12 0A 0A 04 52 00 00 00 10 03 20 01"},
        {"room join with -1 ids takes ten-byte varints",
         Body<CL::ROOM_JOIN_REQ>(
             [](auto& M)
             {
                 M.set_account(WireText(u""));
                 // A negative signed value is extended to 64 bits before it is encoded. At seven
                 // bits a byte that takes ten bytes, nine FF and a 01, whereas the uint32 port
                 // further down needs five for its 32 set bits.
                 M.set_rid(-1);
                 M.set_rsn(-1);
                 M.set_password(WireText(u""));
             }),
         "0A 02 00 00 10 FF FF FF FF FF FF FF FF FF 01 18 FF FF FF FF FF FF FF FF FF 01 22 02 00 00"},
        {"game start answer", Body<CL::ROOM_GAME_START_ANS>([](auto& M) { M.set_code(DEF::RET_SUCCESS); }), "08 02"},
        {"uint32 port is not sign-extended",
         Body<CL::ROOM_GAME_START_RESULT_NTF>([](auto& M) { M.set_port(4294967295u); }), "10 FF FF FF FF 0F"},
        {"booster at position -1", Body<CL::EQUIP_BOOSTER_REQ>([](auto& M) { M.set_invenpos(-1); }),
         "08 FF FF FF FF FF FF FF FF FF 01"},
        {"property add: one unpacked entry per list",
         Body<CL::CHAR_PROPERTY_ADD_REQ>(
             [](auto& M)
             {
                 // Even a list with a single entry is written as tag and value, without the length
                 // that a packed list would have.
                 M.set_chartype(3);
                 M.add_properties(2);
                 M.add_addpoints(1);
             }),
         "08 03 10 02 18 01"},
        {"shop sale lists in field order, unpacked",
         Body<CL::SHOP_SALE_ITEM_REQ>(
             [](auto& M)
             {
                 // eShopSale_Buy is 0 and is written as 08 00. The three lists follow by field
                 // number, and inside a list the order of the add calls is kept: Avatar (4) goes
                 // before Card (1).
                 M.set_sale(DEF::eShopSale_Buy);
                 M.add_productidx(5);
                 M.add_productidx(7);
                 M.add_tradenum(1);
                 M.add_tradenum(1);
                 M.add_inventype(DEF::eInvenType_Avatar);
                 M.add_inventype(DEF::eInvenType_Card);
             }),
         "08 00 10 05 10 07 18 01 18 01 20 04 20 01"},
        {"purchase with a language code",
         Body<CL::INIT_TXN_REQ>(
             [](auto& M)
             {
                 // 1001 is E9 07: 105 + 7 * 128.
                 M.set_cashitemid(1001);
                 M.set_langcode(WireText(u"en"));
             }),
         "08 E9 07 12 06 65 00 6E 00 00 00"},
        {"purchase with an empty language code",
         Body<CL::INIT_TXN_REQ>(
             [](auto& M)
             {
                 M.set_cashitemid(1001);
                 // The empty code is sent as its two-byte terminator, so the field is present. Not
                 // calling the setter would end the body after 08 E9 07.
                 M.set_langcode(WireText(u""));
             }),
         "08 E9 07 12 02 00 00"},
        {"order id beyond int32", Body<CL::FINALIZE_TXN_REQ>([](auto& M) { M.set_orderid(2147483648LL); }),
         "08 80 80 80 80 08"},
        {"server info",
         Body<DSvAgentIPC::DS_INFO>(
             [](auto& M)
             {
                 // B4 24 is 52 + 36 * 128 = 4660, and the port's E1 3C is 97 + 60 * 128 = 7777.
                 M.set_process_id(4660);
                 M.set_port(7777);
                 M.set_map_id(3);
             }),
         "08 B4 24 10 E1 3C 18 03"},
        {"largest process id", Body<DSvAgentIPC::DS_INFO>([](auto& M) { M.set_process_id(4294967295u); }),
         "08 FF FF FF FF 0F"},
        {"server status",
         Body<DSvAgentIPC::DS_STATUS>(
             [](auto& M)
             {
                 M.set_status(DSvAgentIPC::DSSTATUS_MatchOver);
                 // REASON_Success is 0 and still takes its two bytes, 10 00.
                 M.set_reason(DSvAgentIPC::REASON_Success);
             }),
         "08 06 10 00"},
        {"room answer", Body<DSvAgentIPC::ROOM_INFO_ANS>([](auto& M) { M.set_reason(DSvAgentIPC::REASON_Success); }),
         "08 00"},
        {"quit has the room answer's shape",
         Body<DSvAgentIPC::DS_QUIT>([](auto& M) { M.set_reason(DSvAgentIPC::REASON_Success); }), "08 00"},
        {"kick",
         Body<DSvAgentIPC::KICK_USER>(
             [](auto& M)
             {
                 M.set_roomid(5);
                 M.set_roomserial(9);
                 // 1234 is D2 09: 82 + 9 * 128.
                 M.set_usn(1234);
             }),
         "08 05 10 09 18 D2 09"},
        {"achievement values unpacked inside their record",
         Body<DSvAgentIPC::ACHIEVEMENT_RESULT>(
             [](auto& M)
             {
                 // The message owns the record that add_ returns, so the pointer is not to be
                 // deleted. Its six bytes, one usn and two values, follow the outer tag and length
                 // as 0A 06.
                 auto* Player = M.add_playerachiev();
                 Player->set_usn(1);
                 Player->add_values(1);
                 Player->add_values(2);
             }),
         "0A 06 08 01 10 01 10 02"},
        {"event data with an empty record", Body<CMN::EVENT_DATA>([](auto& M) { M.set_stdata(std::string()); }),
         "0A 00"},
    };
    // The expected body passes through Bytes and back through Hex, so its spacing cannot cause a
    // mismatch, and a failure prints both sides in the same form.
    for (const WireCase& C : Cases)
        EXPECT_EQ(Hex(C.Build()), Hex(Bytes(C.Body))) << C.Name;
}

// One body and whether a full parse accepts it.
struct ParseCase
{
    const char* Name;
    // Refers to a generated default instance, which is shared by the program and outlives the
    // table. It serves for creating new messages and is not parsed into.
    const Message& Prototype;
    const char* Body;
    // True when the bytes are well formed and the required fields are present, those of nested
    // records included. Absent optional fields and empty lists do not make it false.
    bool Parses;
};

TEST(ProtocolWire, BodiesParseOnlyWhenComplete)
{
    using namespace QV;
    // Many cases come in pairs that differ in one thing. 92 27 is 18 + 39 * 128 = 5010, a declared
    // code, but 0F is 15, which is undeclared and leaves the required code missing. Completeness
    // reaches into nested records: "2A 00" is accepted as an empty cell list, while "2A 02 0A 00"
    // holds one incomplete entry and fails the whole answer.
    const ParseCase Cases[] = {
        {"error code 5010", CL::ERROR_OCCURED_NTF::default_instance(), "08 92 27", true},
        {"error code 15 is undeclared", CL::ERROR_OCCURED_NTF::default_instance(), "08 0F", false},
        {"server time", CL::SERVERTIME_ANS::default_instance(), "08 02 10 E8 07", true},
        {"server time without the time", CL::SERVERTIME_ANS::default_instance(), "08 02", true},
        {"empty body lacks the code", CL::ROOM_GAME_START_ANS::default_instance(), "", false},
        {"join answer without room or members", CL::ROOM_JOIN_ANS::default_instance(), "10 03 20 02", true},
        {"create answer without its code", CL::ROOM_CREATE_ANS::default_instance(),
         "0A 1A 08 01 10 01 18 01 22 02 00 00 28 01 32 02 00 00 38 01 40 01 48 01 50 01 60 01", false},
        {"create answer", CL::ROOM_CREATE_ANS::default_instance(),
         "0A 1A 08 01 10 01 18 01 22 02 00 00 28 01 32 02 00 00 38 01 40 01 48 01 50 01 60 01 10 02", true},
        {"ready 3 is undeclared", CL::ROOM_READY_NTF::default_instance(), "08 01 10 03", false},
        {"ready 2", CL::ROOM_READY_NTF::default_instance(), "08 01 10 02", true},
        {"invite result 11 is undeclared", CL::ROOM_INVITE_ANS::default_instance(), "08 0B", false},
        {"invite result 10", CL::ROOM_INVITE_ANS::default_instance(), "08 0A", true},
        {"matching result 13 is declared", CL::MATCH_REGISTER_ANS::default_instance(), "08 0D 10 01 18 01", true},
        {"matching result 14 is undeclared", CL::MATCH_REGISTER_ANS::default_instance(), "08 0E 10 01 18 01", false},
        {"team 2 is declared", CL::ROOM_TEAMSLOT_NTF::default_instance(), "08 02 10 01", true},
        {"setting records are not bounded", CL::CHARACTER_SETTINGS_ANS::default_instance(),
         "08 02 12 05 0A 03 01 02 03", true},
        {"empty cell list", CL::EQUIP_CARDCELL_ANS::default_instance(), "08 02 10 03 18 00 20 01 2A 00", true},
        {"cell entry without its record", CL::EQUIP_CARDCELL_ANS::default_instance(),
         "08 02 10 03 18 00 20 01 2A 02 0A 00", false},
        {"inventory update naming no kind", CL::UPDATED_INVEN_NTF::default_instance(), "0A 00", true},
        {"inventory update without its record", CL::UPDATED_INVEN_NTF::default_instance(), "", false},
        {"consumable answer without fields 4 and 5", CL::EQUIP_CONSUMABLE_ANS::default_instance(), "08 02 10 02 18 01",
         true},
        {"booster record of 24 zero bytes", CL::BOOSTEREFFECT_ANS::default_instance(),
         "08 02 12 1A 0A 18 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00", true},
        {"balance", CL::QLT_BALANCE_ANS::default_instance(), "08 00 10 F4 03 18 14", true},
        {"balance failure without balances", CL::QLT_BALANCE_ANS::default_instance(), "08 07", true},
        {"purchase result 15 is undeclared", CL::INIT_TXN_ANS::default_instance(), "08 0F 10 E9 07", false},
        {"server status 7 is undeclared", DSvAgentIPC::DS_STATUS::default_instance(), "08 07 10 00", false},
        {"empty keep-alive", DSvAgentIPC::KEEP_ALIVE::default_instance(), "", true},
        {"empty body is no event", CMN::EVENT_DATA::default_instance(), "", false},
        {"player without character type", DEF::ROOM_PLAYER::default_instance(),
         "08 01 12 02 00 00 18 00 20 00 28 00 30 00 38 00 40 00", true},
        {"player in a record without its position", DSvAgentIPC::USER_QUIT::default_instance(),
         "0A 10 08 01 12 02 00 00 20 00 28 00 30 00 38 00 40 00 10 00", false},
        {"record with every total absent", DEF::ACCUMULATED_RECORD::default_instance(), "", true},
    };
    // Works for as long as it is in scope, so it has to be declared before the loop that parses.
    const LogSilencer Quiet; // missing required fields are reported through the runtime's log
    for (const ParseCase& C : Cases)
    {
        // New returns a heap object of the prototype's own type, and the caller owns it. Each case
        // gets its own, so nothing carries over from the one before.
        std::unique_ptr<Message> M(C.Prototype.New());
        // ParseFromString also checks the required fields, which is what makes the incomplete
        // bodies fail; ParsePartialFromString would accept them.
        EXPECT_EQ(M->ParseFromString(Bytes(C.Body)), C.Parses) << C.Name;
    }
}

TEST(ProtocolWire, FieldlessMessagesAreEmptyBodies)
{
    int Fieldless = 0;
    for (const FileShape& Shape : Files)
    {
        const FileDescriptor& File = *Shape.File();
        for (int M = 0; M < File.message_type_count(); ++M)
        {
            const Descriptor* Type = File.message_type(M);
            if (Type->field_count() != 0)
                continue;
            ++Fieldless;
            // Gets from a descriptor to a message object without naming the type, so a newly added
            // message without fields is covered as well. The prototype stays with the factory; the
            // new object belongs to the pointer.
            std::unique_ptr<Message> Message(MessageFactory::generated_factory()->GetPrototype(Type)->New());
            EXPECT_EQ(Message->SerializeAsString(), "") << Type->full_name();
            // With no required field there is nothing an empty body could lack.
            EXPECT_TRUE(Message->ParseFromString("")) << Type->full_name();
        }
    }
    // The same seven that FilesKeepToThePlainProto2Subset counts from the descriptors; both
    // numbers change together.
    EXPECT_EQ(Fieldless, 7);
}

TEST(ProtocolWire, RepeatedScalarsParsePackedOrUnpackedAndWriteUnpacked)
{
    // USER_INFO field 19, invenmaxslot: tag 98 01 unpacked, 9A 01 packed.
    const std::string Unpacked = Bytes("98 01 05 98 01 96 01 98 01 00");
    // Three spellings of the list 5, 150, 0, where 96 01 is 22 + 128 = 150. Field 19 gives tag 19
    // * 8 = 152, or 98 01, for single values and 154, or 9A 01, for a packed run. The last form
    // starts with a single value and ends with a run of two.
    const std::string Forms[] = {
        Unpacked, Bytes("9A 01 04 05 96 01 00"),
        Bytes("98 01 05 9A 01 03 96 01 00"), // mixed within one body
    };
    for (const std::string& Form : Forms)
    {
        QV::DEF::USER_INFO Info;
        // The partial calls ask nothing of the required fields, so the body can hold this one list
        // by itself.
        ASSERT_TRUE(Info.ParsePartialFromString(Form)) << Hex(Form);
        // Ends the test on a wrong size, because the lines below index the list.
        ASSERT_EQ(Info.invenmaxslot_size(), 3) << Hex(Form);
        EXPECT_EQ(Info.invenmaxslot(0), 5);
        EXPECT_EQ(Info.invenmaxslot(1), 150);
        EXPECT_EQ(Info.invenmaxslot(2), 0);
        // Whatever form came in, the message writes the unpacked one. A body that is read and
        // passed on may thus change its bytes and length without changing its content.
        EXPECT_EQ(Hex(Info.SerializePartialAsString()), Hex(Unpacked));
    }

    // The same holds for a 64-bit list and for a message whose lists are all repeated.
    QV::CL::CHAR_UPDATED_LEVEL_NTF Levels;
    // Field 3 as a run of three bytes holding two values: 01, then 80 01, which is 128.
    ASSERT_TRUE(Levels.ParseFromString(Bytes("1A 03 01 80 01")));
    ASSERT_EQ(Levels.newexperience_size(), 2);
    EXPECT_EQ(Levels.newexperience(1), 128);

    QV::CL::EVENTS_ANS Packed;
    ASSERT_TRUE(Packed.ParseFromString(Bytes("0A 02 01 02 12 02 05 07 1A 02 01 00")));
    // The packed input ends as the same bytes that the EVENTS_ANS case above builds with the add
    // calls.
    EXPECT_EQ(Hex(Packed.SerializeAsString()), "08 01 08 02 10 05 10 07 18 01 18 00");

    QV::CL::CHAR_ADD_POINTS_ANS Points;
    ASSERT_TRUE(Points.ParseFromString(Bytes("08 02 12 02 01 02 1A 02 03 04")));
    EXPECT_EQ(Hex(Points.SerializeAsString()), "08 02 10 01 10 02 18 03 18 04");
}

TEST(ProtocolWire, UndeclaredRequiredEnumFailsAndIsKeptAsUnknown)
{
    const LogSilencer Quiet;
    QV::CL::ERROR_OCCURED_NTF Error;
    EXPECT_FALSE(Error.ParseFromString(Bytes("08 0F")));

    // Parsing clears the message first, so the failed attempt above leaves nothing behind. The
    // partial form accepts the body without the code and lets the test look at what became of it.
    ASSERT_TRUE(Error.ParsePartialFromString(Bytes("08 0F")));
    EXPECT_FALSE(Error.has_code());
    // Lists the missing required fields by name, which helps when a parse fails for no visible
    // reason.
    EXPECT_EQ(Error.InitializationErrorString(), "code");
    // The undeclared 15 is kept under its field number with its raw value, so a program that has
    // to report it can still find it here.
    const UnknownFieldSet& Unknown = Error.GetReflection()->GetUnknownFields(Error);
    ASSERT_EQ(Unknown.field_count(), 1);
    EXPECT_EQ(Unknown.field(0).number(), 1);
    EXPECT_EQ(Unknown.field(0).type(), UnknownField::TYPE_VARINT);
    EXPECT_EQ(Unknown.field(0).varint(), 15u);
    // Unknown fields are written out again, so the undeclared number survives being passed on.
    EXPECT_EQ(Hex(Error.SerializePartialAsString()), "08 0F");
}

TEST(ProtocolWire, UndeclaredOptionalEnumLeavesTheFieldAbsent)
{
    QV::CL::ROOM_TEAMSLOT_ANS Answer;
    // Team 3 is undeclared. The field is optional, so the full parse succeeds, unlike the one with
    // the required code above.
    ASSERT_TRUE(Answer.ParseFromString(Bytes("08 02 10 03")));
    EXPECT_FALSE(Answer.has_team());
    // The getter returns the first declared value for an absent field, so an undeclared team reads
    // as a real one. Code that must tell the two apart has to ask has_team first.
    EXPECT_EQ(Answer.team(), QV::DEF::ID_TEAM_PHOENIX);
    EXPECT_EQ(Hex(Answer.SerializeAsString()), "08 02 10 03");

    QV::CL::PARTY_MATCH_ANS Match;
    // 10 0E is the undeclared result 14, and the game type after it is read as usual.
    ASSERT_TRUE(Match.ParseFromString(Bytes("08 01 10 0E 20 05")));
    EXPECT_FALSE(Match.has_result());
    EXPECT_EQ(Match.gametype(), 5);
    // Unknown fields are written after the known ones.
    EXPECT_EQ(Hex(Match.SerializeAsString()), "08 01 20 05 10 0E");
}

TEST(ProtocolWire, UndeclaredEnumInARepeatedFieldAddsNoElement)
{
    QV::DEF::UPDATED_INVEN_INFO Unpacked;
    // Three entries, 1, 8 and 2, of which 8 is undeclared. The list closes up to two elements
    // without a mark where the third was.
    ASSERT_TRUE(Unpacked.ParseFromString(Bytes("08 01 08 08 08 02")));
    ASSERT_EQ(Unpacked.inventype_size(), 2);
    EXPECT_EQ(Unpacked.inventype(0), QV::DEF::eInvenType_Card);
    EXPECT_EQ(Unpacked.inventype(1), QV::DEF::eInvenType_Cell);
    const UnknownFieldSet& Unknown = Unpacked.GetReflection()->GetUnknownFields(Unpacked);
    ASSERT_EQ(Unknown.field_count(), 1);
    EXPECT_EQ(Unknown.field(0).number(), 1);
    EXPECT_EQ(Unknown.field(0).varint(), 8u);

    // Inside a packed run the number is left out of the list as well; whether the runtime keeps it
    // among the unknown fields is its own affair, since nothing reads them.
    QV::DEF::UPDATED_INVEN_INFO Packed;
    // One run of three values, 1, 9 and 2, with 9 undeclared.
    ASSERT_TRUE(Packed.ParseFromString(Bytes("0A 03 01 09 02")));
    ASSERT_EQ(Packed.inventype_size(), 2);
    EXPECT_EQ(Packed.inventype(0), QV::DEF::eInvenType_Card);
    EXPECT_EQ(Packed.inventype(1), QV::DEF::eInvenType_Cell);

    // Elsewhere the lists beside it keep their entries, so the pairing breaks from that entry on.
    QV::CL::GACHA_ANS Gacha;
    // The kinds are 4 and 9 and the indices 100 and 101. Kind 9 is dropped, so index 101 has no
    // kind beside it. Had 9 come first, kind 4 would stand at position 0 beside index 100, which
    // it does not belong to. Readers that pair the lists by position cannot assume equal sizes.
    ASSERT_TRUE(Gacha.ParseFromString(Bytes("08 02 10 06 18 B1 EA 01 20 01 28 04 28 09 30 64 30 65")));
    ASSERT_EQ(Gacha.resultinventype_size(), 1);
    EXPECT_EQ(Gacha.resultinventype(0), QV::DEF::eInvenType_Avatar);
    ASSERT_EQ(Gacha.resultinvenidx_size(), 2);
    EXPECT_EQ(Gacha.resultinvenidx(1), 101);
}

TEST(ProtocolWire, MutableAccessOfAnAbsentRecordWritesAnEmptyOne)
{
    QV::CL::ACHIEVEMENT_ANS Answer;
    ASSERT_TRUE(Answer.ParseFromString(Bytes("08 02")));
    EXPECT_FALSE(Answer.has_achieve());
    // Reading an absent record returns the type's shared default instance, never null, and does
    // not make the field present.
    EXPECT_EQ(&Answer.achieve(), &QV::DEF::ACHIEVEMENT::default_instance());

    // Asking for the mutable record is itself a change: it creates the record and marks it present
    // even if nothing is then stored in it. Code that merely wants to look should use achieve().
    QV::DEF::ACHIEVEMENT* Achieve = Answer.mutable_achieve();
    EXPECT_TRUE(Answer.has_achieve());
    EXPECT_NE(Achieve, &QV::DEF::ACHIEVEMENT::default_instance());
    EXPECT_FALSE(Achieve->has_stdata());
    // 12 00 is field 2 with length 0, which the original two-byte body did not have.
    EXPECT_EQ(Hex(Answer.SerializePartialAsString()), "08 02 12 00");
}

TEST(ProtocolWire, UnknownFieldsAreKeptAndWrittenAfterTheKnownOnes)
{
    // Field 103 (varint 7) ahead of the code; an unknown number is no reason to fail.
    QV::CL::ROOM_GAME_START_ANS Answer;
    // B8 06 is 56 + 6 * 128 = 824, or 103 * 8 with wire type 0.
    ASSERT_TRUE(Answer.ParseFromString(Bytes("B8 06 07 08 02")));
    EXPECT_EQ(Answer.code(), QV::DEF::RET_SUCCESS);
    // The code now comes first although it arrived second, so the bytes of a message that is
    // passed on can differ in order from those received.
    EXPECT_EQ(Hex(Answer.SerializeAsString()), "08 02 B8 06 07");
}

TEST(ProtocolWire, SettersPassUndeclaredEnumNumbersOnAsTheyAre)
{
    // Script's numbers reach the setters unchecked, in every build.
    const WireCase Cases[] = {
        {"code 15", Body<QV::CL::ERROR_OCCURED_NTF>([](auto& M) { M.set_code(static_cast<QV::DEF::ResultCode>(15)); }),
         "08 0F"},
        {"code -1", Body<QV::CL::ERROR_OCCURED_NTF>([](auto& M) { M.set_code(static_cast<QV::DEF::ResultCode>(-1)); }),
         "08 FF FF FF FF FF FF FF FF FF 01"},
        {"inventory kind 8",
         Body<QV::DEF::UPDATED_INVEN_INFO>([](auto& M) { M.add_inventype(static_cast<QV::DEF::EInvenType>(8)); }),
         "08 08"},
    };
    // Code -1 takes ten bytes, since enum numbers are extended to 64 bits like an int32. A setter
    // that asserted on undeclared numbers would stop this test in a build with assertions. Hex's
    // output is compared with the literal as it stands.
    for (const WireCase& C : Cases)
        EXPECT_EQ(Hex(C.Build()), C.Body) << C.Name;
}

TEST(ProtocolWire, MissingRequiredFieldsAreNotCheckedOnSend)
{
    QV::CL::LOGIN_REQ Request;
    Request.set_account(WireText(u"abc"));
    // Confirms that the request really is incomplete, so the line after it shows the partial call
    // writing a body with required fields missing.
    EXPECT_FALSE(Request.IsInitialized());
    EXPECT_EQ(Hex(Request.SerializePartialAsString()), "2A 08 61 00 62 00 63 00 00 00");

    QV::CL::LOGIN_ANS Answer;
    const LogSilencer Quiet;
    // usn, rid and code without rsn: the answer is incomplete.
    EXPECT_FALSE(Answer.ParseFromString(Bytes("08 01 20 00 30 02")));
    // The added 28 00 is rsn with the value 0. A required field has to be present, but zero is as
    // good as any other value.
    EXPECT_TRUE(Answer.ParseFromString(Bytes("08 01 20 00 28 00 30 02")));
    // Absent optional fields do not stop the parse. Their getters would return defaults, so has_
    // is what shows that nothing was sent.
    EXPECT_FALSE(Answer.has_steamerrcode());
    EXPECT_FALSE(Answer.has_blockseconds());
}

} // namespace
