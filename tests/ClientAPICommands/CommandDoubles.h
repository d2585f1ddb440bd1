#pragma once
// What the command functions reach, stood in for at link time: the command
// facade, the network library's two client-API entry points and the
// desk-phone pairing record each call as one line of a shared journal, in
// call order, so that a test sees what went where and in which order.

#include <functional>
#include <string>
#include <vector>

namespace CommandDoubles {

// "facade login(1)", "INetwork2 callHandler_Hangup(dialog c1)", ...
std::vector<std::string> take();
void note(const std::string& line);

// What the pairing answers, and whether the network library runs.
void setDeskPhoneActive(bool active);
void setNetworkRunning(bool running);

// The facade's answer is queued for the UI thread: run what is queued, as
// the UI thread would, each reaching the network library then.
void runUiThread();
void queueForUiThread(std::function<void()> work);

// Everything back to its start.
void reset();

}  // namespace CommandDoubles
