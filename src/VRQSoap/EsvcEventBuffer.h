#pragma once
// The client API's event buffer: every event the client and the network
// library raise is kept, as a copy, for the one connection that consumes
// the event stream (the owner), until its event request takes it.

#include <ace/Condition_Recursive_Thread_Mutex.h>
#include <ace/Recursive_Thread_Mutex.h>

#include <chrono>
#include <cstddef>
#include <deque>

#include "VRQSoap/ClientApiBounds.h"
#include "VRQSoap/IEventDispatchIF.h"

namespace VRQ {
namespace ClientAPI {

class EsvcEventBuffer : public IEventDispatchIF {
 public:
  // `maxQueued` events waiting for the owner at most: one more resets the
  // stream, so that the owner learns that it broke when it next asks.
  explicit EsvcEventBuffer(std::size_t maxQueued = VRQSoap::kMaxQueuedEvents);
  // Queues a copy for the owner; dropped when there is none.
  void dispatchEvent(const VRQClientAPI::API__Event& event) override;
  ~EsvcEventBuffer() override;
  // Makes `owner` the consumer and waits for its next event, which the
  // caller then owns; null when the owner lost the buffer while waiting, or
  // when the buffer is closed.
  virtual VRQClientAPI::API__Event* getNextEvent(const void* owner);
  // For the owner's next event request: waits as getNextEvent would, and
  // tells whether the event it will return is bulky (its writing takes
  // milliseconds). A connection that does not own the stream yet is not
  // waited for; one that lost it while waiting gets null from its next
  // getNextEvent, as it would have had there.
  bool nextIsBulky(const void* owner);
  // An event whose response is large enough to be written apart.
  static bool isBulky(const VRQClientAPI::API__Event& event);
  // Ends the stream of `owner` if it still owns the buffer.
  virtual void releaseOwnership(const void* owner);
  // Ends the present stream, whoever owns it.
  virtual void reset();
  // Makes `owner` the consumer (null: none); a new owner's stream begins
  // with an API__EventSvrReady.
  virtual void takeOwnership(const void* owner);

  // The server's stop: the stream ends and no connection may own the buffer
  // until it opens again, so that no event request waits on a stopped
  // server.
  void close();
  void open();

  const void* owner();
  std::size_t queuedCount();
  // For tests: true once `count` event requests wait in the buffer, false
  // when `guard` ran out first.
  bool waitForWaiters(std::size_t count, std::chrono::milliseconds guard);

 private:
  // With lock_ held.
  void discardQueue();
  // With lock_ held: waits until an event is queued for `owner`; false when
  // it lost the stream meanwhile.
  bool waitForEvent(const void* owner);

  // Re-entrant: getNextEvent and releaseOwnership call the other operations
  // with it held, and its condition's wait releases every level.
  ACE_Recursive_Thread_Mutex lock_;
  std::deque<VRQClientAPI::API__Event*> queue_;
  ACE_Condition<ACE_Recursive_Thread_Mutex> condition_;
  const void* owner_ = nullptr;
  const std::size_t maxQueued_;
  bool closed_ = false;
  std::size_t waiters_ = 0;
  // The owner that lost the stream while nextIsBulky waited.
  const void* lost_ = nullptr;
};

}  // namespace ClientAPI
}  // namespace VRQ
