// The server-entry dialog run modally through the view manager, as the
// preferences controller runs it: what it shows for a new and an existing
// entry, the checks of its controller at OK, the keep-alive choice, Cancel
// and the close box, and its look.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Controller/MainWindow/NetworkConfigController.h"
#include "Controls/WindowText.h"
#include "ModalDialogFixture.h"
#include "UI/Preferences/NetworkConfigWindow.h"
#include "support/ReferencePicture.h"

namespace networkconfigtest {
namespace {

using VRQ::Controller::NetworkConfigController;
using VRQ::Controller::NetworkConfigData;
using VRQ::Data::NetworkConfig;
using VRQ::UI::NetworkConfigWindow;
using VRQ::UI::windowTextOf;
using Texts = std::vector<std::wstring>;

NetworkConfig server(const wchar_t* address, int port = 5060) {
  NetworkConfig config;
  config.proxyAddress = address;
  config.domain = L"demo.test";
  config.tlsPort = port + 1;
  config.tcpPort = port;
  config.udpPort = port;
  return config;
}

class NetworkConfigWindowTest : public prefsdialogs::ModalDialogTest {
 protected:
  NetworkConfigWindowTest() : ModalDialogTest(VRQ::UI::registerNetworkConfigView) {
    data_.configs = {server(L"proxy.demo.test"), server(L"backup.demo.test", 5070)};
  }

  // Runs the dialog over data_, `step` acting on it while it is up.
  int run(const std::function<void(NetworkConfigWindow&)>& step) {
    return runDialog<NetworkConfigWindow>(NetworkConfigController::kViewId, &data_, step);
  }
  // Fills the fields, presses OK, and closes the dialog when OK did not.
  int runOK(const std::function<void(NetworkConfigWindow&)>& fill) {
    return run([&](NetworkConfigWindow& dialog) {
      fill(dialog);
      click(dialog, NetworkConfigWindow::Id::networkConfigOKButton);
      if (!stillUp(dialog)) return;
      keptOpen_ = true;
      dialog.SendMessage(WM_CLOSE);
    });
  }
  static bool stillUp(NetworkConfigWindow& dialog) {
    win::ModalLoop* loop = win::ModalLoop::innermost();
    return loop != nullptr && loop->window() == dialog.m_hWnd && !loop->hasEnded();
  }
  static void edit(NetworkConfigWindow& dialog, const wchar_t* address, const wchar_t* tls, const wchar_t* tcp,
                   const wchar_t* udp, const wchar_t* domain) {
    dialog.proxyAddrEdit_.SetWindowText(address);
    dialog.tlsPortEdit_.SetWindowText(tls);
    dialog.tcpPortEdit_.SetWindowText(tcp);
    dialog.udpPortEdit_.SetWindowText(udp);
    dialog.domainEdit_.SetWindowText(domain);
  }

  NetworkConfigData data_;
  bool keptOpen_ = false;
};

TEST_F(NetworkConfigWindowTest, ANewEntryShowsTheInisPortsAndOKStoresThem) {
  data_.entry.firewallKeepAliveTimer = 60;
  const int result = runOK([&](NetworkConfigWindow& dialog) {
    EXPECT_TRUE(theme_.errors.empty());
    CRect client;
    dialog.GetClientRect(&client);
    EXPECT_EQ(CSize(402, 372), client.Size());
    EXPECT_EQ(L"", windowTextOf(dialog.proxyAddrEdit_));
    EXPECT_EQ(L"5061", windowTextOf(dialog.tlsPortEdit_));
    EXPECT_EQ(L"5060", windowTextOf(dialog.tcpPortEdit_));
    EXPECT_EQ(L"5060", windowTextOf(dialog.udpPortEdit_));
    EXPECT_TRUE(dialog.tlsPortEdit_.GetStyle() & ES_NUMBER);
    EXPECT_EQ(8, dialog.timerCombo_.GetCount());
    EXPECT_EQ(2, dialog.timerCombo_.GetCurSel()) << "60 seconds";
    dialog.proxyAddrEdit_.SetWindowText(L"new.demo.test");
    dialog.domainEdit_.SetWindowText(L"demo.test");
  });
  EXPECT_EQ(NetworkConfigWindow::Accepted, result);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(L"new.demo.test", data_.entry.proxyAddress);
  EXPECT_EQ(5061, data_.entry.tlsPort);
  EXPECT_EQ(5060, data_.entry.tcpPort);
  EXPECT_EQ(5060, data_.entry.udpPort);
  EXPECT_TRUE(data_.entry.firewallDetected) << "the choice is offered: keep-alives are pinged";
  EXPECT_EQ(60, data_.entry.firewallKeepAliveTimer);
}

TEST_F(NetworkConfigWindowTest, AnAddressTakenByAnotherEntryIsRefused) {
  const struct {
    const char* name;
    const wchar_t* editing;  // null: a new entry
    const wchar_t* typed;
    bool accepted;
  } rows[] = {{"NewWithAnExistingAddress", nullptr, L"backup.demo.test", false},
              {"EditKeepingItsOwnAddress", L"proxy.demo.test", L"proxy.demo.test", true},
              {"EditToAnotherEntrysAddress", L"proxy.demo.test", L"backup.demo.test", false},
              {"OtherLetterCaseIsAnotherAddress", nullptr, L"BACKUP.demo.test", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    boxes_.clear();
    data_.entry = row.editing != nullptr ? server(row.editing) : NetworkConfig();
    const int result =
        runOK([&](NetworkConfigWindow& dialog) { edit(dialog, row.typed, L"5061", L"5060", L"5060", L"demo.test"); });
    EXPECT_EQ(row.accepted ? 0 : 1, result);
    if (row.accepted) {
      EXPECT_TRUE(boxes_.empty());
      EXPECT_EQ(row.typed, data_.entry.proxyAddress);
    } else {
      ASSERT_EQ(1u, boxes_.size());
      EXPECT_NE(std::wstring::npos, boxes_[0].find(std::wstring(L"A network configuration for ") + row.typed +
                                                   L" already exists.  Please specify a different Proxy Address."));
    }
  }
}

TEST_F(NetworkConfigWindowTest, PortsAreCheckedAgainstTheAllowedRangeEachWithItsMessage) {
  const struct {
    const wchar_t* tls;
    const wchar_t* tcp;
    const wchar_t* udp;
    const wchar_t* message;  // null: accepted
  } rows[] = {{L"1", L"1", L"1", nullptr},
              {L"65535", L"65535", L"65535", nullptr},
              {L"0", L"5060", L"5060", L"TLS Proxy Port value must be a number between 1 and 65535"},
              {L"5061", L"65536", L"5060", L"TCP Proxy Port value must be a number between 1 and 65535"},
              {L"5061", L"5060", L"0", L"UDP Proxy Port value must be a number between 1 and 65535"},
              {L"65536", L"0", L"0", L"TLS Proxy Port value must be a number between 1 and 65535"},
              {L"5061", L"", L"5060", L"TCP Proxy Port value must be a number between 1 and 65535"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message != nullptr ? row.message : L"accepted");
    boxes_.clear();
    data_.entry = NetworkConfig();
    const int result = runOK(
        [&](NetworkConfigWindow& dialog) { edit(dialog, L"new.demo.test", row.tls, row.tcp, row.udp, L"demo.test"); });
    EXPECT_EQ(row.message == nullptr ? 0 : 1, result);
    if (row.message == nullptr) {
      EXPECT_TRUE(boxes_.empty());
      EXPECT_EQ(std::stoi(row.tcp), data_.entry.tcpPort);
    } else {
      ASSERT_EQ(1u, boxes_.size()) << "only the first fault is told";
      EXPECT_NE(std::wstring::npos, boxes_[0].find(row.message));
      EXPECT_EQ(L"", data_.entry.proxyAddress) << "nothing written back";
    }
  }
}

TEST_F(NetworkConfigWindowTest, AnEmptiedPortFieldKeepsTheEntrysPort) {
  data_.entry = server(L"proxy.demo.test");
  EXPECT_EQ(0, runOK([](NetworkConfigWindow& dialog) { dialog.udpPortEdit_.SetWindowText(L""); }));
  EXPECT_EQ(5060, data_.entry.udpPort);
}

TEST_F(NetworkConfigWindowTest, TheAddressAndTheDomainAreChecked) {
  const struct {
    const wchar_t* address;
    const wchar_t* domain;
    const wchar_t* message;
  } rows[] = {{L"not an address!", L"demo.test",
               L"Proxy server address must be a valid IP address e.g., 12.34.56.78 or a valid proxy name."},
              {L"new.demo.test", L"", L"You need to enter a domain name, e.g., example.com"},
              {L"new.demo.test", L"   ", nullptr},
              {L"192.0.2.7", L"demo.test", nullptr},
              {L"2001:db8::7", L"demo.test", nullptr}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.address);
    boxes_.clear();
    data_.entry = NetworkConfig();
    const int result =
        runOK([&](NetworkConfigWindow& dialog) { edit(dialog, row.address, L"5061", L"5060", L"5060", row.domain); });
    EXPECT_EQ(row.message == nullptr ? 0 : 1, result);
    if (row.message == nullptr) {
      EXPECT_EQ(row.domain, data_.entry.domain) << "as typed";
    } else {
      ASSERT_EQ(1u, boxes_.size());
      EXPECT_NE(std::wstring::npos, boxes_[0].find(row.message));
    }
  }
}

TEST_F(NetworkConfigWindowTest, TheIniDecidesWhatMayBeEdited) {
  const struct {
    const char* ini;
    bool existing;
    bool address, tls, tcp, udp;
  } rows[] = {{"[SIP]\nAllowTLSTransport=false\nAllowTCPTransport=false\nAllowUDPTransport=false\n", false, true, false,
               false, false},
              {"[SIP]\nAllowUDPTransport=false\n", false, true, true, true, false},
              {"[Client]\nFullProxyEditEnabled=false\n", true, false, false, false, false},
              {"[Client]\nFullProxyEditEnabled=true\n[SIP]\nAllowTCPTransport=false\n", true, true, true, false, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.ini);
    // Each row's switches alone: the others as an installation has them.
    VRQ::Data::KeswinIni::instance().readKeswinIniText(
        "[Client]\nFullProxyEditEnabled=true\n[SIP]\nAllowTLSTransport=true\nAllowTCPTransport=true\n"
        "AllowUDPTransport=true\n");
    VRQ::Data::KeswinIni::instance().readKeswinIniText(row.ini);
    data_.entry = row.existing ? server(L"proxy.demo.test") : NetworkConfig();
    run([&](NetworkConfigWindow& dialog) {
      EXPECT_EQ(row.address, dialog.proxyAddrEdit_.IsWindowEnabled() != FALSE);
      EXPECT_EQ(row.address, dialog.domainEdit_.IsWindowEnabled() != FALSE);
      EXPECT_EQ(row.tls, dialog.tlsPortEdit_.IsWindowEnabled() != FALSE);
      EXPECT_EQ(row.tcp, dialog.tcpPortEdit_.IsWindowEnabled() != FALSE);
      EXPECT_EQ(row.udp, dialog.udpPortEdit_.IsWindowEnabled() != FALSE);
      dialog.SendMessage(WM_CLOSE);
    });
  }
}

TEST_F(NetworkConfigWindowTest, TheKeepAliveChoiceIsOfferedWithAFirewallOrPinging) {
  const struct {
    const char* name;
    bool detected;
    bool keepPinging;
    int stored;
    bool offered;
    int shownIndex;
    int storedAfter;
    bool detectedAfter;
  } rows[] = {{"NoFirewallNoPinging", false, false, 120, false, 4, 120, false},
              {"NoFirewallPinging", false, true, 120, true, 4, 300, true},
              {"FirewallNoPinging", true, false, 45, true, 1, 300, true},
              {"AnUnknownIntervalIsThirtySeconds", true, false, 75, true, 0, 30, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    VRQ::Data::KeswinIni::instance().readKeswinIniText(row.keepPinging ? "[SIP]\nKeepPinging=true\n"
                                                                       : "[SIP]\nKeepPinging=false\n");
    data_.entry = server(L"proxy.demo.test");
    data_.entry.firewallDetected = row.detected;
    data_.entry.firewallKeepAliveTimer = row.stored;
    EXPECT_EQ(0, runOK([&](NetworkConfigWindow& dialog) {
                EXPECT_EQ(row.offered, dialog.timerCombo_.IsWindowEnabled() != FALSE);
                EXPECT_EQ(row.offered, dialog.firewallText_.IsWindowEnabled() != FALSE);
                EXPECT_EQ(row.shownIndex, dialog.timerCombo_.GetCurSel());
                // The user picks 5 minutes where it is offered; an unknown interval
                // is saved as the 30 seconds shown.
                if (row.offered && row.stored != 75) dialog.timerCombo_.SetCurSel(7);
              }));
    EXPECT_EQ(row.storedAfter, data_.entry.firewallKeepAliveTimer);
    EXPECT_EQ(row.detectedAfter, data_.entry.firewallDetected);
  }
}

TEST_F(NetworkConfigWindowTest, CancelAndTheCloseBoxKeepNothing) {
  data_.entry = server(L"proxy.demo.test");
  for (int way = 0; way < 2; ++way) {
    const int result = run([way](NetworkConfigWindow& dialog) {
      dialog.proxyAddrEdit_.SetWindowText(L"changed.demo.test");
      if (way == 0) {
        click(dialog, NetworkConfigWindow::Id::networkConfigCancelButton);
      } else {
        dialog.SendMessage(WM_CLOSE);
      }
    });
    EXPECT_EQ(NetworkConfigWindow::Cancelled, result);
    EXPECT_EQ(L"proxy.demo.test", data_.entry.proxyAddress);
  }
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(NetworkConfigWindowTest, TheDialogForANewEntryIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  ::testing::AssertionResult drawn = ::testing::AssertionFailure() << "the dialog did not come up";
  run([&](NetworkConfigWindow& dialog) {
    dialog.UpdateWindow();
    VRQTest::pumpUntilIdle();
    drawn = look.drawnAsReference(dialog.m_hWnd, QUENBY_UIPREFERENCES_DATA, "network-config.png");
    dialog.SendMessage(WM_CLOSE);
  });
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace networkconfigtest
