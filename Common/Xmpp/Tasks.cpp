/*
 * Builds outgoing presences and runs the client's presence, ping and query tasks. Work is prepared
 * or queued first, and each task's Run sends it through the client. The ping and query tasks pass
 * themselves to SendIq and get the answer in HandleIqResult; both cancel their IQs when destroyed,
 * so the client does not call a dead handler.
 */
#include "Tasks.h"

#include "Log.h"

#include <ctime>
#include <fmt/chrono.h>

namespace Xmpp
{
Element PresenceStanza(const PresenceStatus& Status, const Jid& To)
{
    Element Presence(NsClient, "presence");
    if (!To.IsEmpty())
    {
        Presence.SetAttr("to", To.Str());
    }
    if (!Status.bAvailable)
    {
        Presence.SetAttr("type", "unavailable");
        return Presence;
    }
    const char* Show = nullptr;
    switch (Status.ShowValue)
    {
    case PresenceStatus::Show::Away:
        Show = "away";
        break;
    case PresenceStatus::Show::ExtendedAway:
        Show = "xa";
        break;
    case PresenceStatus::Show::DoNotDisturb:
        Show = "dnd";
        break;
    case PresenceStatus::Show::Chat:
        Show = "chat";
        break;
    // Online goes out without a show element, as do None and Offline when bAvailable is set.
    default:
        break;
    }
    if (Show)
    {
        Presence.AddChild(NsClient, "show").AddText(Show);
    }
    if (!Status.Status.empty())
    {
        Presence.AddChild(NsClient, "status").AddText(Status.Status);
    }
    Presence.AddChild(NsClient, "priority").AddText(std::to_string(Status.Priority));
    if (Status.bKnowCapabilities)
    {
        Element& Caps = Presence.AddChild(NsCaps, "c");
        Caps.SetAttr("node", Status.CapsNode).SetAttr("ver", Status.CapsVersion);
    }
    Presence.AddChild(NsDelay, "x").SetAttr("stamp", DelayStamp());
    return Presence;
}

std::string DelayStamp()
{
    const std::tm Utc = fmt::gmtime(std::time(nullptr));
    char Text[32];
    std::strftime(Text, sizeof(Text), "%Y%m%dT%H:%M:%S", &Utc);
    return Text;
}

PresenceOutTask::PresenceOutTask(Client& InClient)
    : Task(InClient)
{
}

bool PresenceOutTask::Send(const PresenceStatus& Status)
{
    return SendDirected(Jid(), Status);
}

bool PresenceOutTask::SendDirected(const Jid& To, const PresenceStatus& Status)
{
    return SendStanza(PresenceStanza(Status, To));
}

bool PresenceOutTask::SendStanza(Element Presence)
{
    // A presence offered while the client is not open is refused, not kept for later.
    if (IsDone() || GetClient().GetState() != State::Open)
    {
        return false;
    }
    Outgoing.push_back(std::move(Presence));
    return true;
}

void PresenceOutTask::Run()
{
    std::vector<Element> Now;
    // Sending from a separate vector leaves Outgoing free: a presence queued during Send waits for
    // the next run and cannot disturb this loop.
    Now.swap(Outgoing);
    for (const Element& Presence : Now)
    {
        GetClient().Send(Presence);
    }
}

PingTask::PingTask(Client& InClient, double PeriodSeconds, double TimeoutSeconds)
    : Task(InClient)
    , Period(PeriodSeconds)
    , Timeout(TimeoutSeconds)
{
}

PingTask::~PingTask()
{
    GetClient().CancelIqs(this);
}

void PingTask::Run()
{
    const double Time = Client::Now();
    if (bWaiting)
    {
        if (Time >= Deadline)
        {
            bWaiting = false;
            GetClient().CancelIqs(this);
            Finish();
            if (OnTimeout)
            {
                // The copy lets the callback replace OnTimeout or destroy the task while it runs;
                // nothing after the call touches a member.
                const std::function<void()> Notify = OnTimeout;
                Notify();
            }
        }
        return;
    }
    // The first ping leaves at the task's first run; the next one a period after each answer.
    if (NextPing != 0.0 && Time < NextPing)
    {
        return;
    }
    Element Iq(NsClient, "iq");
    Iq.SetAttr("type", "get").SetAttr("to", GetClient().GetJid().Domain());
    Iq.AddChild(NsPing, "ping");
    // If sending fails, bWaiting and NextPing stay as they are, so the next run tries again. A
    // ping sent at 100 with a time-out of 15 is overdue at 115.
    if (GetClient().SendIq(std::move(Iq), this))
    {
        bWaiting = true;
        Deadline = Time + Timeout;
    }
}

void PingTask::HandleIqResult(const Element* Answer)
{
    // A null answer is ignored and leaves the verdict to the deadline in Run. An answer at 102
    // with a period of 60 puts the next ping at 162.
    if (Answer && bWaiting)
    {
        // Any answer, an error too, shows that the server is there.
        bWaiting = false;
        NextPing = Client::Now() + Period;
    }
}

IqTask::IqTask(Client& InClient, const Jid& To, Element InQuery)
    : Task(InClient)
    , Target(To)
    , Question(std::move(InQuery))
{
}

IqTask::~IqTask()
{
    GetClient().CancelIqs(this);
}

void IqTask::Run()
{
    if (bSent)
    {
        return;
    }
    // Set before the attempt, so later runs never send the query a second time, even if this one
    // fails.
    bSent = true;
    Element Iq(NsClient, "iq");
    Iq.SetAttr("type", "get");
    if (Target.IsValid())
    {
        Iq.SetAttr("to", Target.Str());
    }
    Iq.AddChild(Question);
    if (!GetClient().SendIq(std::move(Iq), this))
    {
        Finish(true);
    }
}

void IqTask::HandleIqResult(const Element* Answer)
{
    // No answer counts as failure, like any type other than "result". The task is finished before
    // HandleResult or OnError runs.
    Finish(!Answer || Answer->AttrOr("type") != "result");
    if (Answer && Answer->AttrOr("type") == "result")
    {
        HandleResult(*Answer);
    }
    else if (OnError)
    {
        OnError();
    }
}

// The lambda runs at once to build the base's argument, so its reference to Node is not kept. An
// empty Node leaves the attribute out.
DiscoItemsQueryTask::DiscoItemsQueryTask(Client& InClient, const Jid& To, const std::string& Node)
    : IqTask(InClient, To,
             [&Node]
             {
                 Element Items(NsDiscoItems, "query");
                 if (!Node.empty())
                 {
                     Items.SetAttr("node", Node);
                 }
                 return Items;
             }())
{
}

void DiscoItemsQueryTask::HandleResult(const Element& Answer)
{
    std::vector<DiscoItem> Items;
    // Without a query element the list stays empty and OnItems is still called; items lacking a
    // jid are skipped.
    if (const Element* Found = Answer.FirstChild(NsDiscoItems, "query"))
    {
        for (const Element* Item : Found->ChildrenNamed(NsDiscoItems, "item"))
        {
            if (Item->HasAttr("jid"))
            {
                Items.push_back({Item->AttrOr("jid"), Item->AttrOr("node"), Item->AttrOr("name")});
            }
        }
    }
    if (OnItems)
    {
        OnItems(Items);
    }
}

DiscoInfoTask::DiscoInfoTask(Client& InClient, const Jid& To)
    : IqTask(InClient, To, Element(NsDiscoInfo, "query"))
{
}
} // namespace Xmpp
