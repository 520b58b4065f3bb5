// A frame window: the top of a view's window chain, with a message bar that shows status texts.
#pragma once

#include "Launcher/Window/Wnd.h"

#include <string>

namespace Launcher
{
class CFrameWnd : public CWnd
{
public:
    // Shows the text in the message bar.
    virtual void SetMessageText(const char* Text) { MessageText = Text ? Text : ""; }
    const std::string& GetMessageText() const { return MessageText; }

private:
    std::string MessageText;
};
} // namespace Launcher
