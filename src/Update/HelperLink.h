#pragma once
// Reaching a helper program on a loopback port: the port it is given, and
// the wait until it accepts connections, with the check that the listener
// is a process of our own user (another program could have taken the port
// between its choice and the helper's start, and would then be told our
// file changes).

#include <functional>

namespace ASUScriptEngine {

// A port of 127.0.0.1 that was free: bound with port 0, read and closed.
// 0 when that failed.
int chooseLoopbackPort();

enum class ListenerState { Ready, Foreign, NotListening };

// Waits up to `timeoutMs` for a listener on the port. Ready when one
// accepts, belongs to `uid` and (for a `pid` above 0) is held by that
// process or a child of it; Foreign when it belongs to anyone else;
// NotListening when none came in time or `alive` says the program we wait
// for has ended.
ListenerState waitForListener(int port, unsigned uid, int timeoutMs, const std::function<bool()>& alive, int pid = 0);

}  // namespace ASUScriptEngine
