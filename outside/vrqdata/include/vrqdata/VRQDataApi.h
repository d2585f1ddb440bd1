#pragma once
// Start and end of the data library.

namespace VRQ {
namespace Net {
class INetwork;
}

class VRQDataApi {
 public:
  // Before any manager is used.
  static void init();
  // At process exit: closes the profile's database and the log store.
  static void exit();
  static bool isInitialized();

  // Makes the managers the network library's listeners: the log store its
  // SIP message logger, the connection manager its connectivity handler, the
  // provisioning manager its service-package listener, the message-waiting
  // and presence-subscription managers their handlers. The client's parts
  // then join the managers' own lists.
  static void connectNetwork(VRQ::Net::INetwork& network);
  // Clears those listeners again (before the library or the managers end).
  static void disconnectNetwork(VRQ::Net::INetwork& network);
};

}  // namespace VRQ
