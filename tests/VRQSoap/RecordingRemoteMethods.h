#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VRQClientAPI {
class API__Event;
}

namespace VRQ::Misc {
class Runtime;
}

namespace VRQSoapTest {

// One call of a remote method as the dispatcher made it.
struct RecordedCall
{
    // The operation's name without prefix ("Answer").
    std::string operation;
    // Each parameter in order, as text: booleans "true" or "false", numbers
    // and enumerations in decimal, wide text as UTF-8, an object as its
    // print, a null pointer "null".
    std::vector<std::string> arguments;
    // Each parameter's object: what a pointer parameter pointed to (owned by
    // the context that read it), a copy of an object passed by value, or null.
    std::vector<std::shared_ptr<const void>> objects;
};

// The remote methods that the tests and the fuzz target link in place of the
// client's: every call is recorded and answered at once; "API:GetNextEvent"
// answers with the oldest queued event, or with the fault of a lost event
// stream when none is queued.
class RemoteMethods
{
public:
    static RemoteMethods &instance();

    const std::vector<RecordedCall> &calls() const { return calls_; }
    void queueEvent(std::unique_ptr<VRQClientAPI::API__Event> event);
    // Runs on the serving thread as each call is recorded, before its
    // response is written: a test's stand-in for what an operation does.
    void setOnCall(std::function<void(const std::string &operation)> onCall) { onCall_ = std::move(onCall); }
    // Forgets the calls, the queued events, the events handed out and the
    // hook.
    void clear();

    // For the remote methods themselves.
    void add(RecordedCall call)
    {
        calls_.push_back(std::move(call));
        if (onCall_)
            onCall_(calls_.back().operation);
    }
    VRQClientAPI::API__Event *nextEvent();

private:
    friend class VRQ::Misc::Runtime;
    RemoteMethods();
    ~RemoteMethods();

    std::vector<RecordedCall> calls_;
    std::vector<std::unique_ptr<VRQClientAPI::API__Event>> queued_;
    std::vector<std::unique_ptr<VRQClientAPI::API__Event>> delivered_;
    std::function<void(const std::string &)> onCall_;
};

} // namespace VRQSoapTest
