#include <afxwin.h>
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "Controller/Context/ClientContext.h"
#include "Controller/Directory/DirectoryController.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "UI/Directory/DirectoryRows.h"
#include "UI/Directory/DirectorySelection.h"
#include "UI/Directory/DirectoryView.h"
#include "support/Deadlock.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ColumnPrefs.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserIntfPrefs.h"

namespace directoryviewtest {
namespace {

using VRQ::Controller::DirectoryController;
using VRQ::UI::DirectoryView;
using VRQ::UI::SkinGrid;

struct Parent : CWnd {
  Parent() { CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr); }
  ~Parent() override { DestroyWindow(); }
};

class DirectoryViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A Look-in choice schedules a search on the main queue.
    VRQ::setMainActionQueue(&queue_);
    // Column widths kept by an earlier test must not reach this one.
    VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(scratch_.path()), true);
    for (auto n : {L"ann", L"bob", L"cy"}) {
      VRQ::Data::Directory::Contact c;
      c.nickname = n;
      c.firstName = n;
      c.lastName = L"Lee";
      c.primaryContact = std::wstring(L"sip:") + n + L"@example.com";
      VRQ::Data::Directory::instance().addContact(c);
    }
    view.create(&parent, 5925, 0, true);
    view.setBounds(0, 0, 300, 200);
    view.listView().setBounds(0, 0, 300, 200);
  }
  void TearDown() override {
    view.DestroyWindow();
  }
  DirectoryController::ContactList all() { return VRQ::Data::Directory::instance().getContacts(); }
  std::wstring names(const DirectoryController::ContactList& contacts) {
    std::wstring s;
    for (const auto& c : contacts) s += (s.empty() ? L"" : L" ") + c.nickname;
    return s;
  }

  DirectoryController::ContactList working() {
    return DirectoryController::ContactList(controller.getWorkingContactsBegin(), controller.getWorkingContactsEnd());
  }

  // A skin that shows the friend and trusted-user columns, which the
  // shipped skins leave out.
  void showFriendAndTrustedColumns() {
    view.listView().setProperty(L"columndisplayed", L"1,2,3,4,7");
    view.listView().setProperty(L"columnwidths", L"20,20,60,60,50");
    view.listView().doneSkinning();
  }
  int width(int column) { return view.listView().GetColumnWidth(view.listView().getHeaderIndexFromColumn(column)); }

  VRQTest::ScratchFolder scratch_;
  VRQTest::ManualActionQueue queue_;
  Parent parent;
  DirectoryController controller{VRQ::Controller::ClientData::ofRun(),
                                 VRQ::Controller::ClientContext::current().buddyList(), nullptr};
  DirectoryView view{&controller};
};

TEST_F(DirectoryViewTest, ContactsMoveBetweenRowsAndCardsAndSelectionIsClearedOnEachSwitch) {
  view.onContactsUpdated(all());
  ASSERT_EQ(3u, view.listView().getItemCount());
  view.listView().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(L"bob", names(view.getCurrentContacts()));
  EXPECT_EQ(L"bob", names(working()));

  view.onCardViewButtonClicked();
  EXPECT_TRUE(view.isCardViewShown());
  EXPECT_EQ(0u, view.listView().getItemCount());
  EXPECT_EQ(3, view.cardView().GetCount());
  EXPECT_TRUE(view.getCurrentContacts().empty());

  view.cardView().SetSel(2, TRUE);
  EXPECT_EQ(L"cy", names(view.getCurrentContacts()));
  view.clearAllSelection();
  EXPECT_TRUE(view.getCurrentContacts().empty());

  view.onListViewButtonClicked();
  EXPECT_FALSE(view.isCardViewShown());
  EXPECT_EQ(0, view.cardView().GetCount());
  EXPECT_EQ(3u, view.listView().getItemCount());
}

TEST_F(DirectoryViewTest, ClearAllSelectionDropsTheSelectedRowsFromTheCurrentContacts) {
  view.onContactsUpdated(all());
  view.listView().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  view.listView().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_EQ(L"ann cy", names(view.getCurrentContacts()));
  view.clearAllSelection();
  EXPECT_TRUE(view.getCurrentContacts().empty());
  EXPECT_TRUE(working().empty());
}

TEST_F(DirectoryViewTest, ARowWhoseContactWasDeletedIsLeftOut) {
  view.onContactsUpdated(all());
  view.listView().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  view.listView().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  VRQ::Data::Directory::instance().deleteContact(L"ann");
  EXPECT_EQ(L"bob", names(view.getCurrentContacts()));
  DirectoryView::Contact first;
  EXPECT_FALSE(view.getCurrentContact(&first));
}

TEST_F(DirectoryViewTest, AGlobalAddressBookHidesThePersonalColumns) {
  showFriendAndTrustedColumns();
  view.UpdateColumns(DirectoryController::LookInGlobalAddressBook);
  for (int column : {VRQ::UI::DirColFriend, VRQ::UI::DirColTrusted, VRQ::UI::DirColNickname, VRQ::UI::DirColGroup})
    EXPECT_EQ(1, width(column)) << column;
  EXPECT_EQ(60, width(VRQ::UI::DirColLastName));
  view.UpdateColumns(DirectoryController::LookInAddressBook);
  EXPECT_EQ(60, width(VRQ::UI::DirColNickname));
  EXPECT_EQ(50, width(VRQ::UI::DirColGroup));
  // No service package allows sharing: the trusted-user column stays hidden.
  EXPECT_EQ(1, width(VRQ::UI::DirColTrusted));
}

TEST_F(DirectoryViewTest, TheColumnsFitTheListWhenTheLookInListArrivesAfterItsLastSize) {
  SkinGrid& list = view.listView();
  // The shipped skin's columns, wider together than the list.
  list.setProperty(L"columndisplayed", L"4,5,3,7,6");
  list.setProperty(L"columnwidths", L"60,60,60,50,90");
  list.setProperty(L"columnautoresize", L"true");
  list.doneSkinning();
  list.setBounds(0, 0, 280, 200);
  VRQTest::pumpUntilIdle();
  auto columns = [&] {
    std::vector<int> widths;
    for (int i = 0; i < 5; ++i) widths.push_back(list.GetColumnWidth(i));
    return widths;
  };
  // The groups (or the global address books) come in after the list's last
  // size change, and Look-in is filled again: the columns share the list's
  // width in the skin's proportions, without another size change.
  view.onGroupFiltersUpdated({L"Contacts", L"Friends"}, 0);
  const std::vector<int> filled = columns();
  RECT client;
  list.GetClientRect(&client);
  int total = 0;
  for (int w : filled) total += w;
  EXPECT_LE(total, client.right);
  EXPECT_GT(total, client.right - 5);
  EXPECT_EQ(filled[0], filled[1]);
  EXPECT_LT(filled[3], filled[0]);
  EXPECT_GT(filled[4], filled[0]);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(filled, columns());
}

// A dialog's directory panel has columns and a size of its own skin: closed,
// it leaves the directory window's columns as the skin gives them, however
// its own were laid out when its search answered.
TEST_F(DirectoryViewTest, ADialogsDirectoryPanelLeavesTheDirectorysColumnsToItsSkin) {
  SkinGrid& list = view.listView();
  auto skinTheList = [&] {
    list.setProperty(L"columndisplayed", L"4,5,3,7,6");
    list.setProperty(L"columnwidths", L"60,60,60,50,90");
    list.setProperty(L"columnautoresize", L"true");
    list.doneSkinning();
    list.setBounds(0, 0, 280, 200);
    VRQTest::pumpUntilIdle();
    view.doneSkinning();
    view.onGroupFiltersUpdated({L"Contacts", L"Friends"}, 0);
    VRQTest::pumpUntilIdle();
    std::vector<int> widths;
    for (int i = 0; i < 5; ++i) widths.push_back(list.GetColumnWidth(i));
    return widths;
  };
  const std::vector<int> bySkin = skinTheList();
  {
    // The panel of a make-call dialog: three columns, the last wide, in a
    // narrower grid, with the rows of a search in.
    DirectoryView panel{&controller};
    panel.setKeepsColumnPreferences(false);
    panel.create(&parent, 5821, 0, false);
    panel.setBounds(0, 0, 200, 120);
    SkinGrid& grid = panel.listView();
    grid.setProperty(L"columndisplayed", L"4,5,6");
    grid.setProperty(L"columnwidths", L"20,20,200");
    grid.setProperty(L"columnautoresize", L"true");
    grid.doneSkinning();
    grid.setBounds(0, 0, 200, 120);
    VRQTest::pumpUntilIdle();
    panel.doneSkinning();
    panel.onContactsUpdated(all());
    VRQTest::pumpUntilIdle();
    panel.DestroyWindow();
  }
  // The directory window made again (as its next opening makes it).
  EXPECT_EQ(bySkin, skinTheList());
  // Skinned, the view took the controller's updates: the fixture's end
  // clears the contacts after the view's window has gone.
  view.setAllowViewUpdates(false);
}

// The directory's window closed while the controller still had updates to
// give: the next one, from whatever thread it comes, returns and no longer
// reaches the view (whose list walk over a gone window never ended).
TEST_F(DirectoryViewTest, AnUpdateAfterTheViewsWindowIsGoneReturns) {
  view.doneSkinning();
  view.onContactsUpdated(all());
  view.listView().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  ASSERT_EQ(static_cast<DirectoryController::IDirectoryView*>(&view), controller.directoryView_);
  view.DestroyWindow();
  EXPECT_EQ(nullptr, controller.directoryView_) << "the view left its controller with its window";
  VRQTest::returnsOrEndTheRun(
      [] {
        VRQ::Data::Directory::Contact late;
        late.nickname = L"dee";
        late.primaryContact = L"sip:dee@example.com";
        VRQ::Data::Directory::instance().addContact(late);
      },
      "the directory update after the view's window closed");
}

TEST_F(DirectoryViewTest, TheTrustedUserColumnFollowsTheServicePackageThatArrivesAfterTheView) {
  auto& provisioning = VRQ::Data::ProvisioningManager::instance();
  provisioning.setServicePackage(nullptr);
  showFriendAndTrustedColumns();
  view.UpdateColumns(DirectoryController::LookInAddressBook);
  ASSERT_EQ(1, width(VRQ::UI::DirColTrusted));
  // The package comes once the view is drawn: one that allows sharing shows
  // the column, whatever else it allows.
  provisioning.setServicePackage(std::make_shared<VRQ::Data::ServicePackage>(
      VRQ::Data::ServicePackage::Calls | VRQ::Data::ServicePackage::ShareWhiteboard, true));
  EXPECT_EQ(20, width(VRQ::UI::DirColTrusted));
  // One that allows no sharing hides it again, also with the same other
  // features as before.
  provisioning.setServicePackage(std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::Calls, true));
  EXPECT_EQ(1, width(VRQ::UI::DirColTrusted));
}

TEST_F(DirectoryViewTest, AResizedColumnIsKeptForTheThemeAndScaledToTheGrid) {
  auto& prefs = VRQ::Data::PreferencesManager::instance();
  const std::wstring theme = prefs.getUserIntfPrefs().getTheme();
  view.onColumnResized(120, 400, 3);
  view.onColumnResized(50, 0, 8);  // no grid width: nothing kept
  VRQ::Data::ColData kept;
  kept.key = L"dirColWidth3_" + theme;
  ASSERT_TRUE(prefs.getColumnPrefs().getColData(kept));
  EXPECT_EQ(120, kept.width);
  EXPECT_EQ(400, kept.gridWidth);
  VRQ::Data::ColData none;
  none.key = L"dirColWidth8_" + theme;
  EXPECT_FALSE(prefs.getColumnPrefs().getColData(none));
  VRQ::Data::ColData otherTheme;
  otherTheme.key = L"dirColWidth3_SomeOtherTheme";
  EXPECT_FALSE(prefs.getColumnPrefs().getColData(otherTheme));
}

TEST_F(DirectoryViewTest, SortingIgnoresCaseAndTheFriendColumnComparesImages) {
  SkinGrid::Item* a = view.listView().addItem(true);
  SkinGrid::Item* b = view.listView().addItem(true);
  a->getSubItem(VRQ::UI::DirColNickname)->setText(L"Ann");
  b->getSubItem(VRQ::UI::DirColNickname)->setText(L"ann");
  EXPECT_FALSE(view.onCompareSubItems(a->getSubItem(VRQ::UI::DirColNickname), b->getSubItem(VRQ::UI::DirColNickname)));
  EXPECT_FALSE(view.onCompareSubItems(b->getSubItem(VRQ::UI::DirColNickname), a->getSubItem(VRQ::UI::DirColNickname)));
  b->getSubItem(VRQ::UI::DirColNickname)->setText(L"Bob");
  EXPECT_TRUE(view.onCompareSubItems(b->getSubItem(VRQ::UI::DirColNickname), a->getSubItem(VRQ::UI::DirColNickname)));
  a->getSubItem(VRQ::UI::DirColFriend)->setImageIndex(-1);
  b->getSubItem(VRQ::UI::DirColFriend)->setImageIndex(0);
  EXPECT_TRUE(view.onCompareSubItems(a->getSubItem(VRQ::UI::DirColFriend), b->getSubItem(VRQ::UI::DirColFriend)));
}

// The card list box tells the view of its keys and right clicks; the view
// hears each once (its own handling after the container's) and answers.
TEST_F(DirectoryViewTest, TheCardViewTakesKeysAndARightClickSelectsTheCardUnderIt) {
  view.setAllowContextMenu(false);
  view.setAllowCallAtMenu(false);
  view.onContactsUpdated(all());
  view.onCardViewButtonClicked();
  ASSERT_EQ(3, view.cardView().GetCount());
  view.cardView().MoveWindow(0, 0, 300, 400);
  view.cardView().ShowWindow(SW_SHOW);
  view.cardView().SetSel(0, TRUE);
  view.cardView().SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  view.cardView().SendMessage(WM_KEYUP, VK_DOWN, 0);

  CRect card;
  ASSERT_NE(LB_ERR, view.cardView().GetItemRect(2, &card));
  view.cardView().SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(card.CenterPoint().x, card.CenterPoint().y));
  view.cardView().SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(card.CenterPoint().x, card.CenterPoint().y));
  EXPECT_EQ(L"cy", names(view.getCurrentContacts()));
  EXPECT_EQ(L"cy", names(working()));
  EXPECT_EQ(view.cardView().m_hWnd, ::GetFocus());
}

}  // namespace
}  // namespace directoryviewtest
