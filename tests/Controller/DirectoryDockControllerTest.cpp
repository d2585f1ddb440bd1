// The directory dock's controller: its buttons follow the directory
// controller's reports, its add-contact menu, and the list buttons by the
// pending requests and the state of the server's lists.

#include <gtest/gtest.h>

#include "Controller/DirectoryControllerFixture.h"
#include "Controller/Directory/DirectoryDockController.h"
#include "vrqmisc/Command.h"

namespace {

using VRQ::Controller::DirectoryDockController;
using VRQ::Net::XCAPTypes::ListEntry;
using VRQTest::Lines;

// Records what the dock reports to its two kinds of handlers, the button states and the list
// updates, as text lines in order of arrival. The fixture registers one such recorder for both, so
// a test can compare a whole series of reports at once. The button tests change the selection
// through the dock's own directory controller, while the list tests notify the shared Directory.
// The last tests need no dock, since the rules for the list buttons are static functions of their
// arguments.
struct DockButtons : DirectoryDockController::IDirectoryDockUpdateHandler, DirectoryDockController::IXCAPUpdate {
  Lines lines;
  void onDeleteContactEnabled(bool on) override { lines.push_back(std::string("delete ") + (on ? "on" : "off")); }
  void onEditContactEnabled(bool on) override { lines.push_back(std::string("edit ") + (on ? "on" : "off")); }
  void onActivateContactEnabled(bool on) override { lines.push_back(std::string("activate ") + (on ? "on" : "off")); }
  void onSendEmailEnabled(bool on) override { lines.push_back(std::string("email ") + (on ? "on" : "off")); }
  void onXCAPUpdate() override { lines.push_back("lists"); }
};

class DirectoryDockControllerTest : public VRQTest::DirectoryControllerFixture {
 protected:
  void SetUp() override {
    dock = std::make_unique<DirectoryDockController>(VRQ::Controller::ClientData::ofRun(), services);
    dock->viewAttached();
    // The recorder is added after viewAttached, so whatever attaching reports is not in lines when
    // a test starts.
    dock->dockUpdateHandlers_.add(&buttons);
    dock->addIXCAPUpdateHandler(&buttons);
  }
  void TearDown() override {
    dock->removeIXCAPUpdateHandler(&buttons);
    dock->dockUpdateHandlers_.remove(&buttons);
    dock->viewDetached();
    // The dock must go here: buttons is declared after it and is therefore destroyed first, which
    // would leave the dock outliving its handler.
    dock.reset();
  }
  static VRQ::Controller::DirectoryController::Contact contact(const std::wstring& nick, const std::wstring& email) {
    VRQ::Controller::DirectoryController::Contact c;
    c.nickname = nick;
    c.primaryContact = L"sip:" + nick + L"@example.com";
    c.emailAddress = email;
    return c;
  }
  std::unique_ptr<DirectoryDockController> dock;
  DockButtons buttons;
};

TEST_F(DirectoryDockControllerTest, ButtonsFollowTheSelection) {
  // Activating needs exactly one selected contact, so it is off for two. For email one address
  // among the selected is enough: bob has none, yet ann and bob together turn it on and bob alone
  // turns it off.
  struct Case {
    VRQ::Controller::DirectoryController::ContactList selected;
    Lines expected;
  } cases[] = {
      {{contact(L"ann", L"ann@example.com"), contact(L"bob", L"")},
       {"delete on", "edit on", "activate off", "email on"}},
      {{contact(L"bob", L"")}, {"delete on", "edit on", "activate on", "email off"}},
      {{}, {"delete off", "edit off", "activate off", "email off"}},
  };
  for (const Case& c : cases) {
    dock->getDirectoryController()->setCurrentWorkingContacts(c.selected);
    EXPECT_EQ(c.expected, buttons.lines);
    // Cleared so that the next case is compared with its own four lines only.
    buttons.lines.clear();
  }
}

TEST_F(DirectoryDockControllerTest, EveryListChangeReachesTheDock) {
  VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
  directory.onListUpdated(VRQ::Data::Directory::PendingList);
  directory.onListUpdated(VRQ::Data::Directory::AllowedList);
  // A failed update is passed on just like a successful one, so the dock gets three reports from
  // these three calls.
  directory.onListsError(VRQ::Data::Directory::IXDMListsInfoHandler::UpdateFailed);
  EXPECT_EQ((Lines{"lists", "lists", "lists"}), buttons.lines);
  // After detaching, a list change no longer arrives and the count stays at 3.
  dock->viewDetached();
  directory.onListUpdated(VRQ::Data::Directory::PendingList);
  EXPECT_EQ(3u, buttons.lines.size());
  // TearDown detaches the view again, so it is attached here to keep the calls in pairs.
  dock->viewAttached();
}

TEST_F(DirectoryDockControllerTest, TheAddContactMenuListsThePluginsInKeyOrder) {
  VRQ::CommandNode root;
  // The plugins are handed over with b first, but the menu lists a before b. Plugin ids count from
  // 0 in that order, so the first plugin shares id 0 with the built-in entry and the id alone does
  // not tell them apart.
  dock->getAddContactMenuItems(root, {{L"b", L"Bee messenger"}, {L"a", L"Ay messenger"}});
  ASSERT_EQ(3u, root.children.size());
  EXPECT_EQ(L"KRV Contact", root.children[0].text);
  EXPECT_EQ(0, root.children[0].id);
  EXPECT_EQ(L"Ay messenger", root.children[1].text);
  EXPECT_EQ(0, root.children[1].id);
  EXPECT_EQ(L"Bee messenger", root.children[2].text);
  EXPECT_EQ(1, root.children[2].id);
  EXPECT_TRUE(!root.children[2].action.empty());
}

TEST(DirectoryDockListButtonsTest, ContactRequestsWaitOnlyWithPresenceListsAndAnUnpostponedEntry) {
  auto entry = [](const std::wstring& postponed) { return ListEntry(L"sip:x@example.com", L"X", postponed); };
  // One entry that is not postponed is enough to show the button. The flag is text and its case
  // does not matter: "False" and "FALSE" both count as not postponed, "TRUE" as postponed. Without
  // presence lists the button stays hidden whatever is pending.
  struct Case {
    bool usePresenceLists;
    std::vector<ListEntry> pending;
    bool shown;
  } cases[] = {
      {true, {entry(L"true"), entry(L"False")}, true},
      {true, {entry(L"FALSE")}, true},
      {true, {entry(L"true"), entry(L"TRUE")}, false},
      {true, {}, false},
      {false, {entry(L"false")}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.shown, DirectoryDockController::displayContactRequestButton(c.usePresenceLists, c.pending));
}

TEST(DirectoryDockListButtonsTest, RefreshAndContactRequestByFeaturesAndListState) {
  using B = DirectoryDockController::ListButtons;
  B b = DirectoryDockController::listButtonsForFeatures(true, 0x2000, true);
  EXPECT_TRUE(b.refreshShown);
  EXPECT_TRUE(b.contactRequestShown);
  // Refresh needs both the first argument and the 0x2000 bit; either one missing hides it.
  EXPECT_FALSE(DirectoryDockController::listButtonsForFeatures(false, 0x2000, false).refreshShown);
  EXPECT_FALSE(DirectoryDockController::listButtonsForFeatures(true, 0x1000, false).refreshShown);
  // States 0 and 3 allow a refresh, 1 and 2 do not. In states 1 and 2 the request button is hidden
  // even though a request waits, and in state 0 it is hidden when none does.
  struct Case {
    int state;
    bool waiting, refreshEnabled, requestShown;
  } cases[] = {{0, true, true, true}, {1, true, false, false}, {2, true, false, false},
               {3, true, true, true}, {0, false, true, false}};
  for (const Case& c : cases) {
    // Each case starts from the same b, not from the previous result, so the order of the cases
    // does not matter.
    B after = DirectoryDockController::listButtonsForLists(c.state, c.waiting, b);
    EXPECT_EQ(c.refreshEnabled, after.refreshEnabled) << c.state;
    EXPECT_EQ(c.requestShown, after.contactRequestShown) << c.state;
    EXPECT_TRUE(after.refreshShown);
  }
}

}  // namespace
