#pragma once
// A sign-in dialog skinned from the default theme over settings the test
// sets, with the record the caller would hand in.

#include <afxwin.h>

#include <memory>
#include <string>
#include <vector>

#include "UI/Login/ILoginSettings.h"
#include "UI/Login/LoginDialog.h"
#include "UI/Login/LoginDialogController.h"
#include "Controller/SignIn/LoginRequest.h"
#include "support/CaptureLogger.h"
#include "support/DefaultTheme.h"

namespace VRQTest {

// A control's whole text, however long.
inline std::wstring textOf(CWnd& wnd) {
  std::wstring text(static_cast<size_t>(wnd.GetWindowTextLength()) + 1, L'\0');
  text.resize(static_cast<size_t>(wnd.GetWindowText(&text[0], static_cast<int>(text.size()))));
  return text;
}

struct FakeLoginSettings : VRQ::Controller::ILoginSettings {
  std::wstring userName = L"demo";
  bool remember = false;
  std::wstring storedPassword;
  std::wstring domain = L"demo.quenby.test";
  std::wstring proxyAddress = L"sip.demo.quenby.test";
  bool autoSignIn = false;
  bool forward = false;
  bool allowAutoSignIn = true;
  bool useLocation = true;
  bool forwardAllowed = false;
  bool newPresenceAlgorithm = false;
  bool nivoMode = false;
  bool buildSecure = false;
  bool connected = false;
  int cancels = 0;
  std::vector<bool> forwardWrites;

  std::wstring getUserName() override { return userName; }
  bool getRememberPassword() override { return remember; }
  VRQ::SelfCleanWString getPassword() override { return VRQ::SelfCleanWString(storedPassword); }
  std::wstring getActiveDomain() override { return domain; }
  std::wstring getActiveProxyAddress() override { return proxyAddress; }
  bool getAutoSignIn() override { return autoSignIn; }
  bool isForwardFromMobile() override { return forward; }
  void setForwardFromMobile(bool value) override { forwardWrites.push_back(value); }
  bool getAllowAutoSignIn() override { return allowAutoSignIn; }
  bool getUseLocation() override { return useLocation; }
  bool isForwardFromMobileAllowed() override { return forwardAllowed; }
  bool getNewPresenceAlgorithm() override { return newPresenceAlgorithm; }
  bool isNivoMode() override { return nivoMode; }
  bool isBuildSecure() override { return buildSecure; }
  bool isConnected() override { return connected; }
  void authCancelled() override { ++cancels; }
};


class LoginFixture {
 public:
  // With the built-in test font when `testFont`, so that pictures do not
  // depend on the machine's fonts.
  explicit LoginFixture(bool testFont = false);
  ~LoginFixture();

  // A visible owner; the dialog made for `viewId` and skinned.
  VRQ::UI::LoginDialog& open(int viewId);
  void close();

  FakeLoginSettings settings;
  VRQ::Controller::LoginRequest request;
  std::unique_ptr<CWnd> owner;
  std::unique_ptr<VRQ::Controller::LoginDialogController> controller;
  std::unique_ptr<VRQ::UI::LoginDialog> dialog;
  ThemeListener listener;
  ScopedCapture capture;

 private:
  bool testFont_;
};

// The locations of the demo user of the installed scenario.
VRQ::Net::Opi::LocationInfo demoLocations();

}  // namespace VRQTest
