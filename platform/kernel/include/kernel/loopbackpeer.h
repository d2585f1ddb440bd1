#pragma once
// Who is at the other end of a TCP connection on the loopback interface: the
// owner of the peer's socket in the kernel's table of sockets. Servers that
// must serve only their own user (the client API, the update helper) check a
// caller with it; a client checks with it that a port it chose is held by
// its own user's program.

namespace win {

// The user id owning the far end of the connected IPv4 socket `socket`,
// whose two ends are both on this machine. False when the socket is not
// connected or the far end is not in the table (a peer that is gone).
bool loopbackPeerUid(int socket, unsigned& uid);

// The same, read from a table in the form of /proc/net/tcp at `tablePath`
// (tests plant one).
bool loopbackPeerUid(int socket, unsigned& uid, const char* tablePath);

// Whether the socket listening on 127.0.0.1:`port` is held by the process
// `pid` or one of its children: a port chosen free may have been taken by
// another program of the same user before the one started for it listens.
bool loopbackListenerHeldBy(int port, int pid);

}  // namespace win
