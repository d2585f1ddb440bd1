/*
 * Counts the server's connections and ends them on a stop, with all state under one mutex. A
 * connection passes admit, then alternates beginRead and beginOperation, whose flag tells stop
 * which sockets to shut down. detach removes the socket before it closes, and ended then lowers
 * the count that waitUntilNone waits for.
 */
#include "VRQSoap/SoapConnections.h"

#include <sys/socket.h>

namespace VRQ {
namespace ClientAPI {
namespace SoapServer {

using Lock = std::lock_guard<std::mutex>;

void SoapConnections::setLimits(const Limits& limits) {
  Lock lock(mutex_);
  limits_ = limits;
}

SoapConnections::Limits SoapConnections::limits() const {
  Lock lock(mutex_);
  return limits_;
}

bool SoapConnections::admit(int socket) {
  Lock lock(mutex_);
  // With a bound of 2 and two connections counted, the third is refused.
  if (stopping_ || count_ >= limits_.maxConnections) return false;
  ++count_;
  sockets_[socket] = false;
  return true;
}

bool SoapConnections::beginRead(int socket) {
  Lock lock(mutex_);
  auto found = sockets_.find(socket);
  if (found != sockets_.end()) found->second = false;
  return !stopping_;
}

bool SoapConnections::beginOperation(int socket) {
  Lock lock(mutex_);
  auto found = sockets_.find(socket);
  if (found != sockets_.end()) found->second = true;
  return !stopping_;
}

void SoapConnections::detach(int socket) {
  Lock lock(mutex_);
  sockets_.erase(socket);
}

void SoapConnections::ended() {
  Lock lock(mutex_);
  if (count_ > 0) --count_;
  if (count_ == 0) none_.notify_all();
}

void SoapConnections::stop() {
  Lock lock(mutex_);
  // Set under the same lock as the walk, so a connection in an operation, spared here, gets false
  // from its next beginRead.
  stopping_ = true;
  for (const auto& [socket, operating] : sockets_)
    if (!operating) ::shutdown(socket, SHUT_RDWR);
}

void SoapConnections::shutdownAll() {
  Lock lock(mutex_);
  for (const auto& entry : sockets_) ::shutdown(entry.first, SHUT_RDWR);
}

void SoapConnections::restart() {
  Lock lock(mutex_);
  stopping_ = false;
}

bool SoapConnections::waitUntilNone(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  return none_.wait_for(lock, timeout, [this] { return count_ == 0; });
}

std::size_t SoapConnections::count() const {
  Lock lock(mutex_);
  return count_;
}

}  // namespace SoapServer
}  // namespace ClientAPI
}  // namespace VRQ
