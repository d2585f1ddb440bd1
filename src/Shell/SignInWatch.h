#pragma once
// What the shell does of the sign-in and the exit: the main window shown
// once the user is signed in (one line when there is none), the sign-in
// window again after the user signed out when asked for, the end of the
// message loop when the client ends, and the system's sleep once the
// controller is ready for it.

#include <functional>

#include "Controller/MainWindow/MainWindowEvents.h"

namespace VRQ {

class SignInWatch : public Controller::MainWindowEvents::IUserConnectedHandler,
                    public Controller::MainWindowEvents::IExitEventHandler {
 public:
  void onUserConnectionEvent(ConnectionEvent event, const std::wstring& text) override;
  void onConvergence(bool) override {}
  void onLoginAvailable() override {}
  void onExitEvent(int event) override;
  bool told() const { return told_; }

  // True when the disconnect is the user's own sign-out (not an exit).
  std::function<bool()> signedOutByUser;
  // Shows the sign-in window again.
  std::function<void()> showSignIn;
  // Shows the main window; null: there is none.
  std::function<void()> showMainWindow;
  // The controller is ready for the system's sleep.
  std::function<void()> allowSleep;

 private:
  bool told_ = false;
};

}  // namespace VRQ
