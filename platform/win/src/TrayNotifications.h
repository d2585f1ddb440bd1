#pragma once
// Balloon notices as freedesktop desktop notifications: the Notify call of
// org.freedesktop.Notifications on the user's session bus.

#include <win/tray.h>

namespace win {

class DesktopNotifier : public TrayNotifier {
 public:
  // False when no session bus or no notification service answers.
  bool notify(const TrayBalloon& balloon) override;
};

}  // namespace win
