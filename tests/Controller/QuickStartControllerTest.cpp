// The quick-start commands: which need the connection, the SMS window's
// sender numbers and window limit, the chat commands under privacy, and the
// call logs' data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/MainWindow/QuickStartController.h"
#include "Misc/Runtime.h"
#include "Misc/StringUtils.h"
#include "support/ScopedQuenbyHome.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SmsPrefs.h"

namespace VRQTest {
namespace {

using Calls = std::vector<std::string>;

struct RecordingQuickStartViews : VRQ::Controller::IQuickStartViews {
  Calls calls;
  bool connected = true;
  bool moreSms = true;
  unsigned long nextSmsId = 70001;

  unsigned long createView(unsigned long viewId, void* data, bool dock) override {
    calls.push_back("create " + std::to_string(viewId) + (data ? " data" : "") + (dock ? " dock" : ""));
    return viewId == 5806 ? nextSmsId : viewId;
  }
  void showView(unsigned long viewId, int state) override {
    calls.push_back("show " + std::to_string(viewId) + " " + std::to_string(state));
  }
  void tellView(unsigned long viewId, void*) override { calls.push_back("tell " + std::to_string(viewId)); }
  void showMakeCallDialog(int kind) override { calls.push_back("make call " + std::to_string(kind)); }
  bool canOpenMoreSmsWindows() override { return moreSms; }
  void showMessageBox(const std::wstring& text, const std::wstring& title, int type, int icon) override {
    calls.push_back("box " + VRQ::toUtf8(text) + " " + VRQ::toUtf8(title) + " " + std::to_string(type) + " " +
                    std::to_string(icon));
  }
  bool verifyConnection() override {
    calls.push_back("verify");
    return connected;
  }
  Calls take() {
    Calls taken;
    taken.swap(calls);
    return taken;
  }
};

struct QuickStartControllerTest : ::testing::Test {
  ScopedQuenbyHome home;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run;
  RecordingQuickStartViews views;
  VRQ::Controller::QuickStartController controller{views, VRQ::Data::PreferencesManager::instance(),
                                                   VRQ::Data::ProvisioningManager::instance()};
  QuickStartControllerTest() {
    VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(home.file("profile")), false);
  }
};

TEST_F(QuickStartControllerTest, EachCommandOpensItsViewAfterTheConnectionCheckWhereNeeded) {
  using Controller = VRQ::Controller::QuickStartController;
  struct Case {
    void (Controller::*command)();
    Calls calls;
  };
  const Case cases[] = {
      {&Controller::onMakeACallCommand, {"verify", "make call 0"}},
      {&Controller::onInstantMessengingCommand, {"verify", "create 5805 dock", "show 5805 0"}},
      {&Controller::onDirectoryCommand, {"create 5912 dock", "show 5912 0"}},
      {&Controller::onFriendsOnlineCommand, {"create 6079 dock", "show 6079 0"}},
      {&Controller::onNetworkPresenceCommand, {"create 6088 dock", "show 6088 0"}},
      {&Controller::onFavoritesCommand, {"create 6096 dock", "show 6096 0"}},
      {&Controller::onFavoritesPresenceCommand, {"create 6097 dock", "show 6097 0"}},
      {&Controller::onPreferencesCommand, {"create 5423 dock", "show 5423 0"}},
      {&Controller::onSendFileCommand, {"verify", "create 5808 dock", "show 5808 0"}},
      {&Controller::onSharingCommand, {"verify", "create 5807 dock", "show 5807 0"}},
      {&Controller::onChatCommand, {"verify", "create 6233 dock", "show 6233 0"}},
      {&Controller::onChatViewCommand, {"verify", "create 6250 dock", "show 6250 0"}},
  };
  for (const Case& c : cases) {
    (controller.*c.command)();
    EXPECT_EQ(c.calls, views.take());
  }
  // Signed out, the commands that need the connection stop after the check.
  views.connected = false;
  for (auto command : {&Controller::onMakeACallCommand, &Controller::onInstantMessengingCommand,
                       &Controller::onSmsMessengingCommand, &Controller::onSendFileCommand,
                       &Controller::onSharingCommand, &Controller::onChatCommand, &Controller::onChatViewCommand}) {
    (controller.*command)();
    EXPECT_EQ(Calls{"verify"}, views.take());
  }
}

TEST_F(QuickStartControllerTest, CallLogsTellTheWindowOnlyWhenGivenData) {
  controller.onCallLogsCommand(nullptr);
  EXPECT_EQ((Calls{"create 6028 dock", "show 6028 0"}), views.take());
  int missed = 3;
  controller.onCallLogsCommand(&missed);
  EXPECT_EQ((Calls{"create 6028 dock", "show 6028 0", "tell 6028"}), views.take());
}

TEST_F(QuickStartControllerTest, SmsNeedsASenderNumberAndRoomForAnotherWindow) {
  controller.onSmsMessengingCommand();
  EXPECT_EQ((Calls{"verify", "box PREFERENCES_SMS_NOSOURCEDNSPECIFIED_MSG SMS_WINDOW_TITLE 0 0"}), views.take());

  VRQ::Data::PreferencesManager::instance().getSmsPrefs().setSenderDns({{L"+15550100", L"Mobile"}});
  views.moreSms = false;
  controller.onSmsMessengingCommand();
  EXPECT_EQ((Calls{"verify", "box SMS_WINDOW_TOOMANYOPENWINDOWS_TEXT SMS_WINDOW_TITLE 0 0"}), views.take());

  // Each SMS window has an id of its own: that one is shown.
  views.moreSms = true;
  controller.onSmsMessengingCommand();
  EXPECT_EQ((Calls{"verify", "create 5806 dock", "show 70001 0"}), views.take());
}

TEST_F(QuickStartControllerTest, ChatIsRefusedWhileThePrivacyOfTheServicePackageIsOn) {
  auto package = std::make_shared<VRQ::Data::ServicePackage>(0x4, true);
  package->setValue(L"Privacy", L"true");
  VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
  for (auto command : {&VRQ::Controller::QuickStartController::onChatCommand,
                       &VRQ::Controller::QuickStartController::onChatViewCommand}) {
    (controller.*command)();
    EXPECT_EQ((Calls{"verify", "box CHAT_ANONYMOUS_ERROR CHAT_ANONYMOUS_ERROR_TITLE 0 3"}), views.take());
  }
  auto open = std::make_shared<VRQ::Data::ServicePackage>(0x4, true);
  VRQ::Data::ProvisioningManager::instance().setServicePackage(open);
  controller.onChatCommand();
  EXPECT_EQ((Calls{"verify", "create 6233 dock", "show 6233 0"}), views.take());
}

}  // namespace
}  // namespace VRQTest
