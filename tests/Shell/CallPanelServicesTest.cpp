// The call panel's own services in the client: the transfer panel's Search
// opens the main window's directory, the full-screen check is session
// routing's, and the far party's icon is the presence of the contact the
// user watches at that address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppFixture.h"
#include "Controller/Directory/DirectoryDockController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/Runtime.h"
#include "Misc/StringUtils.h"
#include "UI/CallView/CallViewServices.h"
#include "UI/CallView/PresenceIcon.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowDisplayWindow.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/MessagePump.h"
#include "support/OneCallSession.h"
#include "vrqdata/Directory.h"
#include "vrqnetwork/PresenceStatusInfo.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQTest {
namespace {

constexpr unsigned long kDirectoryDock = 5912;

// The directory Search opens hands the contacts activated there to the
// transfer panel's pick, and calls none of them.
TEST_F(AppTest, TheTransferSearchOpensTheDirectoryOfTheMainWindowForItsPick) {
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [] {
    VRQ::UI::ViewManager& views = VRQ::UI::ViewManager::instance();
    ASSERT_FALSE(views.hasView(kDirectoryDock));
    VRQ::Data::Directory::Contact farid;
    farid.nickname = L"farid";
    farid.primaryContact = L"sip:farid@example.test";
    VRQ::Data::Directory::instance().addContact(farid);
    std::vector<std::wstring> picked;
    VRQ::UI::CallViewServices services;
    services.openDirectory([&picked](const std::wstring& address) {
      picked.push_back(address);
      return true;
    });
    pumpUntilIdle();
    ASSERT_TRUE(views.hasView(kDirectoryDock));
    auto* dock = dynamic_cast<VRQ::Controller::DirectoryDockController*>(views.getController(kDirectoryDock));
    ASSERT_NE(nullptr, dock);
    dock->getDirectoryController()->activateContact(L"farid");
    EXPECT_EQ(std::vector<std::wstring>{L"sip:farid@example.test"}, picked);
  });
}

// A call whose video fills the screen, as session routing knows it: no call
// panel takes the keyboard, and nothing brings the main window up.
TEST_F(AppTest, TheFullScreenChecksOfTheCallPanelAndTheMainWindowAskSessionRouting) {
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [] {
    struct FullScreenCall : IdleCallListener {
      bool full = false;
      bool isCallFullScreen() override { return full; }
    };
    auto* main = dynamic_cast<VRQ::UI::MainWindow*>(
        VRQ::UI::ViewManager::instance().getView(VRQ::UI::MainWindow::Id::mainWindowID));
    ASSERT_NE(nullptr, main);
    VRQ::UI::MainWindowDisplayWindow display(*main);
    VRQ::UI::CallViewServices services;
    auto& routing = VRQ::Controller::SessionListenersManager::instance();
    OneCallSession<FullScreenCall> session(routing);
    routing.registerListener(&session);
    for (const bool full : {false, true}) {
      session.call.full = full;
      EXPECT_EQ(full, services.fullScreenVideoVisible());
      EXPECT_EQ(full, display.fullScreenVideoActive());
    }
    routing.unregisterListener(&session);
  });
}

TEST(CallPanelServices, TheFarPartysIconIsTheWatchedContactsPresence) {
  VRQ::Data::Directory::Contact ana;
  ana.nickname = L"ana";
  ana.primaryContact = L"sip:ana@example.test";
  ana.summaryPresence = VRQ::Net::PresenceStatusInfo(2, VRQ::Net::PresenceStatusInfo::Note_Available_);
  struct Case {
    bool watched;
    const wchar_t* party;
    bool icon;
  };
  for (const Case& c : {Case{true, L"sip:ana@example.test", true}, Case{false, L"sip:ana@example.test", false},
                        Case{true, L"sip:ben@example.test", false}}) {
    // Each row a directory of its own.
    VRQ::Misc::Runtime row;
    VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
    ana.buddy = c.watched;
    directory.addContact(ana);
    directory.onContactPresenceChanged(ana.primaryContact, ana.summaryPresence);
    VRQ::UI::CallViewServices services;
    const int expected = c.icon ? VRQ::UI::presenceStateToIcon(2, VRQ::Net::PresenceStatusInfo::Note_Available_, false)
                                : 0;
    EXPECT_EQ(expected, services.contactPresenceIcon(VRQ::Net::RemotePartyInfo(c.party, L"")))
        << c.watched << " " << VRQ::toUtf8(c.party);
  }
  EXPECT_NE(0, VRQ::UI::presenceStateToIcon(2, VRQ::Net::PresenceStatusInfo::Note_Available_, false));
}

}  // namespace
}  // namespace VRQTest
