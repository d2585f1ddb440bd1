/*
 * Checks where and when the library runs its client's code. The first two tests queue actions
 * through IAppCaller and run the callback queue by hand, so those actions run on the test's own
 * thread. The last test makes a real loopback connection whose handler is called on the reactor's
 * own thread, so the test has to wait for it across threads. The reactor is there only while a
 * SimulatedNetwork with library life is alive.
 */
#include <ace/INET_Addr.h>
#include <ace/Reactor.h>
#include <ace/SOCK_Acceptor.h>
#include <ace/SOCK_Connector.h>
#include <ace/SOCK_Stream.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"
#include "SimulatedNetwork.h"
#include "vrqnetwork/IAppCaller.h"
#include "vrqnetwork/SipLayer.h"

namespace librarythreads {
namespace {

using VRQ::Net::IAppCaller;
using VRQ::Net::SipLayer;
using VRQTest::SimulatedNetwork;

struct Counter {
  int runs = 0;
  unsigned long thread = 0;
  void run() {
    ++runs;
    thread = VRQ::currentThread();
  }
};

TEST(AppCaller, AQueuedActionRunsOnceLaterOnTheCallbackQueue) {
  SimulatedNetwork s(VRQTest::baseScenario(), SimulatedNetwork::Life::Library);
  Counter c;
  {
    VRQ::Functor f = VRQ::makeFunctor(&c, &Counter::run);
    IAppCaller::instance().queueArbitraryAction(f);
  }  // the caller's copy is gone; the library keeps its own
  EXPECT_EQ(c.runs, 0);
  s.queue().runAll();
  EXPECT_EQ(c.runs, 1);
  EXPECT_EQ(c.thread, VRQ::currentThread());
  s.queue().runAll();
  EXPECT_EQ(c.runs, 1);
}

TEST(AppCaller, NothingRunsOnceTheQueueIsDetached) {
  SimulatedNetwork s(VRQTest::baseScenario(), SimulatedNetwork::Life::Library);
  Counter c;
  IAppCaller::instance().queueArbitraryAction(VRQ::makeFunctor(&c, &Counter::run));
  s.net().setCallbackQueue(nullptr);
  s.queue().runAll();  // the queued copy finds its queue detached
  IAppCaller::instance().queueArbitraryAction(VRQ::makeFunctor(&c, &Counter::run));
  s.queue().runAll();
  EXPECT_EQ(c.runs, 0);
  s.net().setCallbackQueue(&s.queue());
}

// The reactor's thread writes calls_ and thread_ while the test's thread waits for them, so both
// are touched only under mutex_.
class Waiting : public ACE_Event_Handler {
 public:
  explicit Waiting(ACE_SOCK_Acceptor& acceptor) : acceptor_(acceptor) {}
  ACE_HANDLE get_handle() const override { return acceptor_.get_handle(); }
  int handle_input(ACE_HANDLE) override {
    ACE_SOCK_Stream peer;
    // The connection has to be accepted here, or the listening handle stays readable and the
    // reactor calls again.
    acceptor_.accept(peer);
    peer.close();
    std::lock_guard<std::mutex> lock(mutex_);
    ++calls_;
    thread_ = VRQ::currentThread();
    called_.notify_all();
    return 0;
  }
  // Waits, with a generous guard against hangs, for the first call.
  unsigned long waitForCall() {
    std::unique_lock<std::mutex> lock(mutex_);
    called_.wait_for(lock, std::chrono::seconds(30), [this] { return calls_ > 0; });
    // A timeout gives 0, which can't pass for the reactor's thread because the test has already
    // checked that its id is not zero.
    return calls_ > 0 ? thread_ : 0;
  }

 private:
  ACE_SOCK_Acceptor& acceptor_;
  std::mutex mutex_;
  std::condition_variable called_;
  int calls_ = 0;
  unsigned long thread_ = 0;
};

TEST(SipLayer, TheReactorThreadLivesWithTheLibraryAndCallsAnAcceptHandler) {
  EXPECT_EQ(SipLayer::getReactor(), nullptr);
  {
    SimulatedNetwork s(VRQTest::baseScenario(), SimulatedNetwork::Life::Library);
    ACE_Reactor* reactor = SipLayer::getReactor();
    ASSERT_NE(reactor, nullptr);
    const unsigned long reactorThread = SipLayer::reactorThread();
    EXPECT_NE(reactorThread, 0u);
    EXPECT_NE(reactorThread, VRQ::currentThread());

    ACE_SOCK_Acceptor acceptor;
    // Port 0 lets the system choose a free port, which get_local_addr then reads back for the
    // client to connect to.
    ACE_INET_Addr any(static_cast<u_short>(0), "127.0.0.1");
    ASSERT_EQ(acceptor.open(any, 1), 0);
    ACE_INET_Addr bound;
    acceptor.get_local_addr(bound);
    Waiting handler(acceptor);
    ASSERT_EQ(reactor->register_handler(&handler, ACE_Event_Handler::ACCEPT_MASK), 0);
    ACE_SOCK_Stream client;
    ACE_SOCK_Connector connector;
    ASSERT_EQ(connector.connect(client, bound), 0);
    EXPECT_EQ(handler.waitForCall(), reactorThread);
    // Removal comes before the acceptor is closed because the reactor finds the handler through
    // get_handle(), which reads the acceptor. DONT_CALL keeps handle_close from being called.
    reactor->remove_handler(&handler, ACE_Event_Handler::ACCEPT_MASK | ACE_Event_Handler::DONT_CALL);
    client.close();
    acceptor.close();
  }
  EXPECT_EQ(SipLayer::getReactor(), nullptr);
  EXPECT_EQ(SipLayer::reactorThread(), 0u);
}

}  // namespace
}  // namespace librarythreads
