#pragma once
// The library's SIP layer as the client sees it: the reactor whose one
// thread runs from VRQNetworkApi::init to VRQNetworkApi::exit. The client
// API's server accepts its connections through it. A thread-pool reactor:
// a handler may be removed, under the remover's own lock, while another
// thread waits in that handler for the same lock, without the two blocking
// each other.

class ACE_Reactor;

namespace VRQ {
namespace Net {

class SipLayer {
 public:
  // Null outside the library's life.
  static ACE_Reactor* getReactor();
  // The reactor thread's id (the kernel's), 0 when it does not run.
  static unsigned long reactorThread();

  // The library's life (VRQNetworkApi): starts and ends the reactor thread.
  static void start();
  static void stop();
};

}  // namespace Net
}  // namespace VRQ
