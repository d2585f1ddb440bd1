#pragma once
// The connections a client API server serves: how many there are, which
// sockets they read, and what ends them when the server stops. Each
// connection's task reports to it; the server asks it.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>

#include "VRQSoap/ClientApiBounds.h"

namespace VRQ {
namespace ClientAPI {
namespace SoapServer {

class SoapConnections {
 public:
  // The time and number bounds; the tests shorten them.
  struct Limits {
    std::chrono::milliseconds stall{std::chrono::seconds(VRQSoap::kStallSeconds)};
    std::chrono::milliseconds idle{std::chrono::seconds(VRQSoap::kIdleSeconds)};
    std::size_t maxConnections = VRQSoap::kMaxConnections;
  };

  void setLimits(const Limits& limits);
  Limits limits() const;

  // A connection accepted on `socket` begins; false, and nothing counted,
  // when the bound of connections is reached or the server stops.
  bool admit(int socket);
  // The connection reads (its next request) or runs an operation; false
  // when the server stops, so that it ends instead.
  bool beginRead(int socket);
  bool beginOperation(int socket);
  // The socket is about to close: it is no longer shut down on a stop, so
  // that a socket number used again is never touched.
  void detach(int socket);
  // The connection's task has ended (after detach).
  void ended();

  // Stopping: every connection that reads is shut down, so that its read
  // returns; one inside an operation ends after its answer.
  void stop();
  // Ends the reading of every connection still open, whatever it does.
  void shutdownAll();
  // Serving again after a stop.
  void restart();
  // True once no connection is left, false when `timeout` ran out first.
  bool waitUntilNone(std::chrono::milliseconds timeout);
  std::size_t count() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable none_;
  Limits limits_;
  std::size_t count_ = 0;
  // Open sockets, true while their connection runs an operation.
  std::map<int, bool> sockets_;
  bool stopping_ = false;
};

}  // namespace SoapServer
}  // namespace ClientAPI
}  // namespace VRQ
