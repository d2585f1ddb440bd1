// Apart from the commands, so that their tests can stand in for the pairing.
#include "ClientAPI/Commands/CsvcRemoteMethods.h"
#include "Controller/Devices/PellinetInterface.h"

namespace VRQ {
namespace ClientAPI {
namespace CsvcRemoteMethods {

bool deskPhoneActive() {
  Controller::PellinetInterface* pairing = Controller::PellinetInterface::instance();
  return pairing != nullptr && pairing->isActive();
}

}  // namespace CsvcRemoteMethods
}  // namespace ClientAPI
}  // namespace VRQ
