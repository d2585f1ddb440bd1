#include "vrqnetwork/SipLayer.h"

#include <ace/Reactor.h>
#include <ace/TP_Reactor.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "Misc/DbgMsg.h"
#include "Misc/ThreadUtils.h"

namespace VRQ {
namespace Net {

namespace {

struct ReactorThread {
  std::unique_ptr<ACE_Reactor> reactor;
  std::thread thread;
  std::atomic<unsigned long> tid{0};
  // A program that never ended the library still ends the thread at exit.
  ~ReactorThread() {
    if (!thread.joinable()) return;
    reactor->end_reactor_event_loop();
    thread.join();
  }
};

std::mutex lifeMutex;
std::unique_ptr<ReactorThread> running;
std::atomic<ACE_Reactor*> theReactor{nullptr};

}  // namespace

ACE_Reactor* SipLayer::getReactor() { return theReactor; }

unsigned long SipLayer::reactorThread() {
  std::lock_guard<std::mutex> lock(lifeMutex);
  return running ? running->tid.load() : 0;
}

void SipLayer::start() {
  std::lock_guard<std::mutex> lock(lifeMutex);
  if (running) return;
  auto r = std::make_unique<ReactorThread>();
  r->reactor = std::make_unique<ACE_Reactor>(new ACE_TP_Reactor, true);
  ACE_Reactor* reactor = r->reactor.get();
  std::promise<unsigned long> started;
  std::future<unsigned long> tid = started.get_future();
  r->thread = std::thread([reactor, &started] {
    setThreadName("SIP reactor");
    started.set_value(currentThread());
    reactor->owner(ACE_Thread::self());
    reactor->run_reactor_event_loop();
  });
  r->tid = tid.get();
  theReactor = reactor;
  running = std::move(r);
  // At exit the thread is ended before what the reactor made meanwhile is
  // destroyed (an end asked later, from an older exit handler, found the
  // reactor's parts gone).
  static const bool endsAtExit = std::atexit([] { SipLayer::stop(); }) == 0;
  (void)endsAtExit;
}

void SipLayer::stop() {
  std::unique_ptr<ReactorThread> r;
  {
    std::lock_guard<std::mutex> lock(lifeMutex);
    r = std::move(running);
    theReactor = nullptr;
  }
  r.reset();
}

}  // namespace Net
}  // namespace VRQ
