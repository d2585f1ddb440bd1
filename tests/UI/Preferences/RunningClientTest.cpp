// The running client takes what the preferences window commits: a server
// entry added while signed out is active, and the next sign-in registers
// with it at the simulated service.
#include <gtest/gtest.h>

#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/MainWindow/NetworkConfigController.h"
#include "Controller/Share/ShareController.h"
#include "ControllerFixture.h"
#include "PagesFixture.h"
#include "UI/Preferences/FileExchangePrefsPage.h"
#include "UI/Preferences/IMPrefsPage.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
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

template <class Page>
Page* pageNamed(PreferencesWindow& window, const std::wstring& name) {
  const auto found = window.pages().find(name);
  return found != window.pages().end() ? dynamic_cast<Page*>(found->second) : nullptr;
}

// The client's controller keeps its own preferences manager: what the
// window's IM group tells its listeners is passed on to it, as the one group
// of the program would tell the controller itself.
struct OneIMGroup : VRQ::Data::IMPrefs::IIMPrefsHandler {
  explicit OneIMGroup(VRQ::Data::IMPrefs& client) : client(client) {
    PreferencesManager::instance().getIMPrefs().imPrefsHandlers_.add(this);
  }
  ~OneIMGroup() override { PreferencesManager::instance().getIMPrefs().imPrefsHandlers_.remove(this); }
  void onIMPrefsChanged() override {
    const VRQ::Data::IMPrefs& window = PreferencesManager::instance().getIMPrefs();
    client.setIMPrefsValues(window.getSoundAlertOn(), window.isSpellCheckerEnabled(), window.getTimeStampFormat(),
                            window.getPopUpMode(), window.getNotificationType(), window.getIsTypingMode(),
                            window.getIdleTimeout());
  }
  VRQ::Data::IMPrefs& client;
};

TEST_F(RunningClientTest, SwitchingTypingNotificationsReachesTheNetworkLibrary) {
  VRQ::Controller::MainWindowController& ctl = client_.start();
  client_.prefs().enableListeners(true);
  OneIMGroup group(client_.prefs().getIMPrefs());
  ctl.onLoginCommand(false);
  client_.advance(900);
  ASSERT_TRUE(client_.service->isRegistered());
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(0xffffffffu, true));
  client_.runQueues();
  ASSERT_TRUE(client_.net->values().isTypingEnabled);

  ASSERT_NE(nullptr, open(L"Instant Messaging"));
  auto* page = pageNamed<VRQ::UI::IMPrefsPage>(*window(), L"Instant Messaging");
  ASSERT_NE(nullptr, page);
  toggle(*page, page->typingCheckBox_);
  ASSERT_TRUE(ok());
  client_.runQueues();
  EXPECT_FALSE(client_.net->values().isTypingEnabled);
  EXPECT_EQ(300, client_.net->values().imIdleTimeout);
}

TEST_F(RunningClientTest, ANewReceivedFilesFolderIsWhereTheNextReceivedFileGoes) {
  folder_.write("received/.keep", "");
  const std::wstring received = folder_.wfile("received");
  ASSERT_NE(nullptr, open(L"File Exchange"));
  auto* page = pageNamed<VRQ::UI::FileExchangePrefsPage>(*window(), L"File Exchange");
  ASSERT_NE(nullptr, page);
  type(page->folderEdit_, received);
  ASSERT_TRUE(ok());
  EXPECT_EQ(received + L"/", VRQ::Controller::ShareController::exchangeFolder());
}

}  // namespace
}  // namespace prefspages
