// The network-presence pane skinned from the default theme: the user's own
// presence with a row per device, the contacts' rows unfolding into their
// devices, the folding kept across rebuilds, hiding and reopening, and the
// devices button; drawn as its reference picture.
#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <win/testing.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Context/ClientContext.h"
#include "Controller/Presence/NetworkPresenceController.h"
#include "Controls/MultiPresDevice.h"
#include "Controls/MultiPresUser.h"
#include "Controls/WindowText.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/BuddyList/NetworkPresenceWindow.h"
#include "support/CaptureLogger.h"
#include "support/DefaultTheme.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SimpleMultiPresenceInfo.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQTest {
namespace {

using VRQ::InvalidTreeNodeID;
using VRQ::TreeNodeID;
using VRQ::Data::Directory;
using VRQ::Data::SimpleMultiPresenceInfo;
using VRQ::Net::PresenceStatusInfo;
using VRQ::UI::NetworkPresenceWindow;
using Contact = Directory::Contact;
using Devices = std::map<int, PresenceStatusInfo>;

// The user's own devices are the test's; closing only records it.
class SelfController : public VRQ::Controller::NetworkPresenceController {
 public:
  // Only the two overrides below differ from the real controller; the base still gets the run's
  // client data and the current context's buddy list, so the window works with an ordinary
  // controller otherwise.
  SelfController()
      : NetworkPresenceController(VRQ::Controller::ClientData::ofRun(),
                                  VRQ::Controller::ClientContext::current().buddyList()) {}
  // Hands out the member itself, so a test changes the user's devices by assigning self. The
  // assignment tells nobody: the window has to be notified through onSelfPresenceChanged
  // afterwards.
  const SimpleMultiPresenceInfo& getSelfMultiPresence() override { return self; }
  void close() override { closed = true; }
  SimpleMultiPresenceInfo self;
  bool closed = false;
};

// A record as the service reports it: the devices, the aggregate beside them.
SimpleMultiPresenceInfo record(const Devices& devices) { return SimpleMultiPresenceInfo(devices); }

Contact contact(const std::wstring& nickname, const std::wstring& group) {
  Contact c;
  c.nickname = nickname;
  c.group = group;
  c.primaryContact = L"sip:" + nickname.substr(0, nickname.find(L' ')) + L"@demo.quenby.test";
  c.buddy = true;
  return c;
}

// Each test starts with three contacts in the directory and two devices of the user's own, but
// with no window. The pane appears only at open(), so a test can first change contacts, settings
// or ini text that the pane is to be built from.
class NetworkPresenceWindowTest : public ::testing::Test {
 protected:
  NetworkPresenceWindowTest() {
    gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
    useDefaultTheme(names_);
    // The setting lives in the shared preferences, not in the fixture, so it is put back to
    // unfolded here and again in the destructor. A value left by one test would otherwise fold the
    // panel of the next.
    settings().setSelfPresenceCollapsed(false);
    add(contact(L"Ana Ribeiro", L"Work"),
        {{6, PresenceStatusInfo(2, L"Available")}, {7, PresenceStatusInfo(2, L"Busy")}});
    add(contact(L"Ben Okafor", L"Work"), {{7, PresenceStatusInfo(1, L"Offline")}, {8, PresenceStatusInfo(2, L"")}});
    add(contact(L"Farid & Co", L"Family"), {{9, PresenceStatusInfo(2, L"On the Phone")}});
    controller_.self = record({{6, PresenceStatusInfo(2, L"Available")}, {9, PresenceStatusInfo(1, L"Offline")}});
  }
  // The window has to go before the theme it was skinned from is left, which is why it is reset
  // here and not left to the member's destructor, which runs after this body. The pump then
  // handles messages still queued.
  ~NetworkPresenceWindowTest() override {
    window_.reset();
    pumpUntilIdle();
    settings().setSelfPresenceCollapsed(false);
    leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }

  static VRQ::Data::UserSettings& settings() { return VRQ::Data::PreferencesManager::instance().getUserSettings(); }

  // The directory learns the devices and the summary as the service tells them.
  static void add(const Contact& c, const Devices& devices) {
    Directory& directory = Directory::instance();
    directory.addContact(c);
    // The report names the contact by address alone, so the contact is entered in the directory
    // first.
    report(c.primaryContact, devices);
  }
  // Sends both notifications a change consists of: first the record with the devices, then its
  // aggregate as the contact's summary. With the pane open this is also how the tests play a
  // presence change.
  static void report(const std::wstring& address, const Devices& devices) {
    const SimpleMultiPresenceInfo multi = record(devices);
    Directory::instance().onContactMultiPresenceChanged(address, multi);
    Directory::instance().onContactPresenceChanged(address, multi.aggregate());
  }

  void open() {
    // reset() destroys the old window only after the new one has been constructed. Tests that
    // reopen the pane therefore empty window_ themselves first, so that two panes never exist
    // together.
    window_.reset(new NetworkPresenceWindow(&controller_, nullptr));
    VRQ::Skin::SkinManager::instance().skinWindow(window_.get(), NetworkPresenceWindow::Id::networkPresenceWindowID);
    pumpUntilIdle();
  }

  VRQ::UI::SkinXtdTree& friends() { return window_->getFriendsTree(); }

  // The top rows of a tree, or the rows under `parent`: text and device icon.
  static std::vector<std::wstring> devices(VRQ::UI::SkinXtdTree& tree, TreeNodeID parent) {
    std::vector<std::wstring> out;
    // InvalidTreeNodeID as the parent lists the top rows, which is how the self tree is read. A
    // nickname without a row gives the same value through rowOf, and then the friends tree's top
    // rows are listed instead of a contact's devices.
    for (TreeNodeID id = tree.getFirstChild(parent); id != InvalidTreeNodeID; id = tree.getNextSibling(id)) {
      auto* row = dynamic_cast<VRQ::UI::MultiPresDevice*>(tree.getNode(id));
      // A row reads like "Busy #4", the text and then the icon number. A row of another type gives
      // "?", so the comparison fails with a readable list instead of a null dereference.
      out.push_back(row == nullptr ? L"?" : row->getText() + L" #" + std::to_wstring(row->getDeviceIcon()));
    }
    return out;
  }

  // Searches the pane's map from row to contact anew on each call. Tests ask again after a change
  // instead of holding on to an id or a row pointer that a rebuild may have replaced.
  TreeNodeID rowOf(const std::wstring& nickname) {
    for (const auto& shown : window_->getTreeItemContacts())
      if (shown.second.nickname == nickname) return shown.first;
    return InvalidTreeNodeID;
  }
  // Null means either that the contact has no row or that its row is not a MultiPresUser.
  VRQ::UI::MultiPresUser* userRow(const std::wstring& nickname) {
    const TreeNodeID id = rowOf(nickname);
    return id == InvalidTreeNodeID ? nullptr : dynamic_cast<VRQ::UI::MultiPresUser*>(friends().getNode(id));
  }

  void clickDevicesButton() {
    // Builds the message a real button sends to its parent: id and BN_CLICKED in wParam, the
    // button's handle in lParam. SendMessage returns only after the window has handled it; the
    // pump takes care of whatever that posted.
    window_->SendMessage(WM_COMMAND, MAKEWPARAM(NetworkPresenceWindow::Id::networkPresenceDevicesButton, BN_CLICKED),
                         reinterpret_cast<LPARAM>(window_->getDevicesButton().GetSafeHwnd()));
    pumpUntilIdle();
  }

  ThemeListener names_;
  SelfController controller_;
  // Declared after controller_, whose address it holds, so it is destroyed first even without the
  // explicit reset.
  std::unique_ptr<NetworkPresenceWindow> window_;
};

// Whatever order the service reports them in, device rows read other,
// mobile, desk phone, this client; each with its own icon.
TEST_F(NetworkPresenceWindowTest, DeviceRowsStandInTheirOrderWithTheirIcons) {
  struct Case {
    Devices reported;
    std::vector<std::wstring> rows;
  };
  // The map iterates its keys upwards, yet the rows read 9, 7, 8, 6 with icons 6, 4, 2, 0, so the
  // pane orders them itself. Text that came with the presence is shown as it is; empty text is
  // replaced by state: 1 gives Unavailable, 2 Available, 3 Active. Key 5 gets no row.
  const Case cases[] = {
      {{{6, PresenceStatusInfo(2, L"Available")}, {9, PresenceStatusInfo(1, L"Offline")}},
       {L"Offline #6", L"Available #0"}},
      {{{8, PresenceStatusInfo(2, L"")}, {7, PresenceStatusInfo(2, L"Busy")}}, {L"Busy #4", L"Available #2"}},
      {{{9, PresenceStatusInfo(3, L"")}, {8, PresenceStatusInfo(1, L"")}, {7, PresenceStatusInfo(2, L"Away")},
        {6, PresenceStatusInfo(2, L"On the Phone")}},
       {L"Active #6", L"Away #4", L"Unavailable #2", L"On the Phone #0"}},
      {{{5, PresenceStatusInfo(2, L"Busy")}}, {}},
  };
  open();
  // All cases run through one open pane, so the rows also have to follow the count from two to
  // four and then to none.
  for (const Case& c : cases) {
    controller_.self = record(c.reported);
    window_->onSelfPresenceChanged();
    EXPECT_EQ(c.rows, devices(window_->getSelfTree(), InvalidTreeNodeID));
    // Unlike the user's own record, a contact's reaches the pane through the directory, with no
    // call to the window.
    report(L"sip:Ben@demo.quenby.test", c.reported);
    EXPECT_EQ(c.rows, devices(friends(), rowOf(L"Ben Okafor")));
  }
}

// A presence change tells the device rows there are of their devices' news:
// as many devices keep their rows, so the tree keeps its layout and repaints
// those rows alone; another number of devices makes the rows anew.
TEST_F(NetworkPresenceWindowTest, APresenceChangeUpdatesTheDeviceRowsWhereTheyAre) {
  open();
  auto rowIds = [this] {
    std::vector<TreeNodeID> ids;
    const TreeNodeID ben = rowOf(L"Ben Okafor");
    for (TreeNodeID id = friends().getFirstChild(ben); id != InvalidTreeNodeID; id = friends().getNextSibling(id))
      ids.push_back(id);
    return ids;
  };
  // Ben starts with devices 7 and 8. The next report brings 6 and 9, so equal ids show that rows
  // are reused by count and position, not by device.
  const std::vector<TreeNodeID> before = rowIds();
  ASSERT_EQ(2u, before.size());
  report(L"sip:Ben@demo.quenby.test", {{6, PresenceStatusInfo(2, L"Busy")}, {9, PresenceStatusInfo(2, L"Away")}});
  EXPECT_EQ(before, rowIds());
  EXPECT_EQ((std::vector<std::wstring>{L"Away #6", L"Busy #0"}), devices(friends(), rowOf(L"Ben Okafor")));

  // The count now goes from two to one and then to three. The ids are not compared here, because
  // the rows are made anew.
  report(L"sip:Ben@demo.quenby.test", {{6, PresenceStatusInfo(2, L"Busy")}});
  EXPECT_EQ((std::vector<std::wstring>{L"Busy #0"}), devices(friends(), rowOf(L"Ben Okafor")));
  report(L"sip:Ben@demo.quenby.test", {{6, PresenceStatusInfo(2, L"")}, {7, PresenceStatusInfo(2, L"Away")},
                                       {9, PresenceStatusInfo(1, L"")}});
  EXPECT_EQ((std::vector<std::wstring>{L"Unavailable #6", L"Away #4", L"Available #0"}),
            devices(friends(), rowOf(L"Ben Okafor")));
}

TEST_F(NetworkPresenceWindowTest, ContactRowsShowTheSummaryTheHeadAndTheFoldingButton) {
  open();
  EXPECT_TRUE(names_.errors.empty()) << (names_.errors.empty() ? "" : VRQ::toUtf8(names_.errors.front()));
  // Ben: two devices and the aggregate; Farid: one device and the aggregate.
  VRQ::UI::MultiPresUser* ben = userRow(L"Ben Okafor");
  ASSERT_NE(nullptr, ben);
  EXPECT_TRUE(ben->isCollapseButtonVisible());
  EXPECT_TRUE(ben->isHeadIconOn());
  EXPECT_EQ(L"Ben Okafor", ben->getText()) << "unfolded, the devices tell the states";
  VRQ::UI::MultiPresUser* farid = userRow(L"Farid & Co");
  ASSERT_NE(nullptr, farid);
  EXPECT_TRUE(farid->isCollapseButtonVisible()) << "the device and the aggregate are two records";
  EXPECT_EQ((std::vector<std::wstring>{L"On the Phone #6"}), devices(friends(), rowOf(L"Farid & Co")));

  // Unknown and can't-determine switch the head off.
  for (int state : {0, 7, 1, 2}) {
    // Only the summary changes here, not the devices. The two states that switch the head off come
    // first, so state 1 also has to switch it on again.
    Directory::instance().onContactPresenceChanged(L"sip:Ben@demo.quenby.test", PresenceStatusInfo(state, L""));
    EXPECT_EQ(state != 0 && state != 7, userRow(L"Ben Okafor")->isHeadIconOn()) << state;
  }
}

TEST_F(NetworkPresenceWindowTest, ANotWatchedContactHasNoDeviceRows) {
  for (bool newPresence : {false, true}) {
    // Read before open(), so that the pane is built under the setting of this pass.
    VRQ::Data::KeswinIni::instance().readKeswinIniText(newPresence ? "[Presence]\nNewPresenceAlgorithm=true\n" : "");
    // This is a local copy; the flag takes effect only once modifyContact writes it back.
    Contact ben = Directory::instance().getContact(L"Ben Okafor");
    ben.notWatched = true;
    Directory::instance().modifyContact(ben.nickname, ben);
    open();
    VRQ::UI::MultiPresUser* row = userRow(L"Ben Okafor");
    ASSERT_NE(nullptr, row);
    EXPECT_TRUE(devices(friends(), rowOf(L"Ben Okafor")).empty()) << newPresence;
    if (newPresence) {
      EXPECT_EQ(L"Ben Okafor", row->getFirstColumnText());
      EXPECT_EQ(L"", row->getSecondColumnText());
    } else {
      // An unfolded row shows the nickname alone, so it is folded to bring out the status. Offline
      // on device 7 and state 2 on device 8 aggregate to Available.
      row->setCollapsed(true);
      EXPECT_EQ(L"Ben Okafor (Available)", row->getText()) << "its status still shows";
    }
    window_.reset();
  }
}

// Folding a contact row survives a rebuild of the rows, a presence change,
// hiding the pane, and closing and reopening it.
TEST_F(NetworkPresenceWindowTest, TheFoldingOfAContactRowIsKept) {
  open();
  userRow(L"Ana Ribeiro")->setCollapsed(true);
  Directory::instance().addContact(contact(L"Cleo Marsh", L"Work"));
  // Cleo's row proves that the rows were rebuilt; without it, Ana still being folded would show
  // nothing.
  ASSERT_NE(nullptr, userRow(L"Cleo Marsh"));
  EXPECT_TRUE(userRow(L"Ana Ribeiro")->isCollapsed()) << "after a directory update";

  report(L"sip:Ana@demo.quenby.test", {{6, PresenceStatusInfo(2, L"Away")}, {7, PresenceStatusInfo(2, L"")}});
  EXPECT_TRUE(userRow(L"Ana Ribeiro")->isCollapsed()) << "after a presence change";
  // The rows under a folded contact are kept up to date as well: device 7 has no text and reads
  // Available, device 6 reads Away.
  EXPECT_EQ((std::vector<std::wstring>{L"Available #4", L"Away #0"}), devices(friends(), rowOf(L"Ana Ribeiro")));

  userRow(L"Ben Okafor")->setCollapsed(true);
  window_->showView(1);
  EXPECT_TRUE(Directory::instance().getContact(L"Ben Okafor").collapsed) << "hiding stores the folding";
  window_->showView(0);

  // Hiding the pane has already stored Ana as folded. Unfolding her now means the reopened pane
  // can find her unfolded only if closing stores the folding again.
  userRow(L"Ana Ribeiro")->setCollapsed(false);
  window_->closeWindow();
  EXPECT_TRUE(controller_.closed);
  // The test controller's close() only sets a flag, so the window still exists and has to be
  // destroyed here.
  window_.reset();
  open();
  EXPECT_FALSE(userRow(L"Ana Ribeiro")->isCollapsed()) << "closing stores it too";
  EXPECT_TRUE(userRow(L"Ben Okafor")->isCollapsed());
  EXPECT_FALSE(userRow(L"Farid & Co")->isCollapsed());
}

TEST_F(NetworkPresenceWindowTest, TheSelfPanelShowsTheAggregateAndFoldsWithTheDevicesButton) {
  open();
  EXPECT_EQ(L"Available", VRQ::UI::windowTextOf(window_->getMyPresence()));
  EXPECT_FALSE(window_->isSelfPresenceCollapsed());
  // The button is checked while the devices are shown, the opposite of the collapsed flag.
  EXPECT_TRUE(window_->getDevicesButton().isChecked());

  clickDevicesButton();
  EXPECT_TRUE(window_->isSelfPresenceCollapsed());
  EXPECT_FALSE(window_->getDevicesButton().isChecked());
  EXPECT_TRUE(settings().getSelfPresenceCollapsed());
  clickDevicesButton();
  EXPECT_FALSE(window_->isSelfPresenceCollapsed());
  EXPECT_TRUE(window_->getDevicesButton().isChecked());
  EXPECT_FALSE(settings().getSelfPresenceCollapsed());

  // The setting folds the panel of a pane opened later.
  settings().setSelfPresenceCollapsed(true);
  window_.reset();
  open();
  EXPECT_TRUE(window_->isSelfPresenceCollapsed());
  EXPECT_FALSE(window_->getDevicesButton().isChecked());
}

// The user's own presence changing reaches the panel through the controller.
TEST_F(NetworkPresenceWindowTest, TheUsersPresenceChangeRebuildsTheSelfRows) {
  // A plain controller, without the overrides of SelfController, so the user's presence comes from
  // UserStatusManager as it does in the client.
  VRQ::Controller::NetworkPresenceController real{VRQ::Controller::ClientData::ofRun(),
                                                  VRQ::Controller::ClientContext::current().buddyList()};
  window_.reset(new NetworkPresenceWindow(&real, nullptr));
  VRQ::Skin::SkinManager::instance().skinWindow(window_.get(), NetworkPresenceWindow::Id::networkPresenceWindowID);
  VRQ::Data::UserStatusManager& status = VRQ::Data::UserStatusManager::instance();
  status.setSelfPresence(PresenceStatusInfo(2, L"Busy"));
  EXPECT_EQ(L"Busy", VRQ::UI::windowTextOf(window_->getMyPresence()));
  EXPECT_EQ((std::vector<std::wstring>{L"Busy #0"}), devices(window_->getSelfTree(), InvalidTreeNodeID));
  // Adds a device beside the user's own status instead of replacing it: Busy stays as the last
  // row, with device 8 above it.
  status.onSelfDevicesPresence({{8, PresenceStatusInfo(2, L"")}});
  EXPECT_EQ((std::vector<std::wstring>{L"Available #2", L"Busy #0"}),
            devices(window_->getSelfTree(), InvalidTreeNodeID));
  // The window points to the local controller, so it must be gone before this function returns.
  // The status manager is shared, so the presence and devices set here are cleared for later
  // tests.
  window_.reset();
  status.setSelfPresence(PresenceStatusInfo());
  status.onSelfDevicesPresence({});
}

// A record without the aggregate is reported and leaves the panel as it was.
TEST_F(NetworkPresenceWindowTest, ASelfRecordWithoutTheAggregateLeavesThePanelAsItWas) {
  open();
  const std::vector<std::wstring> before = devices(window_->getSelfTree(), InvalidTreeNodeID);
  ASSERT_EQ(2u, before.size());
  // Filled by set() alone, the record holds device 8 and no aggregate, whereas record() supplies
  // both.
  SimpleMultiPresenceInfo partial;
  partial.set(8, VRQ::Data::SimplePresenceInfo{2, L""});
  controller_.self = partial;
  // The capture has to stand before the notification, or the logged line would be missed.
  ScopedCapture capture;
  window_->onSelfPresenceChanged();
  EXPECT_TRUE(capture.logger().contains("presence container does not have an aggregated presence"));
  // Nothing of the partial record is taken over: the rows remain "Offline #6" and "Available #0",
  // with none for device 8.
  EXPECT_EQ(before, devices(window_->getSelfTree(), InvalidTreeNodeID));
  EXPECT_EQ(L"Available", VRQ::UI::windowTextOf(window_->getMyPresence()));
}

TEST_F(NetworkPresenceWindowTest, ThePaneIsDrawnAsTheReferencePicture) {
  ReferenceLook look;
  open();
  // One folded contact beside two unfolded ones puts both looks into the picture.
  userRow(L"Farid & Co")->setCollapsed(true);
  // SW_SHOWNA shows a window without activating it. The frame around the pane is shown too, as the
  // picture is taken from the frame's handle.
  window_->ShowWindow(SW_SHOWNA);
  window_->getUndockFrame().ShowWindow(SW_SHOWNA);
  // Paints the pane's invalid area at once; the pump lets the remaining windows paint before the
  // comparison.
  window_->UpdateWindow();
  pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window_->getUndockFrame().m_hWnd, QUENBY_BUDDYLIST_DATA, "network-presence.png"));
}

}  // namespace
}  // namespace VRQTest
