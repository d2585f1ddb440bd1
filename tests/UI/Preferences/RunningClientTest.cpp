// The running client takes what the preferences window commits: a server
// entry added while signed out is active, and the next sign-in registers
// with it at the simulated service; a dialing prefix made default is offered
// by the next call, a sender number by the SMS window, a quick dial by the
// transfer field of a call; a lower connection speed and a video
// configuration are what the next call reaches the service with.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/IM/SmsController.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/MainWindow/NetworkConfigController.h"
#include "Controller/Share/ShareController.h"
#include "ControllerFixture.h"
#include "GridEditing.h"
#include "PagesFixture.h"
#include "UI/CallView/CallViewServices.h"
#include "UI/Preferences/CallsPrefsPage.h"
#include "UI/Preferences/ConnectionPrefsPage.h"
#include "UI/Preferences/VideoPrefsPage.h"
#include "UI/Preferences/QuickDialPrefsPage.h"
#include "UI/Preferences/SmsPrefsPage.h"
#include "ViewKit/Dialogs/DialingPrefixData.h"
#include "support/UiInput.h"
#include <win/modal.h>
#include <win/testing.h>
#include "UI/Preferences/FileExchangePrefsPage.h"
#include "UI/Preferences/IMPrefsPage.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqnetwork/SimulatedService.h"
#include "vrqnetwork/VideoDLL.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/FullSipAddress.h"
#include "SimulatedCalls.h"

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

  template <class Page>
  Page* page(const std::wstring& name) {
    auto found = window()->pages().find(name);
    return found != window()->pages().end() ? dynamic_cast<Page*>(found->second) : nullptr;
  }

  VRQTest::ControllerFixture client_;
};

// The dialing-prefix step of a call: notes what it offers and takes the
// default.
struct PrefixStep : VRQ::Controller::MakeSessionServices {
  int showModalDialog(unsigned long, VRQ::Controller::IController*, void* data) override {
    offered = *static_cast<VRQ::Controller::DialingPrefixData*>(data);
    static_cast<VRQ::Controller::DialingPrefixData*>(data)->selectedDialingPrefix = offered.dialingPrefix;
    return 1;
  }
  VRQ::Controller::DialingPrefixData offered;
};

TEST_F(RunningClientTest, ADialingPrefixAddedAndMadeDefaultIsOfferedByTheNextCall) {
  ASSERT_NE(nullptr, open(L"Calls"));
  auto* calls = page<VRQ::UI::CallsPrefsPage>(L"Calls");
  ASSERT_NE(nullptr, calls);
  for (const wchar_t* prefix : {L"8", L"9"}) {
    CEdit* edit = calls->dialingPrefixList_.EditLabel(0);
    ASSERT_NE(nullptr, edit);
    edit->SetWindowText(prefix);
    VRQTest::pressKey(VK_RETURN);
    VRQTest::pumpUntilIdle();
  }
  ASSERT_EQ(L"9", calls->dialingPrefixList_.GetItemText(2, 0).substr(0, 1));
  for (int row = 0; row < calls->dialingPrefixList_.GetItemCount(); ++row)
    calls->dialingPrefixList_.SetItemState(row, row == 2 ? LVIS_SELECTED : 0, LVIS_SELECTED);
  click(*calls, VRQ::UI::CallsPrefsPage::Id::callsPrefsMakeDefaultButton);
  toggle(*calls, calls->useDialingPrefixCheckBox_);
  ASSERT_TRUE(ok());

  prefs().close();
  client_.reloadProfileFromDisk();
  client_.start();
  // The window a call is placed from.
  struct CallOwner : VRQ::Controller::IController {
    void viewAttached() override {}
    void viewDetached() override {}
  } owner;
  PrefixStep step;
  VRQ::Controller::ClientContext context(VRQ::Controller::ClientContext::installed());
  context.use(step);
  VRQ::Controller::ClientContext* before = VRQ::Controller::ClientContext::installed();
  VRQ::Controller::ClientContext::install(&context);
  std::wstring target = L"5550100";
  EXPECT_EQ(0, VRQ::Controller::MakeSessionUtils(context.makeSession()).applyDialingPrefix(target, &owner));
  VRQ::Controller::ClientContext::install(before);
  EXPECT_EQ(L"9", step.offered.dialingPrefix);
  EXPECT_EQ((std::vector<std::wstring>{L"8", L"9"}), step.offered.dialingPrefixes);
  EXPECT_NE(std::wstring::npos, target.find(L"95550100")) << target;
}

TEST_F(RunningClientTest, ASenderNumberIsTheOneTheSmsWindowOffers) {
  ASSERT_NE(nullptr, open(L"SMS"));
  auto* sms = page<VRQ::UI::SmsPrefsPage>(L"SMS");
  ASSERT_NE(nullptr, sms);
  click(*sms, VRQ::UI::SmsPrefsPage::Id::smsPrefsAddButton);
  prefspagetest::typeIntoCell(sms->senderGrid_, 0, 0, L"Office");
  prefspagetest::typeIntoCell(sms->senderGrid_, 0, 1, L"5550100");
  ASSERT_TRUE(ok());
  VRQ::Controller::SmsController window(VRQ::Controller::ClientContext::current(), L"");
  EXPECT_EQ(std::vector<std::wstring>{L"Office: 5550100"}, window.getSenderDns());
}

TEST_F(RunningClientTest, AQuickDialIsOfferedInTheTransferFieldOfACall) {
  ASSERT_NE(nullptr, open(L"Quick Dial Numbers"));
  auto* quickDial = page<VRQ::UI::QuickDialPrefsPage>(L"Quick Dial Numbers");
  ASSERT_NE(nullptr, quickDial);
  click(*quickDial, VRQ::UI::QuickDialPrefsPage::ADD_BUTTON);
  prefspagetest::typeIntoCell(quickDial->quickDialGrid_, 0, 0, L"desk");
  prefspagetest::typeIntoCell(quickDial->quickDialGrid_, 0, 1, L"5550142");
  ASSERT_TRUE(ok());
  VRQ::UI::CallViewServices callView;
  const std::vector<std::wstring> offered = callView.newCallList(true);
  ASSERT_EQ(1u, offered.size());
  EXPECT_NE(std::wstring::npos, offered[0].find(L"desk")) << offered[0];
  EXPECT_EQ(L"5550142", callView.quickDialMap().at(L"desk"));
}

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
  click(window()->networkPage_, VRQ::UI::NetworkPrefsPage::Id::networkPrefsAddButton);
  ASSERT_TRUE(ok());
  EXPECT_EQ(L"10.0.0.2", signInAfterTheWindow());
}

TEST_F(RunningClientTest, WithTheActiveEntryUnchangedTheStoredOneIsRegisteredWith) {
  ASSERT_NE(nullptr, open(L"Network"));
  toggle(window()->networkPage_, window()->networkPage_.autoReconnectCheckBox_);
  ASSERT_TRUE(ok());
  EXPECT_EQ(L"10.0.0.1", signInAfterTheWindow());
}

// What the window's network group tells its listeners reaches the client's,
// as the one group of the program would tell the controller itself.
struct OneNetworkGroup : VRQ::Data::Prefs::INetworkPrefsHandler {
  explicit OneNetworkGroup(VRQ::Data::NetworkPrefs& client) : client(client) {
    PreferencesManager::instance().getNetworkPrefs().networkPrefsHandlers_.add(this);
  }
  ~OneNetworkGroup() override { PreferencesManager::instance().getNetworkPrefs().networkPrefsHandlers_.remove(this); }
  void onNetworkPrefsChanged() override {
    const VRQ::Data::NetworkPrefs& window = PreferencesManager::instance().getNetworkPrefs();
    client.setNetworkPrefsValues(window.getProxies(), window.getActiveProxy(), window.getLocations(),
                                 window.getAttemptReconnection(), window.getAutoSignIn());
  }
  VRQ::Data::NetworkPrefs& client;
};

// The identities the service sent belong to the account at the active
// server: a flag of the Network page changed keeps them, another active
// server drops them.
class IdentitiesTest : public RunningClientTest {
 protected:
  const std::vector<std::wstring> uris_{L"<sip:alice@example.test>", L"<tel:+15550100>"};
  // The client runs with the service's identities stored; the Network page
  // committed: what the client's profile holds then.
  std::pair<std::vector<std::wstring>, std::wstring> afterTheNetworkPage(const std::function<void()>& change) {
    client_.start();
    client_.prefs().enableListeners(true);
    OneNetworkGroup group(client_.prefs().getNetworkPrefs());
    VRQ::Data::UserPrefs& user = client_.prefs().getUserPrefs();
    user.setAssociatedURIs(uris_);
    user.setPreferredIdentity(uris_.front());
    EXPECT_NE(nullptr, open(L"Network"));
    change();
    EXPECT_TRUE(ok());
    client_.runQueues();
    return {user.getAssociatedURIs(), user.getPreferredIdentity()};
  }
};

TEST_F(IdentitiesTest, AReconnectionFlagChangedOnTheNetworkPageKeepsThem) {
  const auto kept =
      afterTheNetworkPage([this] { toggle(window()->networkPage_, window()->networkPage_.autoReconnectCheckBox_); });
  EXPECT_EQ(uris_, kept.first);
  EXPECT_EQ(uris_.front(), kept.second);
}

TEST_F(IdentitiesTest, ANewActiveServerDropsThem) {
  dialogs_.onDialog = [](unsigned long, void* data) {
    auto* request = static_cast<VRQ::Controller::NetworkConfigData*>(data);
    request->entry.proxyAddress = L"10.0.0.2";
    request->entry.domain = L"example.test";
    return 0;
  };
  const auto left = afterTheNetworkPage(
      [this] { click(window()->networkPage_, VRQ::UI::NetworkPrefsPage::Id::networkPrefsAddButton); });
  EXPECT_EQ(std::vector<std::wstring>(), left.first);
  EXPECT_EQ(L"", left.second);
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
  EXPECT_EQ(received + L"/",
            VRQ::Controller::ShareController::exchangeFolder(VRQ::Controller::ClientContext::current().share()));
}

// The calls of the running client go straight to the network library (no
// session window is needed to see what reaches the service).
struct CallPlacing : VRQ::Controller::MakeSessionServices {
  bool canOpenMoreWindows(int) override { return true; }
  VRQ::Net::INetwork& network() override { return *net; }
  VRQ::Net::INetwork* net = nullptr;
};

class NextCallTest : public RunningClientTest {
 protected:
  NextCallTest() : context_(VRQ::Controller::ClientContext::installed()) {
    placing_.net = client_.net.get();
    context_.use(placing_);
    before_ = VRQ::Controller::ClientContext::installed();
    VRQ::Controller::ClientContext::install(&context_);
    VRQ::Net::Media::VideoDLL::instance().setLoaded(true);
    VRQ::Controller::MainWindowController& ctl = client_.start();
    ctl.onLoginCommand(false);
    client_.advance(900);
    EXPECT_TRUE(client_.service->isRegistered());
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(0xffffffffu, true));
    client_.runQueues();
  }
  ~NextCallTest() override {
    client_.service->simulatedCalls().hangUpEveryone();
    client_.advance(900);
    VRQ::Controller::ClientContext::install(before_);
  }
  // A video call to bob, as the call buttons place it: how it reached the
  // service.
  VRQ::Net::SimulatedCalls::Offer nextVideoCall() {
    struct Owner : VRQ::Controller::IController {
      void viewAttached() override {}
      void viewDetached() override {}
    } owner;
    const std::wstring bob = L"sip:bob@example.test";
    EXPECT_EQ(VRQ::Controller::MakeSessionUtils::CallPlaced,
              VRQ::Controller::MakeSessionUtils(VRQ::Controller::ClientContext::current().makeSession())
                  .makePhoneCall(VRQ::FullSipAddress(bob), L"", true, false, L"", &owner,
                                 VRQ::Net::MlppResourcePriority(), false, 0));
    client_.advance(300);
    return client_.service->simulatedCalls().offerOf(bob);
  }
  // The video page: a configuration chosen and committed.
  void chooseVideo(int button) {
    ASSERT_NE(nullptr, open(L"Video"));
    auto* video = pageNamed<VRQ::UI::VideoPrefsPage>(*window(), L"Video");
    ASSERT_NE(nullptr, video);
    ::SendMessageW(video->button(button)->m_hWnd, BM_CLICK, 0, 0);
    // The configurator completes on the client's queue.
    client_.runQueues();
    VRQTest::pumpUntilIdle();
    ASSERT_TRUE(ok());
  }

  CallPlacing placing_;
  VRQ::Controller::ClientContext context_;
  VRQ::Controller::ClientContext* before_ = nullptr;
};

TEST_F(NextCallTest, AfterALowerSpeedTheNextCallAsksTheServiceForTheLowerQuality) {
  prefs().getConnectionPrefs().setConnectionSpeed(VRQ::Data::ConnectionSpeed::High);
  EXPECT_EQ(0, nextVideoCall().quality);
  ASSERT_NE(nullptr, open(L"Connection"));
  auto* connection = pageNamed<VRQ::UI::ConnectionPrefsPage>(*window(), L"Connection");
  ASSERT_NE(nullptr, connection);
  {
    // The lowering question answered OK.
    std::vector<std::wstring> asked;
    win::ScopedModalAnswer answer([&asked](win::ModalLoop& loop) {
      asked.push_back(loop.description);
      loop.end(IDOK);
    });
    ::SendMessageW(connection->lowSpeed_.m_hWnd, BM_CLICK, 0, 0);
    VRQTest::pumpUntilIdle();
    EXPECT_EQ(1u, asked.size());
  }
  ASSERT_TRUE(ok());
  EXPECT_EQ(1, nextVideoCall().quality);
}

TEST_F(NextCallTest, ACommittedVideoConfigurationIsTheOneTheNextVideoCallUses) {
  using Page = VRQ::UI::VideoPrefsPage;
  auto& configurator = VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::instance();
  prefs().getConnectionPrefs().setConnectionSpeed(VRQ::Data::ConnectionSpeed::High);
  struct Row {
    const char* name;
    int button;
    bool videoOffered;
    int state;  // the configurator's, that the call's video runs with
  };
  const Row rows[] = {
      {"low bandwidth", Page::Id::videoPrefsLowSpeedButton, true, 0},
      {"no video", Page::Id::videoPrefsNoVideoButton, false, 128},
      {"very high bandwidth", Page::Id::videoPrefsVeryHiSpeedButton, true, 5},
      {"medium bandwidth", Page::Id::videoPrefsMedSpeedButton, true, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    chooseVideo(row.button);
    EXPECT_EQ(row.videoOffered, nextVideoCall().video);
    EXPECT_EQ(row.state, configurator.getVideoConfigurationState() & 0xff);
    // What the next start hands the configurator is the same configuration.
    EXPECT_EQ("state=" + std::to_string(configurator.getVideoConfigurationState()),
              VRQ::toUtf8(prefs().getVideoPrefs().getVideoParams()));
    client_.service->simulatedCalls().hangUpEveryone();
    client_.advance(900);
  }
}

}  // namespace
}  // namespace prefspages
