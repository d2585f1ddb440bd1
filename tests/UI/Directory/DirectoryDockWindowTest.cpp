// The directory dock skinned from the default theme: its controls placed,
// its buttons driven by the selection and the lists, and its picture.

#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Context/ClientContext.h"
#include "Controller/Directory/DirectoryDockController.h"
#include "Controls/WindowText.h"
#include "Misc/MainActionQueue.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/Contacts/ContactCardWindow.h"
#include "UI/Directory/DirectoryDockWindow.h"
#include "ViewKit/Views/IManagedView.h"
#include "support/DefaultTheme.h"
#include "support/ImageFiles.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using VRQ::Controller::DirectoryDockController;
using VRQ::UI::DirectoryDockWindow;
typedef VRQ::Data::Directory::Contact Contact;

class DirectoryDockWindowTest : public ::testing::Test {
 protected:
  DirectoryDockWindowTest() {
    gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
    VRQ::setMainActionQueue(&queue);
    VRQTest::useDefaultTheme(names_);
    // Column widths kept by an earlier test must not reach this one.
    VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(scratch_.path()), true);
    struct Person {
      const wchar_t *nick, *first, *last, *group, *email;
      bool buddy;
    } people[] = {{L"ana", L"Ana", L"Ribeiro", L"Work", L"ana@example.com", true},
                  {L"ben", L"Ben", L"Okafor", L"Work", L"", true},
                  {L"elena", L"Elena", L"Petrova", L"", L"elena@example.com", false},
                  {L"jonas", L"Jonas", L"Berg", L"Family", L"", false}};
    for (const Person& p : people) {
      Contact c;
      c.nickname = p.nick;
      c.firstName = p.first;
      c.lastName = p.last;
      c.group = p.group;
      c.emailAddress = p.email;
      c.primaryContact = std::wstring(L"sip:") + p.nick + L"@example.com";
      c.businessPhoneNumber = L"+1 555 0100";
      VRQ::Data::Directory::instance().addContact(c);
    }
  }
  ~DirectoryDockWindowTest() override {
    window_.reset();
    controller_.reset();
    VRQTest::pumpUntilIdle();
    VRQTest::leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }
  void open() {
    controller_ = std::make_unique<DirectoryDockController>(VRQ::Controller::ClientData::ofRun(),
                                                            VRQ::Controller::ClientContext::current().buddyList());
    window_ = std::make_unique<DirectoryDockWindow>(controller_.get(), nullptr);
    VRQ::Skin::SkinManager::instance().skinWindow(window_.get(), DirectoryDockWindow::Id::directoryDockWindowID);
    VRQTest::pumpUntilIdle();
    window_->directoryView().onContactsUpdated(VRQ::Data::Directory::instance().getContacts());
  }
  bool enabled(int id) { return window_->button(id).IsWindowEnabled() != FALSE; }
  bool shown(int id) { return (window_->button(id).GetStyle() & WS_VISIBLE) != 0; }

  VRQTest::ScratchFolder scratch_;
  VRQTest::ThemeListener names_;
  VRQTest::ManualActionQueue queue;
  std::unique_ptr<DirectoryDockController> controller_;
  std::unique_ptr<DirectoryDockWindow> window_;
};

TEST_F(DirectoryDockWindowTest, TheSkinPlacesTheViewAndTheButtonsFollowTheSelection) {
  open();
  VRQ::UI::SkinGrid& rows = window_->directoryView().listView();
  CRect bounds;
  rows.GetWindowRect(&bounds);
  EXPECT_GT(bounds.Width(), 200);
  EXPECT_GT(bounds.Height(), 100);
  ASSERT_EQ(4u, rows.getItemCount());
  EXPECT_FALSE(enabled(DirectoryDockWindow::Id::directoryDockDeleteContactButton));
  EXPECT_FALSE(enabled(DirectoryDockWindow::Id::directoryDockEmailButton));
  EXPECT_FALSE(shown(DirectoryDockWindow::Id::directoryDockRefreshButton));
  EXPECT_FALSE(shown(DirectoryDockWindow::Id::directoryDockContactRequestButton));

  rows.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  rows.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(enabled(DirectoryDockWindow::Id::directoryDockDeleteContactButton));
  EXPECT_TRUE(enabled(DirectoryDockWindow::Id::directoryDockEditContactButton));
  EXPECT_FALSE(enabled(DirectoryDockWindow::Id::directoryDockActivateContactButton));
  EXPECT_TRUE(enabled(DirectoryDockWindow::Id::directoryDockEmailButton));
}

TEST_F(DirectoryDockWindowTest, OpenedByThePersonWhatTheyTypeGoesIntoTheSearchField) {
  open();
  VRQ::UI::SkinEdit& search = window_->directoryView().searchEdit();
  // The keyboard was elsewhere in the dock, as on the button that opened it.
  window_->button(DirectoryDockWindow::Id::directoryDockAddContactButton).SetFocus();
  EXPECT_FALSE(window_->showView(VRQ::UI::IManagedView::SHOW));
  EXPECT_TRUE(window_->directoryView().isFocusOnSearchForEdit());
  VRQTest::typeText(L"ana");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(L"ana", VRQ::UI::windowTextOf(search));
  // Shown by itself, it leaves the keyboard where it was.
  window_->button(DirectoryDockWindow::Id::directoryDockAddContactButton).SetFocus();
  window_->showView(VRQ::UI::IManagedView::SHOW_UNASKED);
  EXPECT_FALSE(window_->directoryView().isFocusOnSearchForEdit());
}

TEST_F(DirectoryDockWindowTest, ContactRequestButtonByThePendingListAndTheListState) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nUsePresenceLists=1\n");
  open();
  VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
  directory.setPendingList({VRQ::Net::XCAPTypes::ListEntry(L"sip:x@example.com", L"X", L"False")});
  directory.setListState(0);
  window_->onXCAPUpdate();
  EXPECT_TRUE(shown(DirectoryDockWindow::Id::directoryDockContactRequestButton));
  directory.setListState(2);
  window_->onXCAPUpdate();
  EXPECT_FALSE(shown(DirectoryDockWindow::Id::directoryDockContactRequestButton));
  EXPECT_FALSE(enabled(DirectoryDockWindow::Id::directoryDockRefreshButton));
  directory.setListState(0);
  directory.setPendingList({VRQ::Net::XCAPTypes::ListEntry(L"sip:x@example.com", L"X", L"true")});
  window_->onXCAPUpdate();
  EXPECT_FALSE(shown(DirectoryDockWindow::Id::directoryDockContactRequestButton));
  directory.setPendingList({});
}

TEST_F(DirectoryDockWindowTest, TheListAndTheCardsAreDrawnAsTheirPictures) {
  VRQTest::ReferenceLook look;
  open();
  window_->ShowWindow(SW_SHOWNA);
  window_->getUndockFrame().ShowWindow(SW_SHOWNA);
  window_->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window_->getUndockFrame().m_hWnd, QUENBY_UIDIRECTORY_DATA, "directory-list.png"));
  window_->directoryView().onCardViewButtonClicked();
  window_->directoryView().cardView().SetSel(1, TRUE);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(4, window_->directoryView().cardView().GetCount());
  EXPECT_TRUE(look.drawnAsReference(window_->getUndockFrame().m_hWnd, QUENBY_UIDIRECTORY_DATA, "directory-cards.png"));
}

TEST_F(DirectoryDockWindowTest, APersonalContactsPhotoIsDrawnOnItsCard) {
  // A photo of the contact's own, chosen as a file: a face of two colours,
  // taller than wide, so that its place and aspect show.
  VRQTest::ImageFolder photos;
  std::vector<DWORD> pixels(40 * 60, 0xFF3060A0u);
  for (int y = 10; y < 34; ++y)
    for (int x = 8; x < 32; ++x) pixels[y * 40 + x] = 0xFFF0C8A0u;
  Contact ana = VRQ::Data::Directory::instance().getContact(L"ana");
  ana.photoURL = L"file://" + photos.writePng("ana.png", 40, 60, pixels);
  VRQ::Data::Directory::instance().modifyContact(L"ana", ana);
  VRQTest::ReferenceLook look;
  open();
  window_->ShowWindow(SW_SHOWNA);
  window_->getUndockFrame().ShowWindow(SW_SHOWNA);
  window_->directoryView().onCardViewButtonClicked();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(
      look.drawnAsReference(window_->getUndockFrame().m_hWnd, QUENBY_UIDIRECTORY_DATA, "directory-cards-photo.png"));
}

TEST_F(DirectoryDockWindowTest, TemplateCardsArePrintedFromTheContactCardWindow) {
  VRQTest::ReferenceLook look;
  open();
  VRQ::UI::DirectoryView& view = window_->directoryView();
  view.setProperty(L"usecardtemplate", L"true");
  EXPECT_EQ(nullptr, view.contactCard());
  window_->ShowWindow(SW_SHOWNA);
  window_->getUndockFrame().ShowWindow(SW_SHOWNA);
  view.onCardViewButtonClicked();
  ASSERT_NE(nullptr, view.contactCard());
  // A card is as tall as the card skin's main container.
  CRect card;
  view.contactCard()->getMainContainer()->GetWindowRect(&card);
  EXPECT_EQ(card.Height(), view.cardView().GetItemHeight(0));
  EXPECT_NE(120, view.cardView().GetItemHeight(0));
  view.cardView().SetSel(1, TRUE);
  window_->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(
      look.drawnAsReference(window_->getUndockFrame().m_hWnd, QUENBY_UIDIRECTORY_DATA, "directory-template-cards.png"));
  // The next skin decides again: the card window goes with the old one.
  view.resetProperties();
  EXPECT_EQ(nullptr, view.contactCard());
}

}  // namespace
