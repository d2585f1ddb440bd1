// The running client takes what the preferences window commits: a server
// entry added while signed out is active, and the next sign-in registers
// with it at the simulated service.
#include <gtest/gtest.h>

#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/MainWindow/NetworkConfigController.h"
#include "ControllerFixture.h"
#include "PagesFixture.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqnetwork/SimulatedService.h"

namespace prefspages {
namespace {

// The window works on the profile of a main controller over the simulated
// service (the program's one preferences manager on the same folder).
class RunningClientTest : public PagesTest {
 protected:
  RunningClientTest() {
    client_.storeAlice();
    EXPECT_TRUE(client_.prefs().savePrefs(true));
    prefs().close();
    EXPECT_TRUE(prefs().loadPrefs(client_.profileFolder(), false)) << prefs().getLastError();
    prefs().enableListeners(true);
  }
  // The window's changes stored, the client signs in: the proxy it
  // registered with.
  std::wstring signInAfterTheWindow() {
    prefs().close();
    client_.reloadProfileFromDisk();
    VRQ::Controller::MainWindowController& ctl = client_.start();
    ctl.onLoginCommand(false);
    client_.advance(900);
    EXPECT_TRUE(client_.service->isRegistered());
    return ctl.lastRegisteredProxy();
  }

  VRQTest::ControllerFixture client_;
};

TEST_F(RunningClientTest, ANewEntryAddedWhileSignedOutIsTheOneTheNextSignInRegistersWith) {
  ASSERT_EQ(L"10.0.0.1", prefs().getNetworkPrefs().getDefaultProxyAddr());
  dialogs_.onDialog = [](unsigned long, void* data) {
    auto* request = static_cast<VRQ::Controller::NetworkConfigData*>(data);
    request->entry.proxyAddress = L"10.0.0.2";
    request->entry.domain = L"example.test";
    request->entry.tlsPort = 5061;
    request->entry.tcpPort = 5060;
    request->entry.udpPort = 5060;
    return 0;
  };
  ASSERT_NE(nullptr, open(L"Network"));
  click(window()->networkPage_, VRQ::UI::NetworkPrefsPage::ADD_BUTTON);
  ASSERT_TRUE(ok());
  EXPECT_EQ(L"10.0.0.2", signInAfterTheWindow());
}

TEST_F(RunningClientTest, WithTheActiveEntryUnchangedTheStoredOneIsRegisteredWith) {
  ASSERT_NE(nullptr, open(L"Network"));
  toggle(window()->networkPage_, window()->networkPage_.autoReconnectCheckBox_);
  ASSERT_TRUE(ok());
  EXPECT_EQ(L"10.0.0.1", signInAfterTheWindow());
}

}  // namespace
}  // namespace prefspages
