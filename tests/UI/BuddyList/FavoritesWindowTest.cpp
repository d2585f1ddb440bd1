// The favorites panes skinned from the default theme: the placeholder while
// no one is shown, the server lists' states that blank the pane, a
// not-watched favourite without presence, the Delete key taking contacts
// off the favorites; drawn as their reference pictures.
#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <win/testing.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Contacts/FavoritesController.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/Presence/FavoritesPresenceController.h"
#include "Controls/FOListItem.h"
#include "Controls/MultiPresUser.h"
#include "Skin/SkinManager.h"
#include "UI/BuddyList/FavoritesWindow.h"
#include "support/DefaultTheme.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SimpleMultiPresenceInfo.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQTest {
namespace {

using VRQ::InvalidTreeNodeID;
using VRQ::TreeNodeID;
using VRQ::Data::Directory;
using VRQ::Data::SimpleMultiPresenceInfo;
using VRQ::Net::PresenceStatusInfo;
using VRQ::UI::FavoritesPresenceWindow;
using VRQ::UI::FavoritesWindow;
using Contact = Directory::Contact;
using ContactList = std::list<Contact>;

// Drives the plain favorites pane and the one with presence against the directory singleton, and
// checks their rows, buttons, placeholder and pictures. The fixture installs the default theme, a
// test fills the directory and opens the panes it needs, and the open panes follow the directory's
// news from then on. Requests to remove contacts or to close end in the overrides here, which
// write them down and call nothing of the base class, so a recorded removal leaves the directory
// as it was.
template <class Base>
class Recording : public Base {
 public:
  Recording() : Base(VRQ::Controller::ClientData::ofRun(), VRQ::Controller::ClientContext::current().buddyList()) {}
  void removeFromFavorites(const ContactList& contacts) override {
    for (const Contact& c : contacts) removed.push_back(c.nickname);
  }
  void close() override { closed = true; }
  std::vector<std::wstring> removed;
  bool closed = false;
};

// The user's own devices are the test's.
class PresenceController : public Recording<VRQ::Controller::FavoritesPresenceController> {
 public:
  // Hands out a reference to the member below, valid only while this controller lives.
  const SimpleMultiPresenceInfo& getSelfMultiPresence() override { return self; }
  SimpleMultiPresenceInfo self{{{6, PresenceStatusInfo(2, L"Available")}, {8, PresenceStatusInfo(2, L"")}}};
};

// One argument sets three flags: a watched contact is a buddy without the favorite mark, an
// unwatched one has favorite and notWatched set and is no buddy. The address uses the nickname up
// to its first space, so Ana Ribeiro gives the user part Ana; without a space, find returns npos
// and the whole nickname is taken. Samples sharing a first name would share an address.
Contact favorite(const std::wstring& nickname, const std::wstring& group, bool watched) {
  Contact c;
  c.nickname = nickname;
  c.group = group;
  c.primaryContact = L"sip:" + nickname.substr(0, nickname.find(L' ')) + L"@demo.quenby.test";
  c.buddy = watched;
  c.favorite = !watched;
  c.notWatched = !watched;
  return c;
}

class FavoritesWindowTest : public ::testing::Test {
 protected:
  FavoritesWindowTest() {
    // Only the variable's presence counts, not its value: once it is set, the test font stays off.
    gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
    useDefaultTheme(names_);
    VRQ::Data::PreferencesManager::instance().getUserSettings().setSelfPresenceCollapsed(false);
    // The state lives in the singleton, so it is put back to 0, the state in which the panes fill.
    Directory::instance().setListState(0);
  }
  // The panes are closed and their last messages pumped while the theme is still installed. Left
  // to the members' own destruction, they would go only after this body had taken the theme away.
  ~FavoritesWindowTest() override {
    plain_.reset();
    presence_.reset();
    pumpUntilIdle();
    leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }

  // Lena is not watched, yet a device of hers is reported as Available. A pane showing no presence
  // for her therefore withholds it rather than lacking it.
  static void addSamples() {
    add(favorite(L"Ana Ribeiro", L"Work", true),
        {{6, PresenceStatusInfo(2, L"Available")}, {7, PresenceStatusInfo(2, L"Busy")}});
    add(favorite(L"Ben Okafor", L"Work", true), {{8, PresenceStatusInfo(2, L"On the Phone")}});
    add(favorite(L"Lena Vogt", L"Family", false), {{6, PresenceStatusInfo(2, L"Available")}});
  }
  // Presence is reported by address, so the contact goes in first; then come its devices and the
  // summary aggregated from them.
  static void add(const Contact& c, const std::map<int, PresenceStatusInfo>& devices) {
    Directory::instance().addContact(c);
    const SimpleMultiPresenceInfo multi(devices);
    Directory::instance().onContactMultiPresenceChanged(c.primaryContact, multi);
    Directory::instance().onContactPresenceChanged(c.primaryContact, multi.aggregate());
  }

  // Pumps before returning, so a test reads the tree after the queued work of skinning and showing
  // is done.
  void openPlain() {
    plain_.reset(new FavoritesWindow(&plainController_, nullptr));
    VRQ::Skin::SkinManager::instance().skinWindow(plain_.get(), FavoritesWindow::favoritesWindowID);
    plain_->showView(0);
    pumpUntilIdle();
  }
  void openPresence() {
    presence_.reset(new FavoritesPresenceWindow(&presenceController_, nullptr));
    VRQ::Skin::SkinManager::instance().skinWindow(presence_.get(), FavoritesPresenceWindow::favoritesPresenceWindowID);
    presence_->showView(0);
    pumpUntilIdle();
  }

  // Searches the shown contacts by exact nickname; InvalidTreeNodeID means that the contact has no
  // row.
  static TreeNodeID rowOf(VRQ::UI::FriendsOnlineWindow& window, const std::wstring& nickname) {
    for (const auto& shown : window.getTreeItemContacts())
      if (shown.second.nickname == nickname) return shown.first;
    return InvalidTreeNodeID;
  }
  // Looks through nested child windows too, not just the direct children.
  static CWnd* control(CWnd& window, int id) { return window.GetDescendantWindow(id); }

  // The picture is taken of the undock frame, so both it and the pane must be visible. SW_SHOWNA
  // shows them without activating them, and the painting is finished before the comparison.
  bool drawn(VRQ::UI::FriendsOnlineWindow& window, const std::string& name) {
    window.ShowWindow(SW_SHOWNA);
    window.getUndockFrame().ShowWindow(SW_SHOWNA);
    window.UpdateWindow();
    pumpUntilIdle();
    return look_.drawnAsReference(window.getUndockFrame().m_hWnd, QUENBY_BUDDYLIST_DATA, name);
  }

  ThemeListener names_;
  ReferenceLook look_;
  // The panes get raw pointers to the controllers, which are declared ahead of them and so are
  // destroyed after them.
  Recording<VRQ::Controller::FavoritesController> plainController_;
  PresenceController presenceController_;
  std::unique_ptr<FavoritesWindow> plain_;
  std::unique_ptr<FavoritesPresenceWindow> presence_;
};

TEST_F(FavoritesWindowTest, ThePlaceholderStandsInWhileNoOneIsShown) {
  openPlain();
  openPresence();
  EXPECT_TRUE(names_.errors.empty());
  EXPECT_TRUE(plain_->isPlaceholderShown());
  EXPECT_TRUE(presence_->isPlaceholderShown());
  // Nothing is pumped between this and the checks: the panes must have reacted by the time the
  // directory's calls return.
  add(favorite(L"Ana Ribeiro", L"Work", true), {{6, PresenceStatusInfo(2, L"Available")}});
  EXPECT_FALSE(plain_->isPlaceholderShown()) << "at the directory's news";
  EXPECT_FALSE(presence_->isPlaceholderShown());
  // The directory forgets everyone, as at a sign-out.
  Directory::instance().clearContacts();
  EXPECT_TRUE(plain_->isPlaceholderShown());
  EXPECT_TRUE(presence_->isPlaceholderShown());
}

// List states 1 and 2 blank both panes and disable refreshing; the next list
// news with a usable state fills them again.
TEST_F(FavoritesWindowTest, UnusableListsBlankThePanes) {
  // New presence mode and a request still marked false make the contact request button visible
  // while the lists are usable. Without them, finding it hidden below would prove nothing about
  // the list state.
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nNewPresenceAlgorithm=true\n");
  Directory::instance().setPendingList({VRQ::Net::XCAPTypes::ListEntry(L"sip:zoe@demo.quenby.test", L"Zoe", L"false")});
  addSamples();
  openPlain();
  openPresence();
  for (int state : {1, 2}) {
    SCOPED_TRACE(state);
    Directory::instance().onListsState(state);
    for (VRQ::UI::FriendsOnlineWindow* window : {static_cast<VRQ::UI::FriendsOnlineWindow*>(plain_.get()),
                                                 static_cast<VRQ::UI::FriendsOnlineWindow*>(presence_.get())}) {
      EXPECT_TRUE(window->getTreeItemContacts().empty());
      // The first child of the invalid ID is the first top-level row, so this also rules out group
      // rows left without contacts.
      EXPECT_EQ(InvalidTreeNodeID, window->getFriendsTree().getFirstChild(InvalidTreeNodeID));
      EXPECT_FALSE(control(*window, VRQ::UI::FriendsOnlineWindow::Id::friendsOnlineRefreshButton)->IsWindowEnabled());
      EXPECT_FALSE(
          control(*window, VRQ::UI::FriendsOnlineWindow::Id::friendsOnlineContactRequestButton)->IsWindowVisible());
    }
    // The placeholder belongs to a usable list with no one to show, not to a blanked pane.
    EXPECT_FALSE(plain_->isPlaceholderShown());
    EXPECT_FALSE(presence_->isPlaceholderShown());
    // The directory's news keep them blank.
    add(favorite(L"Cleo Marsh", L"Work", true), {});
    EXPECT_TRUE(plain_->getTreeItemContacts().empty());
    EXPECT_TRUE(presence_->getTreeItemContacts().empty());
    // Taken out again while the panes are blank, so the count after the return to state 0 is
    // three: Ana, Ben and Lena.
    Directory::instance().deleteContact(L"Cleo Marsh");

    // Also fills the panes for the next pass, so state 2 has rows to clear just as state 1 had.
    Directory::instance().onListsState(0);
    EXPECT_EQ(3u, plain_->getTreeItemContacts().size());
    EXPECT_EQ(3u, presence_->getTreeItemContacts().size());
    EXPECT_TRUE(control(*plain_, VRQ::UI::FriendsOnlineWindow::Id::friendsOnlineRefreshButton)->IsWindowEnabled());
    EXPECT_TRUE(
        control(*plain_, VRQ::UI::FriendsOnlineWindow::Id::friendsOnlineContactRequestButton)->IsWindowVisible());
    EXPECT_FALSE(plain_->isPlaceholderShown());
  }
}

TEST_F(FavoritesWindowTest, ANotWatchedFavouriteShowsNoPresence) {
  addSamples();
  openPlain();
  openPresence();
  auto* row = dynamic_cast<VRQ::UI::FOListItem*>(plain_->getFriendsTree().getNode(rowOf(*plain_, L"Lena Vogt")));
  ASSERT_NE(nullptr, row);
  EXPECT_EQ(0, row->getPresenceState());
  auto* watched = dynamic_cast<VRQ::UI::FOListItem*>(plain_->getFriendsTree().getNode(rowOf(*plain_, L"Ana Ribeiro")));
  // The counterpart: a watched contact's row does carry a state, so the 0 above is not what every
  // row reports.
  EXPECT_NE(0, watched->getPresenceState());

  const TreeNodeID lena = rowOf(*presence_, L"Lena Vogt");
  auto* user = dynamic_cast<VRQ::UI::MultiPresUser*>(presence_->getFriendsTree().getNode(lena));
  ASSERT_NE(nullptr, user);
  // The expected icon is computed from state 0 with an empty note, which ties the check to the
  // meaning and not to a fixed index.
  EXPECT_EQ(VRQ::UI::MultiPresItem::statusIconIndexFor(PresenceStatusInfo(0, L""), false, -1),
            user->getStatusIconIndex());
  EXPECT_EQ(InvalidTreeNodeID, presence_->getFriendsTree().getFirstChild(lena)) << "no device rows";
}

TEST_F(FavoritesWindowTest, TheDeleteKeyTakesTheSelectionOffTheFavorites) {
  addSamples();
  openPlain();
  VRQ::UI::SkinXtdTree& tree = plain_->getFriendsTree();
  const RECT r = tree.getItemRect(rowOf(*plain_, L"Ben Okafor"));
  // The messages go straight to the tree, so the point is in its client coordinates: 30 pixels
  // into the row, at half its height.
  const LPARAM at = MAKELPARAM(r.left + 30, (r.top + r.bottom) / 2);
  tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  tree.SendMessage(WM_LBUTTONUP, 0, at);
  // Handed to the pane directly, as the message loop would do before dispatching; true means the
  // key was consumed.
  MSG key{tree.GetSafeHwnd(), WM_KEYDOWN, VK_DELETE, 0, 0, {0, 0}};
  EXPECT_TRUE(plain_->PreTranslateMessage(&key));
  EXPECT_EQ((std::vector<std::wstring>{L"Ben Okafor"}), plainController_.removed);
  // The pane itself must not delete the contact: Delete ends a favorite, not the directory's
  // entry.
  EXPECT_TRUE(Directory::instance().contactExists(L"Ben Okafor"));
}

TEST_F(FavoritesWindowTest, TheFavoritesWithPresenceAreDrawnAsTheirReferencePicture) {
  addSamples();
  openPresence();
  EXPECT_TRUE(drawn(*presence_, "favorites-presence.png"));
}

// No samples are added, so this is the pane with its placeholder.
TEST_F(FavoritesWindowTest, AnEmptyFavoritesPaneIsDrawnAsItsReferencePicture) {
  openPlain();
  EXPECT_TRUE(drawn(*plain_, "favorites-empty.png"));
}

}  // namespace
}  // namespace VRQTest
