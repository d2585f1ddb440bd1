// The buddy-list pane skinned from the default theme over a directory of
// contacts: groups sorted with their contacts, presence pictures and texts,
// tooltips, the selection handed to the task list and the commands, and the
// tree kept in step with the directory and the contacts' presence; drawn as
// its reference picture.
#include <afxwin.h>
#include <commctrl.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <win/shownpointer.h>
#include <win/testing.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Controller/Contacts/FriendsOnlineController.h"
#include "Controller/Context/ClientContext.h"
#include "Controls/FOListGroup.h"
#include "Controls/FOListItem.h"
#include "Controls/MultiPresItem.h"
#include "Controls/SkinNotify.h"
#include "Misc/FileUtils.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/BuddyList/FriendsOnlineRow.h"
#include "UI/BuddyList/FriendsOnlineWindow.h"
#include "support/CaptureLogger.h"
#include "support/DefaultTheme.h"
#include "support/MenuFit.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/UiInput.h"
#include "support/WinEventRecorder.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQTest {
namespace {

using VRQ::Data::Directory;
using VRQ::InvalidTreeNodeID;
using VRQ::TreeNodeID;
using VRQ::Net::PresenceStatusInfo;
using VRQ::UI::FriendsOnlineWindow;
using Contact = Directory::Contact;
using ContactList = std::list<Contact>;

// The controller's commands as the test sees them: one task per selected
// contact, and what the window asked for.
class RecordingController : public VRQ::Controller::FriendsOnlineController {
 public:
  RecordingController()
      : FriendsOnlineController(VRQ::Controller::ClientData::ofRun(),
                                VRQ::Controller::ClientContext::current().buddyList()) {}
  VRQ::CommandNode getPossibleCommands(ContactList contacts, bool forTaskList) override {
    asked.push_back({names(contacts), forTaskList});
    if (!forTaskList && !contextMenu.children.empty()) return contextMenu;
    VRQ::CommandNode root;
    for (const Contact& c : contacts) {
      const std::wstring text = L"Call " + c.nickname;
      root.addChild(VRQ::CommandNode(VRQ::Command(1, text, VRQ::makeFunctor([this, text] { ran.push_back(text); }))));
    }
    return root;
  }
  void deleteContacts(const ContactList& contacts) override { deleted.push_back(names(contacts)); }
  void activateContact(const std::wstring& nickname) override { activated.push_back(nickname); }
  void close() override { closed = true; }

  static std::vector<std::wstring> names(const ContactList& contacts) {
    std::vector<std::wstring> out;
    for (const Contact& c : contacts) out.push_back(c.nickname);
    return out;
  }

  std::vector<std::pair<std::vector<std::wstring>, bool>> asked;
  std::vector<std::vector<std::wstring>> deleted;
  std::vector<std::wstring> ran;
  std::vector<std::wstring> activated;
  bool closed = false;
  // When it has entries, the context menu's tree instead of the calls.
  VRQ::CommandNode contextMenu;
};

Contact contact(const std::wstring& nickname, const std::wstring& group, int state, const std::wstring& note,
                const std::wstring& email = L"") {
  Contact c;
  c.nickname = nickname;
  c.group = group;
  c.primaryContact = L"sip:" + VRQ::fromUtf8(VRQ::toUtf8(nickname)) + L"@demo.quenby.test";
  for (wchar_t& ch : c.primaryContact)
    if (ch == L' ') ch = L'.';
  c.emailAddress = email;
  c.buddy = true;
  c.summaryPresence = PresenceStatusInfo(state, note);
  return c;
}

class FriendsOnlineWindowTest : public ::testing::Test {
 protected:
  FriendsOnlineWindowTest() {
    // Real fonts only for pictures made to be looked at.
    gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
    useDefaultTheme(names_);
    for (const Contact& c : {contact(L"Ben Okafor", L"Work", 2, L"Busy", L"ben@example.com"),
                             contact(L"Ana Ribeiro", L"Work", 2, L"Available"),
                             contact(L"Elena Petrova", L"", 1, L"Offline", L"elena@example.com"),
                             contact(L"Farid & Co", L"Family", 2, L"On the Phone"),
                             contact(L"Jonas Berg", L"family", 0, L""),
                             contact(L"Not A Friend", L"Work", 2, L"Available")})
      add(c);
    Directory& directory = Directory::instance();
    Contact stranger = directory.getContact(L"Not A Friend");
    stranger.buddy = false;
    directory.modifyContact(stranger.nickname, stranger);
  }
  ~FriendsOnlineWindowTest() override {
    window_.reset();
    pumpUntilIdle();
    leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }

  // The presence a contact shows is the directory's, told by the service.
  static void add(const Contact& c) {
    Directory::instance().addContact(c);
    Directory::instance().onContactPresenceChanged(c.primaryContact, c.summaryPresence);
  }

  void open() {
    window_.reset(new FriendsOnlineWindow(&controller_, nullptr));
    VRQ::Skin::SkinManager::instance().skinWindow(window_.get(), FriendsOnlineWindow::Id::friendsOnlineWindowID);
    pumpUntilIdle();
  }

  VRQ::UI::SkinXtdTree& tree() { return window_->getFriendsTree(); }

  // The rows in display order, indented by depth: groups in brackets,
  // contacts with their text and presence picture.
  std::vector<std::wstring> rows() {
    std::vector<std::wstring> out;
    for (TreeNodeID id = tree().getNextItem(InvalidTreeNodeID, false); id != InvalidTreeNodeID;
         id = tree().getNextItem(id, false)) {
      VRQ::UI::SkinXtdTreeItem* row = tree().getNode(id);
      if (auto* item = dynamic_cast<VRQ::UI::FOListItem*>(row))
        out.push_back(L"  " + row->getText() + L" #" + std::to_wstring(item->getPresenceState()));
      else
        out.push_back(L"[" + row->getText() + L"]");
    }
    return out;
  }

  TreeNodeID rowOf(const std::wstring& prefix) {
    for (TreeNodeID id = tree().getNextItem(InvalidTreeNodeID, false); id != InvalidTreeNodeID;
         id = tree().getNextItem(id, false))
      if (tree().getNode(id)->getText().rfind(prefix, 0) == 0) return id;
    return InvalidTreeNodeID;
  }

  // Selects the rows as a click with Ctrl would, through the tree's input.
  void select(const std::vector<std::wstring>& prefixes) {
    bool first = true;
    for (const std::wstring& prefix : prefixes) {
      const RECT r = tree().getItemRect(rowOf(prefix));
      const LPARAM at = MAKELPARAM(r.left + 30, (r.top + r.bottom) / 2);
      const WPARAM keys = MK_LBUTTON | (first ? 0 : MK_CONTROL);
      tree().SendMessage(WM_LBUTTONDOWN, keys, at);
      tree().SendMessage(WM_LBUTTONUP, keys & ~MK_LBUTTON, at);
      first = false;
    }
    pumpUntilIdle();
  }

  std::wstring tipOf(TreeNodeID row, int capacity = 256) {
    std::vector<wchar_t> buffer(static_cast<std::size_t>(capacity), L'x');
    NMTVGETINFOTIPW request{};
    request.hdr = NMHDR{tree().GetSafeHwnd(), FriendsOnlineWindow::Id::friendsOnlineFriendsTree, TVN_GETINFOTIPW};
    request.pszText = buffer.data();
    request.cchTextMax = capacity;
    request.hItem = reinterpret_cast<HTREEITEM>(row);
    request.lParam = TTN_GETDISPINFOW;
    window_->SendMessage(WM_NOTIFY, FriendsOnlineWindow::Id::friendsOnlineFriendsTree,
                         reinterpret_cast<LPARAM>(&request));
    return std::wstring(buffer.begin(), buffer.end());
  }

  // Puts the cursor on the row, as a person's mouse would be for a click there.
  void pointAt(TreeNodeID row) {
    const RECT r = tree().getItemRect(row);
    POINT at{r.left + 30, (r.top + r.bottom) / 2};
    tree().ClientToScreen(&at);
    ::SetCursorPos(at.x, at.y);
  }

  LRESULT notifyFromTree(UINT code) {
    NMHDR header{tree().GetSafeHwnd(), FriendsOnlineWindow::Id::friendsOnlineFriendsTree, code};
    return window_->SendMessage(WM_NOTIFY, FriendsOnlineWindow::Id::friendsOnlineFriendsTree,
                                reinterpret_cast<LPARAM>(&header));
  }

  void clickButton(int id) {
    CWnd* button = window_->GetDescendantWindow(id);
    ASSERT_NE(nullptr, button);
    window_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
  }

  ThemeListener names_;
  RecordingController controller_;
  std::unique_ptr<FriendsOnlineWindow> window_;
};

TEST_F(FriendsOnlineWindowTest, FriendsAreShownInGroupsSortedByName) {
  open();
  EXPECT_TRUE(names_.errors.empty());
  // Group names that differ in case only get a row each, the later one
  // second; a contact without a group is among the other contacts.
  EXPECT_EQ((std::vector<std::wstring>{L"[Family]", L"  Farid && Co (On the Phone) #5", L"[family]",
                                       L"  Jonas Berg (Unknown) #0", L"[Other Contacts]",
                                       L"  Elena Petrova (Offline) #1", L"[Work]", L"  Ana Ribeiro (Available) #3",
                                       L"  Ben Okafor (Busy) #2"}),
            rows());
  EXPECT_EQ(5u, window_->getTreeItemContacts().size());
  EXPECT_EQ(4u, window_->getGroupItems().size());
}

TEST_F(FriendsOnlineWindowTest, TheTreeFollowsTheDirectoryAndThePresence) {
  open();
  Directory& directory = Directory::instance();
  const TreeNodeID ana = rowOf(L"Ana");
  directory.onContactPresenceChanged(L"sip:Ana.Ribeiro@demo.quenby.test",
                                     PresenceStatusInfo(2, PresenceStatusInfo::Note_OnThePhone_));
  EXPECT_EQ(ana, rowOf(L"Ana")) << "a presence change keeps the row";
  EXPECT_EQ(L"  Ana Ribeiro (On the Phone) #5", rows()[7]);

  // Moved to another group: a new row in its place, and the old group goes
  // with its last member.
  Contact elena = directory.getContact(L"Elena Petrova");
  elena.group = L"Work";
  directory.modifyContact(elena.nickname, elena);
  Contact aaron = contact(L"Aaron Zed", L"Work", 3, L"");
  add(aaron);
  directory.deleteContacts({L"Jonas Berg"});
  EXPECT_EQ((std::vector<std::wstring>{L"[Family]", L"  Farid && Co (On the Phone) #5", L"[Work]",
                                       L"  Aaron Zed (Active) #4", L"  Ana Ribeiro (On the Phone) #5",
                                       L"  Ben Okafor (Busy) #2", L"  Elena Petrova (Offline) #1"}),
            rows());
  EXPECT_EQ(2u, window_->getGroupItems().size());

  directory.clearContacts();
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(window_->getTreeItemContacts().empty());
  EXPECT_TRUE(window_->getGroupItems().empty());
}

// Presence finds each row by its contact's nickname after the list is
// brought in line again: the rows kept (their copies given their contacts
// anew, a long nickname and a short one), a renamed contact's new row, and
// no row for the old name or a deleted contact.
TEST_F(FriendsOnlineWindowTest, PresenceFindsTheRowsAfterTheListIsBroughtInLineAgain) {
  Directory& directory = Directory::instance();
  add(contact(L"Bo", L"Work", 2, L"Available"));
  open();
  const TreeNodeID ben = rowOf(L"Ben");
  const TreeNodeID bo = rowOf(L"Bo");
  Contact ana = directory.getContact(L"Ana Ribeiro");
  ana.nickname = L"Ana R";
  directory.modifyContact(L"Ana Ribeiro", ana);
  directory.deleteContacts({L"Jonas Berg"});
  ASSERT_EQ(ben, rowOf(L"Ben")) << "the other rows are kept";
  ASSERT_EQ(bo, rowOf(L"Bo"));
  for (const wchar_t* address : {L"sip:Ana.Ribeiro@demo.quenby.test", L"sip:Ben.Okafor@demo.quenby.test",
                                 L"sip:Bo@demo.quenby.test", L"sip:Jonas.Berg@demo.quenby.test"})
    directory.onContactPresenceChanged(address, PresenceStatusInfo(2, PresenceStatusInfo::Note_OnThePhone_));
  EXPECT_EQ((std::vector<std::wstring>{L"[Family]", L"  Farid && Co (On the Phone) #5", L"[Other Contacts]",
                                       L"  Elena Petrova (Offline) #1", L"[Work]", L"  Ana R (On the Phone) #5",
                                       L"  Ben Okafor (On the Phone) #5", L"  Bo (On the Phone) #5"}),
            rows());
  EXPECT_EQ(5u, window_->getTreeItemContacts().size());
  EXPECT_EQ(L"On the Phone", window_->getTreeItemContacts().at(bo).getSummaryPresNote());
}

// A presence change touches the contact's row alone: the tree tells of a
// change of that row and of no other, nothing moves, and only the row's
// strip of the pane is to be repainted.
TEST_F(FriendsOnlineWindowTest, APresenceChangeRedrawsItsRowOnlyAndKeepsTheOrder) {
  open();
  std::vector<std::wstring> expected = rows();
  const TreeNodeID ana = rowOf(L"Ana");
  const TreeNodeID ben = rowOf(L"Ben");
  window_->ShowWindow(SW_SHOWNA);
  window_->getUndockFrame().ShowWindow(SW_SHOWNA);
  window_->UpdateWindow();
  pumpUntilIdle();
  tree().ValidateRect(nullptr);
  WinEventRecorder heard;
  Directory::instance().onContactPresenceChanged(L"sip:Ana.Ribeiro@demo.quenby.test",
                                                 PresenceStatusInfo(2, PresenceStatusInfo::Note_Away_));
  std::set<LONG> rowsTold;
  for (const WinEventRecord& event : heard.events()) {
    EXPECT_NE(static_cast<DWORD>(EVENT_OBJECT_REORDER), event.event) << "no row came or went";
    if (event.hwnd == tree().GetSafeHwnd()) rowsTold.insert(event.idChild);
  }
  EXPECT_EQ(1u, rowsTold.size()) << "one row changed";
  RECT update{};
  EXPECT_TRUE(tree().GetUpdateRect(&update, FALSE));
  const RECT anaRect = tree().getItemRect(ana);
  RECT client{};
  tree().GetClientRect(&client);
  EXPECT_EQ((std::vector<LONG>{0, anaRect.top, client.right, anaRect.bottom}),
            (std::vector<LONG>{update.left, update.top, update.right, update.bottom}));

  expected[7] = L"  Ana Ribeiro (Away) #2";
  EXPECT_EQ(expected, rows());
  EXPECT_EQ(ana, rowOf(L"Ana"));
  EXPECT_EQ(ben, rowOf(L"Ben"));
  EXPECT_EQ(L"Away", window_->getTreeItemContacts().at(ana).getSummaryPresNote()) << "the row's contact follows";

  // A contact who is not a friend has no row and changes nothing.
  heard.clear();
  Directory::instance().onContactPresenceChanged(L"sip:Not.A.Friend@demo.quenby.test", PresenceStatusInfo(1, L""));
  EXPECT_TRUE(heard.events().empty());
  EXPECT_EQ(expected, rows());
}

// Contacts arriving together are placed as one at a time would be: groups
// by name, rows sorted by nickname ignoring case, whatever the order they
// come in, among the rows already there.
TEST_F(FriendsOnlineWindowTest, ABatchOfContactsLandsInTheSortedPlaces) {
  open();
  Directory& directory = Directory::instance();
  std::vector<Directory::Contact> batch;
  for (const wchar_t* name : {L"zoe", L"Carl", L"aaron", L"Bea", L"Ana Ribeirx", L"Yuri"})
    batch.push_back(contact(name, L"Work", 2, L"Available"));
  batch.push_back(contact(L"Mia", L"Band", 2, L"Busy"));
  batch.push_back(contact(L"lea", L"Band", 2, L"Busy"));
  // Known first as strangers, then made friends in one change.
  std::vector<std::pair<std::wstring, Directory::Contact>> befriended;
  for (Directory::Contact& c : batch) {
    c.buddy = false;
    directory.addContact(c);
    c.buddy = true;
    befriended.emplace_back(c.nickname, c);
  }
  EXPECT_EQ(5u, window_->getTreeItemContacts().size());
  directory.modifyContacts(befriended);
  EXPECT_EQ((std::vector<std::wstring>{L"[Band]", L"  lea (Unknown) #0", L"  Mia (Unknown) #0", L"[Family]",
                                       L"  Farid && Co (On the Phone) #5", L"[family]", L"  Jonas Berg (Unknown) #0",
                                       L"[Other Contacts]", L"  Elena Petrova (Offline) #1", L"[Work]",
                                       L"  aaron (Unknown) #0", L"  Ana Ribeiro (Available) #3",
                                       L"  Ana Ribeirx (Unknown) #0", L"  Bea (Unknown) #0",
                                       L"  Ben Okafor (Busy) #2", L"  Carl (Unknown) #0", L"  Yuri (Unknown) #0",
                                       L"  zoe (Unknown) #0"}),
            rows());
}

TEST_F(FriendsOnlineWindowTest, TheNewPresenceModeShowsTwoColumnsAndAppendsNewContacts) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nNewPresenceAlgorithm=true\n");
  open();
  // Contact rows carry no text of their own: their texts are the columns.
  EXPECT_EQ((std::vector<std::wstring>{L"[Family]", L"   #12", L"[family]", L"   #14", L"[Other Contacts]",
                                       L"   #11", L"[Work]", L"   #7", L"   #9"}),
            rows());
  add(contact(L"Aaron Zed", L"Work", 3, L""));
  std::vector<int> work;
  const TreeNodeID group = window_->getGroupItems().at(L"Work");
  for (TreeNodeID id = tree().getFirstChild(group); id != InvalidTreeNodeID; id = tree().getNextSibling(id))
    work.push_back(dynamic_cast<VRQ::UI::FOListItem*>(tree().getNode(id))->getPresenceState());
  // Available 7, Busy 9, then the new contact last, active without a note: no picture.
  EXPECT_EQ((std::vector<int>{7, 9, -1}), work);
}

TEST_F(FriendsOnlineWindowTest, TooltipsNameTheAddressAndFitTheBuffer) {
  open();
  const TreeNodeID ben = rowOf(L"Ben");
  EXPECT_EQ(L"sip:Ben.Okafor@demo.quenby.test", std::wstring(tipOf(ben).c_str()));
  const std::wstring cut = tipOf(ben, 8);
  EXPECT_EQ(L"sip:Ben", std::wstring(cut.c_str())) << "cut to the room less the terminating zero";
  EXPECT_EQ(L'\0', cut[7]);
  EXPECT_EQ(std::wstring(16, L'x'), tipOf(rowOf(L"Work"), 16)) << "a group row gets no tooltip";

  window_->setProperty(L"showpresenceintooltip", L"true");
  window_->onDirectoryContactsUpdated();
  EXPECT_EQ(L"Ben Okafor", tree().getNode(ben)->getText()) << "the presence moves to the tooltip";
  EXPECT_EQ(L"sip:Ben.Okafor@demo.quenby.test - Busy", std::wstring(tipOf(ben).c_str()));
}

// Nothing is selected when the list opens, so its task list is empty: it lies
// under the tree by the buttons, not as an empty strip between the pane's bar
// and the contacts.
TEST_F(FriendsOnlineWindowTest, TheContactsBeginRightUnderThePanesTopAndTheTasksLieUnderThem) {
  open();
  CWnd* tree = window_->GetDescendantWindow(FriendsOnlineWindow::Id::friendsOnlineFriendsTree);
  CWnd* tasks = window_->GetDescendantWindow(FriendsOnlineWindow::Id::friendsOnlineContextTaskList);
  CWnd* add = window_->GetDescendantWindow(FriendsOnlineWindow::Id::friendsOnlineAddContactButton);
  ASSERT_NE(nullptr, tree);
  ASSERT_NE(nullptr, tasks);
  ASSERT_NE(nullptr, add);
  CRect pane, treeRect, taskRect, addRect;
  window_->GetClientRect(&pane);
  window_->ClientToScreen(&pane);
  tree->GetWindowRect(&treeRect);
  tasks->GetWindowRect(&taskRect);
  add->GetWindowRect(&addRect);
  EXPECT_EQ(pane.top, treeRect.top);
  EXPECT_GE(taskRect.top, treeRect.bottom);
  EXPECT_LE(taskRect.bottom, addRect.top);
}

// A row keeps only what it shows; the commands of the selection get the
// directory's whole contact, with the presence its row shows.
TEST_F(FriendsOnlineWindowTest, TheSelectedContactsAreTheDirectorysWholeContactsWithTheirRowsPresence) {
  Contact ben = Directory::instance().getContact(L"Ben Okafor");
  ben.businessPhoneNumber = L"+1 555 0100";
  ben.notes = L"met at the fair";
  Directory::instance().modifyContact(ben.nickname, ben);
  open();
  Directory::instance().onContactPresenceChanged(L"sip:Ben.Okafor@demo.quenby.test",
                                                 PresenceStatusInfo(2, PresenceStatusInfo::Note_Away_));
  pumpUntilIdle();
  EXPECT_TRUE(window_->getTreeItemContacts().at(rowOf(L"Ben")).primaryContact == ben.primaryContact);

  select({L"Ben"});
  const ContactList selected = window_->getCurrentContacts();
  ASSERT_EQ(1u, selected.size());
  EXPECT_EQ(L"+1 555 0100", selected.front().businessPhoneNumber);
  EXPECT_EQ(L"met at the fair", selected.front().notes);
  EXPECT_EQ(L"ben@example.com", selected.front().emailAddress);
  EXPECT_EQ(L"Away", selected.front().getSummaryPresNote());

  // A row whose contact left the directory meanwhile gives nothing.
  Directory::instance().deleteContact(L"Ben Okafor");
  EXPECT_TRUE(window_->getCurrentContacts().empty());
}

TEST_F(FriendsOnlineWindowTest, TheSelectionGoesToTheTaskListAndTheButtons) {
  open();
  CWnd* email = window_->GetDescendantWindow(FriendsOnlineWindow::Id::friendsOnlineEmailButton);
  CWnd* more = window_->GetDescendantWindow(FriendsOnlineWindow::Id::friendsOnlineMoreButton);
  ASSERT_NE(nullptr, email);
  EXPECT_FALSE(email->IsWindowEnabled());
  EXPECT_FALSE(more->IsWindowEnabled());
  EXPECT_FALSE(window_->GetDescendantWindow(FriendsOnlineWindow::Id::friendsOnlineRefreshButton)->IsWindowVisible());

  select({L"Ana"});
  EXPECT_TRUE(more->IsWindowEnabled());
  EXPECT_FALSE(email->IsWindowEnabled()) << "Ana has no e-mail address";
  ASSERT_FALSE(controller_.asked.empty());
  EXPECT_EQ((std::vector<std::wstring>{L"Ana Ribeiro"}), controller_.asked.back().first);
  EXPECT_TRUE(controller_.asked.back().second) << "for the task list";
  ASSERT_EQ(2u, window_->getTaskList().getEntries().size()) << "the task and the strip's \"more\" link";
  EXPECT_EQ(L"Call Ana Ribeiro", window_->getTaskList().getEntries()[0]->text);

  // A group stands for its contacts; one selected with its group is there twice.
  select({L"Ben", L"Work"});
  EXPECT_EQ((std::vector<std::wstring>{L"Ana Ribeiro", L"Ben Okafor", L"Ben Okafor"}),
            RecordingController::names(window_->getCurrentContacts()));
  EXPECT_TRUE(email->IsWindowEnabled());
  EXPECT_EQ((std::list<std::wstring>{L"ben@example.com", L"ben@example.com"}),
            window_->getSelectedEmailAddresses());

  // Delete in the tree asks the controller for the selected contacts.
  MSG key{tree().GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0, 0, {0, 0}};
  EXPECT_TRUE(window_->PreTranslateMessage(&key));
  ASSERT_EQ(1u, controller_.deleted.size());
  EXPECT_EQ(3u, controller_.deleted[0].size());

  tree().clearSelection();
  window_->onDirectoryContactsUpdated();
  EXPECT_FALSE(more->IsWindowEnabled());
  EXPECT_FALSE(window_->PreTranslateMessage(&key)) << "nothing selected: the key goes on";
}

TEST_F(FriendsOnlineWindowTest, MenusShowTheCommandsOfTheSelection) {
  open();
  int menus = 0;
  win::ScopedMenuAnswer answer([&menus](win::MenuLoopControl& menu) {
    ++menus;
    EXPECT_TRUE(menu.chooseCommand(VRQ::UI::SkinDynamicMenu::kFirstItemId));
  });
  // A right click on a row that is not selected shows nothing.
  pointAt(rowOf(L"Ben"));
  notifyFromTree(NM_RCLICK);
  EXPECT_EQ(0, menus);
  clickButton(FriendsOnlineWindow::Id::friendsOnlineMoreButton);
  EXPECT_EQ(0, menus) << "more shows nothing without a selection";

  select({L"Ben"});
  pointAt(rowOf(L"Ben"));
  notifyFromTree(NM_RCLICK);
  pumpUntilIdle();
  EXPECT_EQ(1, menus);
  EXPECT_EQ(std::vector<std::wstring>{L"Call Ben Okafor"}, controller_.ran) << "a chosen entry runs its action";
  EXPECT_FALSE(controller_.asked.back().second) << "the context menu's commands";
  clickButton(FriendsOnlineWindow::Id::friendsOnlineMoreButton);
  EXPECT_EQ(2, menus);
}

TEST_F(FriendsOnlineWindowTest, TheMenuKeyOpensTheMenuUnderTheSelectedRowOfTheFocusedTree) {
  open();
  window_->ShowWindow(SW_SHOWNA);
  window_->getUndockFrame().ShowWindow(SW_SHOWNORMAL);
  select({L"Ana"});
  std::vector<POINT> shownAt;
  win::ScopedMenuAnswer answer([&shownAt](win::MenuLoopControl& menu) {
    RECT r{};
    ::GetWindowRect(menu.popupWindows().front(), &r);
    shownAt.push_back(POINT{r.left, r.top});
    menu.cancel();
  });
  const LPARAM fromKeyboard = MAKELPARAM(-1, -1);
  window_->GetDescendantWindow(FriendsOnlineWindow::Id::friendsOnlineAddContactButton)->SetFocus();
  window_->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window_->GetSafeHwnd()), fromKeyboard);
  EXPECT_TRUE(shownAt.empty()) << "the focus on a button: nothing";

  tree().SetFocus();
  window_->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree().GetSafeHwnd()), MAKELPARAM(10, 10));
  EXPECT_TRUE(shownAt.empty()) << "a mouse's menu comes as the tree's own notification";
  window_->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(tree().GetSafeHwnd()), fromKeyboard);
  ASSERT_EQ(1u, shownAt.size());
  const RECT row = tree().getItemRect(rowOf(L"Ana"));
  POINT corner{row.left, row.bottom};
  tree().ClientToScreen(&corner);
  EXPECT_EQ(corner.x, shownAt[0].x);
  EXPECT_EQ(corner.y, shownAt[0].y) << "at the row's left-bottom corner";
}

// The double click is handled after the pointer may have moved on (the
// events come together; the client reads them later): the row clicked is
// the one activated, not the one under the pointer by then. A group row
// starts nothing.
TEST_F(FriendsOnlineWindowTest, ADoubleClickActivatesTheContactClickedWhereverThePointerWentSince) {
  open();
  window_->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  window_->ShowWindow(SW_SHOWNA);
  pumpUntilIdle();
  const auto middleOf = [this](const std::wstring& prefix) {
    const RECT r = tree().getItemRect(rowOf(prefix));
    return POINT{r.left + 30, (r.top + r.bottom) / 2};
  };
  doubleClickAt(tree().GetSafeHwnd(), middleOf(L"Ana"));
  moveMouseTo(tree().GetSafeHwnd(), middleOf(L"Ben"));
  pumpUntilIdle();
  EXPECT_EQ(std::vector<std::wstring>{L"Ana Ribeiro"}, controller_.activated);

  doubleClickAt(tree().GetSafeHwnd(), middleOf(L"Work"));
  moveMouseTo(tree().GetSafeHwnd(), middleOf(L"Ben"));
  pumpUntilIdle();
  EXPECT_EQ(std::vector<std::wstring>{L"Ana Ribeiro"}, controller_.activated);
}

// The first click of a double click selects the row, and the window then
// builds the row's tasks: a busy moment, after which the second press is
// read. Pressed 100 ms after the first, by the screen's clock, it makes the
// double click that activates the contact, however late it was read.
TEST_F(FriendsOnlineWindowTest, ADoubleClickWhoseSecondPressIsReadLateStillActivatesTheContact) {
  win::UseManualClock(5000000);
  open();
  window_->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  window_->ShowWindow(SW_SHOWNA);
  pumpUntilIdle();
  const RECT r = tree().getItemRect(rowOf(L"Ana"));
  POINT at{r.left + 30, (r.top + r.bottom) / 2};
  tree().ClientToScreen(&at);
  const auto click = [&](DWORD pressedAt) {
    win::InjectMouseButton(win::MouseButton::Left, true, at, nullptr, pressedAt);
    win::InjectMouseButton(win::MouseButton::Left, false, at, nullptr, pressedAt + 20);
  };
  win::InjectMouseMove(at);
  click(90000);
  pumpUntilIdle();
  win::AdvanceClock(GetDoubleClickTime() + 300);
  click(90100);
  pumpUntilIdle();
  EXPECT_EQ(std::vector<std::wstring>{L"Ana Ribeiro"}, controller_.activated);
}

TEST_F(FriendsOnlineWindowTest, RefreshWaitsForTheDirectorysTimer) {
  open();
  Directory& directory = Directory::instance();
  const int before = directory.getRefreshRequests();
  directory.setPresenceRefreshTimerExpired(true);
  clickButton(FriendsOnlineWindow::Id::friendsOnlineRefreshButton);
  EXPECT_EQ(before + 1, directory.getRefreshRequests());
  ScopedCapture capture("ADVUSERLOG");
  clickButton(FriendsOnlineWindow::Id::friendsOnlineRefreshButton);
  EXPECT_EQ(before + 1, directory.getRefreshRequests()) << "the timer runs again: ignored";
  EXPECT_TRUE(capture.logger().contains("Presence Refresh Timer has not been expired yet"));
}

TEST_F(FriendsOnlineWindowTest, TheNewPresenceModeShowsRefreshAndWaitingRequests) {
  open();
  CWnd* refresh = window_->GetDescendantWindow(FriendsOnlineWindow::Id::friendsOnlineRefreshButton);
  CWnd* requests = window_->GetDescendantWindow(FriendsOnlineWindow::Id::friendsOnlineContactRequestButton);
  Directory::instance().setPendingList({{L"sip:x@demo.quenby.test", L"X", L"FALSE"}});
  window_->onEnabledFeaturesChanged();
  EXPECT_FALSE(refresh->IsWindowVisible()) << "never without the new presence mode";
  EXPECT_FALSE(requests->IsWindowVisible());

  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nNewPresenceAlgorithm=true\n");
  window_->ShowWindow(SW_SHOWNA);
  window_->getUndockFrame().ShowWindow(SW_SHOWNA);
  window_->onEnabledFeaturesChanged();
  EXPECT_TRUE(requests->IsWindowVisible()) << "a request not acknowledged yet";
  Directory::instance().setPendingList({{L"sip:x@demo.quenby.test", L"X", L"true"}});
  window_->onEnabledFeaturesChanged();
  EXPECT_FALSE(requests->IsWindowVisible());
  Directory::instance().setPendingList({});
}

TEST_F(FriendsOnlineWindowTest, ShowStatesAndClosing) {
  open();
  for (int state : {-1, 4}) {
    ScopedCapture capture;
    EXPECT_TRUE(window_->showView(state));
    EXPECT_TRUE(capture.logger().contains("Invalid show state."));
  }
  EXPECT_FALSE(window_->showView(1));
  EXPECT_FALSE(window_->IsWindowVisible());
  window_->closeWindow();
  EXPECT_TRUE(controller_.closed);
  EXPECT_TRUE(rows().empty());
}

TEST_F(FriendsOnlineWindowTest, ThePaneIsDrawnAsTheReferencePicture) {
  ReferenceLook look;
  open();
  select({L"Ana"});
  window_->ShowWindow(SW_SHOWNA);
  window_->getUndockFrame().ShowWindow(SW_SHOWNA);
  window_->UpdateWindow();
  pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window_->getUndockFrame().m_hWnd, QUENBY_BUDDYLIST_DATA, "friends-online.png"));
}

}  // namespace
}  // namespace VRQTest

namespace VRQTest {
namespace {

VRQ::CommandNode entry(int id, const std::wstring& text, bool enabled = true) {
  VRQ::Command command(id, text, VRQ::Functor());
  command.enabled = enabled;
  return VRQ::CommandNode(command);
}

VRQ::CommandNode separator() {
  VRQ::CommandNode node = entry(14, L"");
  node.separator = true;
  return node;
}

// A contact's menu as the buddy list's controller builds it for one contact
// with a phone and e-mail, and every sharing service.
VRQ::CommandNode contactMenu() {
  VRQ::CommandNode root;
  root.addChild(entry(0, L"Call Ana Ribeiro"));
  VRQ::CommandNode& callAt = root.addChild(entry(1, L"Call Ana Ribeiro at..."));
  callAt.addChild(entry(2, L"Work: +1 555 0100"));
  callAt.addChild(entry(4, L"Mobile: +1 555 0199"));
  root.addChild(entry(7, L"Send Instant Message"));
  root.addChild(separator());
  root.addChild(entry(15, L"View Details"));
  root.addChild(entry(16, L"Friend")).checked = true;
  root.addChild(entry(17, L"Edit"));
  root.addChild(entry(18, L"Delete"));
  root.addChild(entry(6, L"Email"));
  root.addChild(separator());
  root.addChild(entry(9, L"Send File"));
  VRQ::CommandNode& sharing = root.addChild(entry(10, L"Sharing"));
  sharing.addChild(entry(11, L"Send Web Page..."));
  sharing.addChild(entry(12, L"Share Whiteboard..."));
  sharing.addChild(entry(13, L"Transfer Clipboard..."));
  return root;
}

TEST_F(FriendsOnlineWindowTest, TheContactMenuAndItsSharingMenuAreDrawnAsTheirReferencePictures) {
  ReferenceLook look;
  controller_.contextMenu = contactMenu();
  open();
  select({L"Ana"});
  std::vector<std::string> cut;
  ::testing::AssertionResult menuDrawn = ::testing::AssertionFailure();
  ::testing::AssertionResult sharingDrawn = ::testing::AssertionFailure();
  win::ScopedMenuAnswer answer([&](win::MenuLoopControl& menu) {
    // The Sharing entry is the last one; its menu opens beside it.
    const int sharing = GetMenuItemCount(menu.menu()) - 1;
    ASSERT_TRUE(menu.openPath({sharing}));
    cut = menuTextsCut(menu);
    const std::vector<HWND> popups = menu.popupWindows();
    ASSERT_EQ(2u, popups.size());
    menuDrawn = look.drawnAsReference(popups[0], QUENBY_BUDDYLIST_DATA, "contact-menu.png");
    sharingDrawn = look.drawnAsReference(popups[1], QUENBY_BUDDYLIST_DATA, "contact-menu-sharing.png");
    menu.cancel();
  });
  clickButton(FriendsOnlineWindow::Id::friendsOnlineMoreButton);
  pumpUntilIdle();
  EXPECT_TRUE(cut.empty()) << cut.front();
  EXPECT_TRUE(menuDrawn);
  EXPECT_TRUE(sharingDrawn);
}

// In either look an owner-drawn entry is drawn in the font it was measured in.
TEST_F(FriendsOnlineWindowTest, TheContactMenusTextsFitTheirEntriesInBothLooks) {
  controller_.contextMenu = contactMenu();
  open();
  select({L"Ana"});
  for (const bool classic : {true, false}) {
    SCOPED_TRACE(classic ? "classic" : "flat");
    gdi::ScopedVisualStyle style(classic ? gdi::VisualStyle::classic() : gdi::VisualStyle::flatDefault());
    std::vector<std::string> cut{"no menu"};
    win::ScopedMenuAnswer answer([&](win::MenuLoopControl& menu) {
      ASSERT_TRUE(menu.openPath({GetMenuItemCount(menu.menu()) - 1}));
      cut = menuTextsCut(menu);
      menu.cancel();
    });
    clickButton(FriendsOnlineWindow::Id::friendsOnlineMoreButton);
    pumpUntilIdle();
    EXPECT_TRUE(cut.empty()) << cut.front();
  }
}

}  // namespace
}  // namespace VRQTest

namespace VRQTest {
namespace {

std::string fileBytes(const std::wstring& path) {
  std::ifstream in(VRQ::toUtf8(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::wstring> themeList(const std::wstring& set, const std::wstring& name) {
  VRQ::Skin::SkinManager& skins = VRQ::Skin::SkinManager::instance();
  const std::wstring list = VRQ::Skin::SkinManager::getPropertySetStr(skins.getPropertySet(set), name);
  std::vector<std::wstring> files;
  for (size_t from = 0; from <= list.size();) {
    const size_t comma = std::min(list.find(L',', from), list.size());
    files.push_back(list.substr(from, comma - from));
    from = comma + 1;
  }
  return files;
}

// With new presence a contact's states each have an index of their own, and
// the theme shows each with its own picture: the one a contact's row of
// devices shows for the same state.
TEST_F(FriendsOnlineWindowTest, TheThemeShowsEachNewPresenceStateWithItsOwnPicture) {
  VRQ::Skin::SkinManager& skins = VRQ::Skin::SkinManager::instance();
  const std::vector<std::wstring> rows = themeList(L"folistitemproperties", L"presenceimages");
  const std::vector<std::wstring> devices = themeList(L"multipresuserproperties", L"statusicons");
  ASSERT_EQ(18u, rows.size());
  ASSERT_EQ(21u, devices.size());
  using VRQ::Net::PresenceStatusInfo;
  const int connected = PresenceStatusInfo::Connected;
  const std::wstring* notes[] = {&PresenceStatusInfo::Note_Available_, &PresenceStatusInfo::Note_Away_,
                                 &PresenceStatusInfo::Note_Busy_,      &PresenceStatusInfo::Note_DND_,
                                 &PresenceStatusInfo::Note_OnThePhone_, &PresenceStatusInfo::Note_Inactive_};
  std::vector<std::string> pictures;
  for (const std::wstring* note : notes) {
    SCOPED_TRACE(VRQ::toUtf8(*note));
    const int row = VRQ::UI::FriendsOnlineRow::presenceImageIndex(connected, *note, true);
    const int device = VRQ::UI::MultiPresItem::statusIconIndexFor(PresenceStatusInfo(connected, *note), true, -1);
    ASSERT_GE(row, 0);
    ASSERT_GE(device, 0);
    pictures.push_back(fileBytes(skins.resolveFilePath(rows[static_cast<size_t>(row)])));
    ASSERT_FALSE(pictures.back().empty());
    EXPECT_EQ(pictures.back(), fileBytes(skins.resolveFilePath(devices[static_cast<size_t>(device)])));
  }
  for (size_t a = 0; a < pictures.size(); ++a)
    for (size_t b = a + 1; b < pictures.size(); ++b)
      EXPECT_NE(pictures[a], pictures[b]) << VRQ::toUtf8(*notes[a]) << " and " << VRQ::toUtf8(*notes[b]);
}

}  // namespace
}  // namespace VRQTest

namespace VRQTest {
namespace {

// A group collapsed so that the list no longer needs its scroll bar: a
// second click where the first one was opens it again.
TEST_F(FriendsOnlineWindowTest, AGroupsChevronStaysWhereItWasWhenTheScrollBarGoes) {
  open();
  // Rows learn where their chevron is as they are drawn.
  window_->ShowWindow(SW_SHOWNA);
  const TreeNodeID family = rowOf(L"Family");
  ASSERT_NE(InvalidTreeNodeID, family);
  // Just too low for every row, so the list scrolls until a group closes.
  TreeNodeID last = family;
  for (TreeNodeID id = family; id != InvalidTreeNodeID; id = tree().getNextItem(id, false)) last = id;
  CRect treeClient;
  tree().GetClientRect(&treeClient);
  CRect frame;
  window_->GetWindowRect(&frame);
  const int rowsHeight = tree().getItemRect(last).bottom - tree().getItemRect(tree().getNextItem(InvalidTreeNodeID, false)).top;
  window_->SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height() + (rowsHeight - 12) - treeClient.Height(),
                        SWP_NOMOVE | SWP_NOZORDER);
  pumpUntilIdle();
  ASSERT_TRUE(tree().GetStyle() & WS_VSCROLL) << "the list scrolls";
  tree().SendMessage(WM_VSCROLL, SB_TOP, 0);
  window_->UpdateWindow();
  pumpUntilIdle();
  // The chevron: the first point of the group's row that collapses it.
  const RECT row = tree().getItemRect(family);
  const int y = (row.top + row.bottom) / 2;
  auto click = [&](int x) {
    tree().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    tree().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    tree().UpdateWindow();
    pumpUntilIdle();
  };
  int chevron = -1;
  for (int x = row.left; x < row.right && chevron < 0; x += 2) {
    click(x);
    if (tree().getNode(family)->isCollapsed()) chevron = x;
  }
  ASSERT_GE(chevron, 0) << "the group has a chevron";
  EXPECT_FALSE(tree().GetStyle() & WS_VSCROLL) << "the rows fit once the group closed";
  click(chevron);
  EXPECT_FALSE(tree().getNode(family)->isCollapsed()) << "the second click finds the chevron again";
}


// A notice of the service changes a contact's devices and its summary at
// once: the tree hears of one change of that one row, only the row's strip
// is to be repainted, and the same notice again tells nothing. With its
// group folded the row follows, and nothing is repainted.
TEST_F(FriendsOnlineWindowTest, OnePresenceNoticeIsOneChangeOfOneRowRepaintedOnlyInSight) {
  open();
  std::vector<std::wstring> expected = rows();
  const TreeNodeID ana = rowOf(L"Ana");
  window_->ShowWindow(SW_SHOWNA);
  window_->getUndockFrame().ShowWindow(SW_SHOWNA);
  window_->UpdateWindow();
  pumpUntilIdle();
  VRQ::Data::PresenceSubscriptionManager& presence = VRQ::Data::PresenceSubscriptionManager::instance();
  presence.forgetPresence();
  const RECT anaRect = tree().getItemRect(ana);
  RECT client{};
  tree().GetClientRect(&client);
  const std::vector<LONG> anaStrip{0, anaRect.top, client.right, anaRect.bottom};

  struct Case {
    const char* what;
    int state;
    const wchar_t* note;
    bool folded;
    std::size_t changesTold;  // of the row: each a state and a name change
    bool repainted;
    const wchar_t* shown;
  };
  const Case cases[] = {
      {"news in sight", 2, L"Away", false, 1, true, L"  Ana Ribeiro (Away) #2"},
      {"the same notice again", 2, L"Away", false, 0, false, L"  Ana Ribeiro (Away) #2"},
      {"news with the group folded", 2, L"Busy", true, 1, false, nullptr},
      {"news in sight again", 2, L"Available", false, 1, true, L"  Ana Ribeiro (Available) #3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tree().getNode(window_->getGroupItems().at(L"Work"))->setCollapsed(c.folded);
    tree().UpdateWindow();
    pumpUntilIdle();
    tree().ValidateRect(nullptr);
    VRQ::Net::ServicePackages::PresenceChange notice;
    notice.address = L"sip:Ana.Ribeiro@demo.quenby.test";
    const PresenceStatusInfo status(c.state, c.note);
    notice.devices[status.getDeviceType()] = status;
    WinEventRecorder heard;
    presence.onPresenceChange(notice);

    std::vector<WinEventRecord> told;
    for (const WinEventRecord& event : heard.events())
      if (event.hwnd == tree().GetSafeHwnd()) told.push_back(event);
    EXPECT_EQ(2 * c.changesTold, told.size());
    for (const WinEventRecord& event : told) EXPECT_EQ(told.front().idChild, event.idChild) << "one row only";
    RECT update{};
    EXPECT_EQ(c.repainted, tree().GetUpdateRect(&update, FALSE) != FALSE);
    if (c.repainted) {
      EXPECT_EQ(anaStrip, (std::vector<LONG>{update.left, update.top, update.right, update.bottom}));
    }
    EXPECT_EQ(c.note, window_->getTreeItemContacts().at(ana).getSummaryPresNote()) << "the row's contact follows";
    EXPECT_EQ(ana, rowOf(L"Ana")) << "the row stays";
    if (c.shown != nullptr) {
      expected[7] = c.shown;
      EXPECT_EQ(expected, rows()) << "nothing moves";
    }
  }
}

}  // namespace
}  // namespace VRQTest
