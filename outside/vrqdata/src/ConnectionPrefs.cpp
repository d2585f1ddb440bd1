/*
 * Keeps the connection speed preference and tells handlers when it changes, unless listeners are
 * disabled.
 */
#include "vrqdata/ConnectionPrefs.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

void ConnectionPrefs::notifyChanged() {
  if (!listenersEnabled()) return;
  connectionPrefsHandlers_.callHandlers(&IConnectionPrefsHandler::onConnectionPrefsChanged);
}

ConnectionSpeed::Enum ConnectionPrefs::getConnectionSpeed() const {
  const int speed = getInt("ConnectionSpeed", ConnectionSpeed::High);
  // The stored number may be anything, so it is checked before the cast; a value below Low or
  // above High reads as High.
  return speed >= ConnectionSpeed::Low && speed <= ConnectionSpeed::High ? static_cast<ConnectionSpeed::Enum>(speed)
                                                                         : ConnectionSpeed::High;
}

void ConnectionPrefs::setConnectionSpeed(ConnectionSpeed::Enum speed) {
  // Handlers are told only when setInt returns true.
  if (setInt("ConnectionSpeed", speed)) notifyChanged();
}

}  // namespace Data
}  // namespace VRQ
