#pragma once
// What the main window would show of the sign-in while this build has none:
// one line once the user is signed in.

#include "Controller/MainWindowController.h"

namespace VRQ {

class SignInWatch : public Controller::MainWindowController::IUserConnectedHandler {
 public:
  void onUserConnectionEvent(ConnectionEvent event, const std::wstring& text) override;
  void onConvergence(bool) override {}
  void onLoginAvailable() override {}
  bool told() const { return told_; }

 private:
  bool told_ = false;
};

}  // namespace VRQ
