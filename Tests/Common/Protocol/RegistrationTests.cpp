// A program that links the protocol but names none of its messages: every schema file must still register
// itself with the runtime at start, as the game program relies on.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

TEST(ProtocolRegistration, EverySchemaFileIsRegisteredAtStart)
{
    const char* const Files[] = {
        "VantorBaseDefine.proto",
        "VantorClient.proto",
        "VantorCommon.proto",
        "VantorDSvAgentIPC.proto",
    };
    for (const char* File : Files)
    {
        EXPECT_NE(google::protobuf::DescriptorPool::generated_pool()->FindFileByName(File), nullptr) << File;
    }
}
