// The preferences' Network page in its window: which entry it shows as
// active, the keep-alive texts, adding, editing and removing entries through
// the controller's dialog and checks, the signed-in refusal, what OK stores
// under the client ini's switches, and its look.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Controller/MainWindow/NetworkConfigController.h"
#include "Controls/WindowText.h"
#include "Misc/StringUtils.h"
#include "PagesFixture.h"
#include "support/CaptureLogger.h"
#include "support/ReferencePicture.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqmisc/BuildInfo.h"

namespace prefspages {
namespace {

using VRQ::Controller::NetworkConfigData;
using VRQ::Data::LocationSelection;
using VRQ::Data::NetworkConfig;
using VRQ::UI::NetworkPrefsPage;
using VRQ::UI::windowTextOf;
using Texts = std::vector<std::wstring>;

NetworkConfig entry(const wchar_t* address, const wchar_t* domain, int port, bool detected = false, int timer = 150) {
  NetworkConfig config;
  config.proxyAddress = address;
  config.domain = domain;
  config.tlsPort = port + 1;
  config.tcpPort = port;
  config.udpPort = port;
  config.firewallDetected = detected;
  config.firewallKeepAliveTimer = timer;
  return config;
}

LocationSelection location(std::uint32_t id, const wchar_t* name) {
  LocationSelection selection;
  selection.locationId = id;
  selection.locationString = name;
  return selection;
}

class NetworkPrefsPageTest : public PagesTest {
 protected:
  ~NetworkPrefsPageTest() override { NetworkPrefsPage::secureBuild = &VRQ::isBuildSecure; }
  void store(const std::vector<NetworkConfig>& proxies, int active,
             const std::map<std::wstring, LocationSelection>& locations = {}) {
    prefs().getNetworkPrefs().setNetworkPrefsValues(proxies, active, locations, true, false);
    ASSERT_TRUE(prefs().savePrefs(false));
  }
  NetworkPrefsPage& page() { return window()->networkPage_; }
  PreferencesWindow* openNetwork() { return open(L"Network"); }
  Texts items() {
    Texts texts;
    for (int i = 0; i < page().proxyCombo_.GetCount(); ++i) {
      std::wstring text(static_cast<size_t>(page().proxyCombo_.GetLBTextLen(i)) + 1, L'\0');
      page().proxyCombo_.GetLBText(i, &text[0]);
      text.resize(text.size() - 1);
      texts.push_back(text);
    }
    return texts;
  }
  Texts details() {
    return {windowTextOf(page().domainStatic_), windowTextOf(page().tlsPortStatic_),
            windowTextOf(page().tcpPortStatic_), windowTextOf(page().udpPortStatic_),
            windowTextOf(page().firewallStatic_)};
  }
  void choose(int index) {
    page().proxyCombo_.SetCurSel(index);
    page().SendMessage(WM_COMMAND, MAKEWPARAM(NetworkPrefsPage::Id::networkPrefsProxyCombo, CBN_SELENDOK),
                       reinterpret_cast<LPARAM>(page().proxyCombo_.GetSafeHwnd()));
  }
  // The dialog answers with `edited` (OK) or cancels when null.
  void answerDialog(const NetworkConfig* edited, std::vector<NetworkConfig>* seen = nullptr) {
    dialogs_.onDialog = [edited, seen](unsigned long viewId, void* data) {
      EXPECT_EQ(6174u, viewId);
      auto* request = static_cast<NetworkConfigData*>(data);
      if (seen != nullptr) {
        seen->assign(1, request->entry);
        seen->insert(seen->end(), request->configs.begin(), request->configs.end());
      }
      if (edited == nullptr) return 1;
      request->entry = *edited;
      return 0;
    };
  }
};

TEST_F(NetworkPrefsPageTest, TheActiveEntryIsTheOneWhosePortsAndDomainMatch) {
  store({entry(L"proxy.demo.test", L"demo.test", 5060), entry(L"proxy.demo.test", L"demo.test", 5070, true, 60),
         entry(L"other.demo.test", L"other.test", 5080)},
        1);
  ASSERT_NE(nullptr, openNetwork());
  EXPECT_EQ((Texts{L"proxy.demo.test", L"proxy.demo.test", L"other.demo.test"}), items());
  EXPECT_EQ(1, page().proxyCombo_.GetCurSel());
  EXPECT_EQ((Texts{L"demo.test", L"5071", L"5070", L"5070", L"1 min"}), details());
  EXPECT_TRUE(page().autoReconnectCheckBox_.isChecked());
}

TEST_F(NetworkPrefsPageTest, AnActiveEntryThatCannotBeFoundSelectsNothingAndIndexesNothing) {
  store({}, 0);
  VRQTest::ScopedCapture capture;
  ASSERT_NE(nullptr, openNetwork());
  EXPECT_EQ(-1, page().proxyCombo_.GetCurSel());
  dialogs_.onDialog = [](unsigned long, void*) {
    ADD_FAILURE() << "no dialog without an entry";
    return 1;
  };
  click(page(), NetworkPrefsPage::Id::networkPrefsEditButton);
  click(page(), NetworkPrefsPage::Id::networkPrefsRemoveButton);
  EXPECT_TRUE(dialogs_.asked.empty());
  choose(-1);
  EXPECT_EQ((Texts{L"", L"", L"", L"", L"N/A"}), details());
  signIn(true);
  EXPECT_FALSE(ok()) << "signed in, no entry chosen is a change of the active one";
  EXPECT_EQ(Texts{L"PREFERENCES_LOGOUTNEEDED: PREFERENCES_NETWORKCHANGE"}, dialogs_.asked);
}

TEST_F(NetworkPrefsPageTest, TheKeepAliveTextFollowsTheTimerWhenAFirewallWasDetected) {
  const struct {
    int seconds;
    bool detected;
    const wchar_t* text;
  } rows[] = {{30, true, L"30 sec"}, {45, true, L"45 sec"},   {60, true, L"1 min"},  {90, true, L"1.5 min"},
              {120, true, L"2 min"}, {150, true, L"2.5 min"}, {180, true, L"3 min"}, {300, true, L"5 min"},
              {150, false, L"N/A"},  {75, true, L""},         {75, false, L"N/A"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.seconds);
    store({entry(L"proxy.demo.test", L"demo.test", 5060, row.detected, row.seconds)}, 0);
    ASSERT_NE(nullptr, openNetwork());
    EXPECT_EQ(row.text, details()[4]);
    EXPECT_TRUE(close());
  }
  EXPECT_EQ(L"N/A", NetworkPrefsPage::firewallTimerText(-1));
}

TEST_F(NetworkPrefsPageTest, AnAddedEntryBecomesActiveOnlyWhileSignedOut) {
  for (bool in : {true, false}) {
    SCOPED_TRACE(in);
    store({entry(L"proxy.demo.test", L"demo.test", 5060)}, 0);
    signIn(in);
    const NetworkConfig added = entry(L"new.demo.test", L"new.test", 5090, true, 45);
    std::vector<NetworkConfig> seen;
    answerDialog(&added, &seen);
    ASSERT_NE(nullptr, openNetwork());
    click(page(), NetworkPrefsPage::Id::networkPrefsAddButton);
    ASSERT_EQ(2u, seen.size());
    EXPECT_EQ(L"", seen[0].proxyAddress) << "a new entry";
    EXPECT_EQ(-1, seen[0].tlsPort);
    EXPECT_EQ(VRQ::Data::KeswinIni::instance().getDefaultFireTimer(), seen[0].firewallKeepAliveTimer);
    EXPECT_EQ(L"proxy.demo.test", seen[1].proxyAddress) << "with the list";
    EXPECT_EQ((Texts{L"proxy.demo.test", L"new.demo.test"}), items());
    EXPECT_EQ(in ? 0 : 1, page().proxyCombo_.GetCurSel());
    EXPECT_EQ(in ? L"demo.test" : L"new.test", details()[0]);
    ASSERT_TRUE(ok());
    stored([&](PreferencesManager& disk) {
      ASSERT_EQ(2u, disk.getNetworkPrefs().getProxies().size());
      EXPECT_EQ(added, disk.getNetworkPrefs().getProxies()[1]);
      EXPECT_EQ(in ? 0 : 1, disk.getNetworkPrefs().getActiveProxy());
    });
  }
}

TEST_F(NetworkPrefsPageTest, ACancelledDialogChangesNothing) {
  store({entry(L"proxy.demo.test", L"demo.test", 5060)}, 0);
  answerDialog(nullptr);
  ASSERT_NE(nullptr, openNetwork());
  click(page(), NetworkPrefsPage::Id::networkPrefsAddButton);
  click(page(), NetworkPrefsPage::Id::networkPrefsEditButton);
  EXPECT_EQ((Texts{L"dialog 6174", L"dialog 6174"}), dialogs_.asked);
  EXPECT_EQ(Texts{L"proxy.demo.test"}, items());
  EXPECT_FALSE(page().isDirty());
}

TEST_F(NetworkPrefsPageTest, EditingTrimsTheDomainAndResetsTheLocationOfANewOne) {
  const struct {
    const char* name;
    const wchar_t* domain;
    const wchar_t* storedDomain;
    std::map<std::wstring, LocationSelection> locations;
  } rows[] = {
      {"SameDomainOtherCase",
       L"  DEMO.test ",
       L"DEMO.test",
       {{L"demo.test", location(7, L"Head Office")}, {L"other.test", location(3, L"Lab")}}},
      {"AnotherDomain",
       L" other.test",
       L"other.test",
       {{L"demo.test", location(7, L"Head Office")}, {L"other.test", LocationSelection()}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    store({entry(L"proxy.demo.test", L"demo.test", 5060), entry(L"lab.demo.test", L"other.test", 5070)}, 0,
          {{L"demo.test", location(7, L"Head Office")}, {L"other.test", location(3, L"Lab")}});
    NetworkConfig edited = entry(L"edge.demo.test", row.domain, 5062, true, 90);
    answerDialog(&edited);
    ASSERT_NE(nullptr, openNetwork());
    click(page(), NetworkPrefsPage::Id::networkPrefsEditButton);
    EXPECT_EQ((Texts{L"edge.demo.test", L"lab.demo.test"}), items());
    EXPECT_EQ(0, page().proxyCombo_.GetCurSel());
    EXPECT_EQ((Texts{row.storedDomain, L"5063", L"5062", L"5062", L"1.5 min"}), details());
    ASSERT_TRUE(ok());
    stored([&](PreferencesManager& disk) {
      EXPECT_EQ(row.storedDomain, disk.getNetworkPrefs().getProxies()[0].domain);
      EXPECT_EQ(row.locations, disk.getNetworkPrefs().getLocations());
    });
  }
}

TEST_F(NetworkPrefsPageTest, RemovingTheLastEntryOfADomainDropsItsLocation) {
  const struct {
    int remove;
    Texts left;
    std::map<std::wstring, LocationSelection> locations;
  } rows[] = {{1,
               {L"a.demo.test", L"c.other.test"},
               {{L"demo.test", location(7, L"Head Office")}, {L"other.test", location(3, L"Lab")}}},
              {2, {L"a.demo.test", L"b.demo.test"}, {{L"demo.test", location(7, L"Head Office")}}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.remove);
    store({entry(L"a.demo.test", L"demo.test", 5060), entry(L"b.demo.test", L"demo.test", 5070),
           entry(L"c.other.test", L"other.test", 5080)},
          row.remove, {{L"demo.test", location(7, L"Head Office")}, {L"other.test", location(3, L"Lab")}});
    prefs().getUserIntfPrefs().setDontWarnOnRemoveNetworkConfig(true);
    ASSERT_NE(nullptr, openNetwork());
    click(page(), NetworkPrefsPage::Id::networkPrefsRemoveButton);
    EXPECT_EQ(row.left, items());
    EXPECT_EQ(0, page().proxyCombo_.GetCurSel());
    ASSERT_TRUE(ok());
    stored([&](PreferencesManager& disk) {
      EXPECT_EQ(2u, disk.getNetworkPrefs().getProxies().size());
      EXPECT_EQ(0, disk.getNetworkPrefs().getActiveProxy());
      EXPECT_EQ(row.locations, disk.getNetworkPrefs().getLocations());
    });
  }
}

TEST_F(NetworkPrefsPageTest, SignedInAnotherEntryOrMobileSwitchIsRefusedAndTheMobileBoxPutBack) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nForwardFromMobileAllowed=true\n");
  store({entry(L"proxy.demo.test", L"demo.test", 5060), entry(L"lab.demo.test", L"demo.test", 5070)}, 0);
  signIn(true);
  ASSERT_NE(nullptr, openNetwork());
  toggle(page(), page().forwardFromMobileCheckBox_);
  EXPECT_FALSE(ok());
  EXPECT_FALSE(page().forwardFromMobileCheckBox_.isChecked()) << "put back";
  choose(1);
  EXPECT_FALSE(ok());
  EXPECT_EQ(1, page().proxyCombo_.GetCurSel()) << "the selection is the user's";
  EXPECT_EQ((Texts{L"PREFERENCES_LOGOUTNEEDED: PREFERENCES_NETWORKCHANGE",
                   L"PREFERENCES_LOGOUTNEEDED: PREFERENCES_NETWORKCHANGE"}),
            dialogs_.asked);
  choose(0);
  toggle(page(), page().autoReconnectCheckBox_);
  EXPECT_TRUE(ok()) << "the rest may change signed in";
  stored([](PreferencesManager& disk) { EXPECT_FALSE(disk.getNetworkPrefs().getAttemptReconnection()); });
}

// The window's own page reads the client ini the window is made with, not
// the run's.
TEST_F(NetworkPrefsPageTest, TheIniSwitchesAreThoseOfTheIniTheWindowIsMadeWith) {
  store({entry(L"proxy.demo.test", L"demo.test", 5060)}, 0);
  for (const bool given : {false, true}) {
    SCOPED_TRACE(given);
    VRQ::Data::KeswinIni ini;
    ini.allowAutoReconnect = given;
    VRQ::Data::KeswinIni::instance().allowAutoReconnect = !given;
    ini_ = &ini;
    ASSERT_NE(nullptr, openNetwork());
    EXPECT_EQ(given, page().autoReconnectCheckBox_.IsWindowVisible() != FALSE);
    views_.destroyAllViews();
    views_.destroyAllControllers();
    VRQTest::pumpUntilIdle();
  }
}

TEST_F(NetworkPrefsPageTest, TheIniSwitchesHideAndDecideWhatIsStored) {
  VRQ::Data::KeswinIni& ini = VRQ::Data::KeswinIni::instance();
  ini.allowAutoSignIn = false;
  ini.allowAutoReconnect = false;
  store({entry(L"proxy.demo.test", L"demo.test", 5060)}, 0);
  prefs().getNetworkPrefs().setAutoSignIn(true);
  ASSERT_NE(nullptr, openNetwork());
  EXPECT_FALSE(page().signInCheckBox_.IsWindowVisible());
  EXPECT_NE(0, page().signInCheckBox_.getCollapsedState());
  EXPECT_NE(0, page().signInGroupBox_.getCollapsedState());
  EXPECT_FALSE(page().autoReconnectCheckBox_.IsWindowVisible());
  EXPECT_NE(0, page().forwardFromMobileCheckBox_.getCollapsedState()) << "the ini does not forward by default";
  EXPECT_EQ(VRQ::isBuildSecure(), page().crlCheckBox_.getCollapsedState() != 0);
  EXPECT_TRUE(page().signInCheckBox_.isChecked()) << "the hidden box holds the stored value";
  toggle(page(), page().crlCheckBox_);
  ASSERT_TRUE(ok());
  stored([](PreferencesManager& disk) {
    EXPECT_FALSE(disk.getNetworkPrefs().getAutoSignIn());
    EXPECT_FALSE(disk.getNetworkPrefs().getAttemptReconnection());
    EXPECT_EQ(!VRQ::isBuildSecure(), disk.getNetworkPrefs().isCRLCheckingDisabled());
  });
}

TEST_F(NetworkPrefsPageTest, ASecureBuildCollapsesTheRevocationSwitchAndNeverWritesIt) {
  for (bool secure : {true, false}) {
    SCOPED_TRACE(secure);
    NetworkPrefsPage::secureBuild = secure ? +[] { return true; } : +[] { return false; };
    store({entry(L"proxy.demo.test", L"demo.test", 5060)}, 0);
    prefs().getNetworkPrefs().setDisableCRLChecking(true);
    ASSERT_NE(nullptr, openNetwork());
    EXPECT_EQ(secure, page().crlCheckBox_.getCollapsedState() != 0);
    EXPECT_EQ(secure, page().serverAuthenticationGroupBox_.getCollapsedState() != 0);
    EXPECT_EQ(!secure, page().crlCheckBox_.isChecked()) << "shown from the stored value";
    page().crlCheckBox_.setChecked(false);
    toggle(page(), page().autoReconnectCheckBox_);
    ASSERT_TRUE(ok());
    stored([&](PreferencesManager& disk) { EXPECT_EQ(secure, disk.getNetworkPrefs().isCRLCheckingDisabled()); });
  }
}

TEST_F(NetworkPrefsPageTest, ThePageIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  store({entry(L"proxy.demo.test", L"demo.test", 5060, true, 60), entry(L"backup.demo.test", L"demo.test", 5070)}, 0);
  PreferencesWindow* w = openNetwork();
  ASSERT_NE(nullptr, w);
  EXPECT_TRUE(theme_.errors.empty()) << (theme_.errors.empty() ? "" : VRQ::toUtf8(theme_.errors[0]));
  w->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(w->m_hWnd, QUENBY_UIPREFERENCES_DATA, "network-page.png"));
}

}  // namespace
}  // namespace prefspages
