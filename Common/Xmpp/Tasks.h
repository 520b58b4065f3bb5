// The stock tasks of a client: sending presence, the keep-alive ping, and service-discovery queries.
#pragma once

#include "Client.h"

#include <functional>
#include <string>
#include <vector>

namespace Xmpp
{
// A presence as sent or received: who, how available, and what the presence says.
struct PresenceStatus
{
    enum class Show : int
    {
        None = 0,
        Offline = 1,
        ExtendedAway = 2,
        Away = 3,
        DoNotDisturb = 4,
        Online = 5,
        Chat = 6,
    };

    Jid Address;
    int Priority = 0;
    Show ShowValue = Show::None;
    std::string Status;
    std::string Nick;
    bool bAvailable = false;
    int ErrorCode = 0;
    std::string ErrorText;
    bool bSentByProxy = false;
    bool bKnowCapabilities = false;
    bool bVoiceCapability = false;
    bool bMultiPartyCapability = false;
    bool bVideoCapability = false;
    bool bCameraCapability = false;
    std::string CapsNode;
    std::string CapsVersion;
    std::string SentTime;
};

// The presence stanza of a status, to an address or (To empty) broadcast.
Element PresenceStanza(const PresenceStatus& Status, const Jid& To);
// The current UTC time in the delay stamp's form, yyyymmddThh:mm:ss.
std::string DelayStamp();

// Sends presences when it runs.
class PresenceOutTask : public Task
{
public:
    explicit PresenceOutTask(Client& InClient);
    // Queues the broadcast presence, or one to an address.
    bool Send(const PresenceStatus& Status);
    bool SendDirected(const Jid& To, const PresenceStatus& Status);
    // Queues a presence stanza of the caller's making (a status with further content).
    bool SendStanza(Element Presence);
    void Run() override;

private:
    std::vector<Element> Outgoing;
};

// Pings the server at once and then a period after each answer; when an answer takes longer than the
// time-out the task ends and says so.
class PingTask : public Task, private IqHandler
{
public:
    PingTask(Client& InClient, double PeriodSeconds, double TimeoutSeconds);
    ~PingTask() override;
    std::function<void()> OnTimeout;
    void Run() override;

private:
    void HandleIqResult(const Element* Answer) override;

    double Period;
    double Timeout;
    double NextPing = 0.0;
    double Deadline = 0.0;
    bool bWaiting = false;
};

// An IQ get sent once the task runs; its answer or time-out ends the task.
class IqTask : public Task, protected IqHandler
{
public:
    IqTask(Client& InClient, const Jid& To, Element Query);
    ~IqTask() override;
    void Run() override;
    // Told of an error answer, a time-out, or a result the task cannot use.
    std::function<void()> OnError;

protected:
    virtual void HandleResult(const Element& Answer) = 0;

private:
    void HandleIqResult(const Element* Answer) override;

    Jid Target;
    Element Question;
    bool bSent = false;
};

struct DiscoItem
{
    std::string Address;
    std::string Node;
    std::string Name;
};

// Lists the items of an address (service discovery).
class DiscoItemsQueryTask : public IqTask
{
public:
    DiscoItemsQueryTask(Client& InClient, const Jid& To, const std::string& Node);
    std::function<void(const std::vector<DiscoItem>&)> OnItems;

protected:
    void HandleResult(const Element& Answer) override;
};

// Asks one address for its identity and features (service discovery); a subclass reads the answer.
class DiscoInfoTask : public IqTask
{
public:
    DiscoInfoTask(Client& InClient, const Jid& To);
};
} // namespace Xmpp
