/*
 * Drives the window for adding or editing a contact with typed characters and clicks, then checks
 * the controls and what the directory has stored. The fixture sends the controller's requests to
 * close a view or drop a controller to its own view manager, so a successful save can be seen as
 * the view disappearing. A null record opens the window for a new contact, a filled one for
 * editing. Messages have to be pumped between an action and the check of its result. The last test
 * builds the same fixture by hand to compare the window with reference pictures.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controller/Directory/AddEditContactController.h"
#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "SmallDialogFixture.h"
#include "UI/Directory/AddEditContactWindow.h"
#include "support/ClientState.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/UiInput.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"

namespace dialogtest {
namespace {

using VRQ::Controller::AddEditContactController;
using VRQ::Data::Directory;
using VRQ::UI::AddEditContactWindow;

// The controller's boxes and view ends go to the fixture's view manager.
struct OnTheFixturesViews : VRQ::Controller::BuddyListServices {
  explicit OnTheFixturesViews(VRQ::UI::ViewManager& views) : views_(views) {}
  // The controller closes its window through this call, which is how a test sees the view go after
  // a save.
  void destroyView(unsigned long viewId) override { views_.destroyView(viewId, true); }
  void removeController(unsigned long viewId) override { views_.removeController(viewId); }
  VRQ::UI::ViewManager& views_;
};

class AddEditContactWindowTest : public SmallDialogFixture {
 public:
  // The base class has made views_ by now. The view has to be registered before the first open,
  // and the services must be in the context before a controller asks for them.
  AddEditContactWindowTest() : services_(*views_) {
    VRQ::setMainActionQueue(&host_.queue);
    client_.context.use(services_);
    VRQ::UI::registerAddEditContactView(*views_);
    // Gives the group box an entry besides its first one, which the add test picks by position.
    Directory::instance().addGroup(L"Team");
    VRQ::Data::PreferencesManager::instance().getMiscPrefs().setDefaultPreferredPhoneType(0);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
  }
  // The views and controllers go while services_ and client_ still exist. The members are
  // destroyed after this body, and a controller ending later would call on services that are gone.
  ~AddEditContactWindowTest() override {
    views_->destroyAllViews();
    views_->destroyAllControllers();
  }

  // Null opens the window for a new contact, a record for editing that one. The result is null
  // when the view is missing or of another type, so tests assert on it before use.
  AddEditContactWindow* open(Directory::Contact* record) {
    EXPECT_EQ(AddEditContactController::kViewId, views_->createView(AddEditContactController::kViewId, record, false));
    views_->showView(AddEditContactController::kViewId, 0);
    VRQTest::pumpUntilIdle();
    return dynamic_cast<AddEditContactWindow*>(views_->getView(AddEditContactController::kViewId));
  }

  // Types into the fields instead of setting their text, so the edits see characters as from a
  // keyboard. Static, because the picture test calls it too.
  static void fill(AddEditContactWindow& window) {
    typeChars(window.nicknameEdit_.m_hWnd, L"zoe");
    typeChars(window.sipEdit_.m_hWnd, L"sip:zoe@example.com");
    typeChars(window.firstNameEdit_.m_hWnd, L"Zoe");
    typeChars(window.lastNameEdit_.m_hWnd, L"Zimmer");
    typeChars(window.emailEdit_.m_hWnd, L"zoe@example.com");
    typeChars(window.mobileEdit_.m_hWnd, L"555 0199");
  }

  // Declared before client_ and so destroyed after it, as the client's context refers to these
  // services.
  OnTheFixturesViews services_;
  VRQTest::ClientState client_;
};

TEST_F(AddEditContactWindowTest, AContactTypedAndAddedIsStoredAndTheWindowCloses) {
  AddEditContactWindow* window = open(nullptr);
  ASSERT_NE(nullptr, window);
  EXPECT_FALSE(window->deleteButton_.IsWindowEnabled()) << "nothing to delete in add mode";
  fill(*window);
  // SetCurSel changes the box without notifying its parent, so the selection message is sent by
  // hand. Without it the window would not hear of the choice.
  window->groupCombo_.SetCurSel(1);
  ::SendMessageW(window->m_hWnd, WM_COMMAND,
                 MAKEWPARAM(AddEditContactWindow::Id::addEditContactGroupComboBox, CBN_SELENDOK),
                 reinterpret_cast<LPARAM>(window->groupCombo_.m_hWnd));
  click(window->addButton_.m_hWnd);
  VRQTest::pumpUntilIdle();
  ASSERT_TRUE(Directory::instance().contactExists(L"zoe"));
  // The directory finds contacts by nickname. The window has closed by now, so its pointer is no
  // longer used.
  const Directory::Contact zoe = Directory::instance().getContact(L"zoe");
  EXPECT_EQ(L"sip:zoe@example.com", zoe.primaryContact);
  EXPECT_EQ(L"Team", zoe.group);
  EXPECT_EQ(L"555 0199", zoe.mobile);
  EXPECT_EQ(nullptr, views_->getView(AddEditContactController::kViewId));
}

// Keys still waiting in the window's input when Save is clicked reach the
// field before the click: the address is stored whole, never as far as the
// field had got when the click came in.
TEST_F(AddEditContactWindowTest, TypingStillQueuedWhenSaveIsClickedIsStoredWhole) {
  AddEditContactWindow* window = open(nullptr);
  ASSERT_NE(nullptr, window);
  typeChars(window->nicknameEdit_.m_hWnd, L"ana");
  typeChars(window->sipEdit_.m_hWnd, L"sip:ana@example.com");
  // Typed keys go to the window with the focus, so the focus is set and pumped through before any
  // are queued.
  window->SetForegroundWindow();
  window->emailEdit_.SetFocus();
  VRQTest::pumpUntilIdle();
  // Keys and the click queued together, nothing taken in between.
  VRQTest::typeText(L"ana.edwards@example.com");
  RECT button{};
  ::GetClientRect(window->addButton_.m_hWnd, &button);
  // Aimed at the middle of the button. With the keys still waiting, this click must not overtake
  // them: a save that ran first would store a shorter address or none.
  VRQTest::clickAt(window->addButton_.m_hWnd, POINT{button.right / 2, button.bottom / 2});
  VRQTest::pumpUntilIdle();
  ASSERT_TRUE(Directory::instance().contactExists(L"ana"));
  EXPECT_EQ(L"ana.edwards@example.com", Directory::instance().getContact(L"ana").emailAddress);
}

TEST_F(AddEditContactWindowTest, ARefusedSaveKeepsTheWindowAndTheForm) {
  Directory::Contact ann;
  // Takes the nickname that fill() types, under another address, so the two records can be told
  // apart afterwards.
  ann.nickname = L"zoe";
  ann.primaryContact = L"sip:other@example.com";
  Directory::instance().addContact(ann);
  AddEditContactWindow* window = open(nullptr);
  ASSERT_NE(nullptr, window);
  fill(*window);
  click(window->addButton_.m_hWnd);
  VRQTest::pumpUntilIdle();
  // The same window must still be registered, not a new one, with the typed texts in it. The last
  // check shows that the stored contact was not overwritten.
  ASSERT_EQ(window, views_->getView(AddEditContactController::kViewId)) << "the nickname is taken";
  EXPECT_EQ(L"sip:zoe@example.com", textOf(window->sipEdit_.m_hWnd));
  EXPECT_EQ(L"sip:other@example.com", Directory::instance().getContact(L"zoe").primaryContact);
}

TEST_F(AddEditContactWindowTest, WithPresenceListsWatchingTicksFavoriteAndOffersPreAuthorize) {
  // Set before the window opens, because it decides which boxes are shown.
  VRQ::Data::KeswinIni::instance().usePresenceLists = true;
  Directory::Contact ann;
  ann.nickname = L"ann";
  ann.primaryContact = L"sip:ann@example.com";
  // Marks ann as watched; no favourite flag is set on her. The Favorite tick seen below therefore
  // comes from the watching.
  ann.buddy = true;
  Directory::instance().addContact(ann);
  AddEditContactWindow* window = open(&ann);
  ASSERT_NE(nullptr, window);
  EXPECT_FALSE(window->friendCheck_.IsWindowVisible());
  EXPECT_TRUE(window->watchCheck_.isChecked());
  EXPECT_TRUE(window->favoriteCheck_.isChecked()) << "watched is favourite, whatever the stored flag";
  EXPECT_TRUE(window->preAuthorizeCheck_.IsWindowVisible());
  // Visible but disabled, as ann is being watched already. It becomes available below, when
  // watching is switched off and on again.
  EXPECT_FALSE(window->preAuthorizeCheck_.IsWindowEnabled());
  // The state is set first and the click reported after it, so the window's handler finds the new
  // state in the box.
  window->watchCheck_.setChecked(false);
  ::SendMessageW(window->m_hWnd, WM_COMMAND,
                 MAKEWPARAM(AddEditContactWindow::Id::addEditContactWatchContactCheckBox, BN_CLICKED),
                 reinterpret_cast<LPARAM>(window->watchCheck_.m_hWnd));
  EXPECT_TRUE(window->favoriteCheck_.isChecked()) << "unwatching never unticks Favorite";
  window->watchCheck_.setChecked(true);
  ::SendMessageW(window->m_hWnd, WM_COMMAND,
                 MAKEWPARAM(AddEditContactWindow::Id::addEditContactWatchContactCheckBox, BN_CLICKED),
                 reinterpret_cast<LPARAM>(window->watchCheck_.m_hWnd));
  EXPECT_TRUE(window->preAuthorizeCheck_.IsWindowEnabled());
  EXPECT_TRUE(window->preAuthorizeCheck_.isChecked());
}

TEST(AddEditContactLookTest, TheAddWindowEmptyAndFilledAreDrawnAsTheirPictures) {
  // Made before the fixture, so that the look is in force when the window is created. That is why
  // this is a plain TEST with the fixture as a local object, which needs a TestBody to be
  // instantiated.
  VRQTest::ReferenceLook look;
  struct Fixture : AddEditContactWindowTest {
    void TestBody() override {}
  } fixture;
  AddEditContactWindow* window = fixture.open(nullptr);
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(look.drawnAsReference(window->m_hWnd, QUENBY_UIDIRECTORY_DATA, "add-contact-empty.png"));
  AddEditContactWindowTest::fill(*window);
  // Lets the typed texts be drawn before the second picture is taken.
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window->m_hWnd, QUENBY_UIDIRECTORY_DATA, "add-contact-filled.png"));
}

}  // namespace
}  // namespace dialogtest
