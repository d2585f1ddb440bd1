// The call panel's own services in the client: the transfer panel's Search
// opens the main window's directory, and the far party's icon is the
// presence of the contact the user watches at that address.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "Misc/StringUtils.h"
#include "UI/CallView/CallViewServices.h"
#include "UI/CallView/PresenceIcon.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/MessagePump.h"
#include "vrqdata/Directory.h"
#include "vrqnetwork/PresenceStatusInfo.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQTest {
namespace {

constexpr unsigned long kDirectoryDock = 5912;

TEST_F(AppTest, TheTransferSearchOpensTheDirectoryOfTheMainWindow) {
  writeIni("[Client]\nSuppressLoginAtStart=1\n");
  run({}, [] {
    VRQ::UI::ViewManager& views = VRQ::UI::ViewManager::instance();
    ASSERT_FALSE(views.hasView(kDirectoryDock));
    VRQ::UI::CallViewServices services;
    services.openDirectory();
    pumpUntilIdle();
    EXPECT_TRUE(views.hasView(kDirectoryDock));
  });
}

TEST(CallPanelServices, TheFarPartysIconIsTheWatchedContactsPresence) {
  VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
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
    directory.clearContacts();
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
