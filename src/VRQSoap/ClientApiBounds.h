#pragma once
// The client API's bounds on what one connected program may cost the client.
// docs/client-api.md names them; the connection tests shorten the time-outs.

#include <cstddef>

namespace VRQSoap {

// A request, headers and body, of at most 16 MiB.
constexpr std::size_t kMaxRequestBytes = 16u * 1024u * 1024u;
// Elements nested at most 32 deep, the envelope included.
constexpr unsigned kMaxNesting = 32;
// At most 20,000 members in one list.
constexpr std::size_t kMaxListItems = 20000;
// A request that stalls this long once begun, or a response the program
// does not read for this long, ends the connection.
constexpr int kStallSeconds = 10;
// A kept-alive connection idle this long between two requests is closed.
constexpr int kIdleSeconds = 300;
// Connections served at once; the next one is closed at accept.
constexpr std::size_t kMaxConnections = 32;
// Events waiting for their program; one more resets the stream.
constexpr std::size_t kMaxQueuedEvents = 10000;
// A call logs' event with this many entries or more is written by a thread
// of its own, below the command connections (some 30 KB and more).
constexpr std::size_t kBulkyEventEntries = 64;
// How long stopping the server waits for its connections to end.
constexpr int kStopWaitMilliseconds = 2000;

}  // namespace VRQSoap
