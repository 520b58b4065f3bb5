// A chat object for each test, with the game's classes registered and the chat client made.
#pragma once

#include "ChatTestSupport.h"

#include "Development/Src/Engine/Src/EngineNames.h"
#include "Development/Src/VantorGame/Src/Chat/ChatText.h"
#include "Development/Src/VantorGame/Src/Package/VantorGameNames.h"
#include "Development/Src/VantorGame/Src/Package/VantorGamePackage.h"
#include "Platform/Core/CommandLine.h"
#include "Platform/Script/ScriptCall.h"

#include <gtest/gtest.h>

inline const std::string NotConnected =
    "VantorJabber can't run ExecCommand because ChatClient is NULL or haven't connected to xmpp server yet";

class ChatTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FSocketSubsystem::Get().Initialize();
        int32 Lookup = 0;
        AutoInitializeRegistrantsVantorGame(Lookup);
        AutoGenerateNamesVantorGame();
        Chat = ConstructObject<UChatScriptRecorder>();
        MakeReachable(Chat);
        ASSERT_TRUE(CallNative<bool>(Chat, "EstablishJabberNetwork"));
    }

    void TearDown() override
    {
        if (HasFailure())
        {
            // What the chat logged and heard, to see why.
            for (const FLoggedLine& Line : Log.Lines())
            {
                std::printf("  log: %s\n", Line.Text.substr(0, 600).c_str());
            }
            for (const std::string& Event : Chat->Events)
            {
                std::printf("  event: %s\n", Event.c_str());
            }
        }
        CallNative(Chat, "Disconnect");
        MakeUnreachable(Chat);
        Chat->MarkPendingKill();
        ChatSession::PingPeriod = 10.0;
        ChatSession::PingTimeout = 10.0;
        ChatClient::LoginTimeoutSeconds = 30.0;
    }

    // Opens the chat as script does and ticks until the session is logged in or has failed.
    int32 Login(const std::string& User, const std::string& Password, int32 Port, const std::string& Host = "localhost")
    {
        const int32 Result = CallNative<int32>(Chat, "Open", FString::FromUtf8(Host), Port, FString::FromUtf8(User),
                                               FString::FromUtf8(Password), FString(u"Ignored"));
        TickChatUntil([&] { return Chat->HasHeard("OnChangeState 3") || Chat->HasHeard("OnChangeState 4"); });
        return Result;
    }

    // The lines written in a category since the test began.
    std::vector<std::string> LinesIn(FName Category) const
    {
        std::vector<std::string> Found;
        for (const FLoggedLine& Line : Log.Lines())
        {
            if (Line.Category == Category)
            {
                Found.push_back(Line.Text);
            }
        }
        return Found;
    }

    // Texts beyond ASCII pass through the system code page: on Linux a UTF-8 one, whatever the environment
    // gives (the Korean tests choose their own); on Windows the process's.
    FScopedLocale Utf8CodePage{"C.UTF-8"};
    FRecordingLog Log;
    UChatScriptRecorder* Chat = nullptr;
};
