// The contact widgets on an X server, as a person sees them: the group
// editor, the quick-dial list with three entries and its entry dialog, two
// cards printed as the directory's card view prints them, and the dial
// field's drop list open on the recent calls and on a matching contact.
// Each capture is compared with its reference picture (flat look, test
// font); QUENBY_UPDATE_PICTURES=1 writes the references instead, and
// QUENBY_LOOK_PICTURES=<folder> draws them with the real fonts into that
// folder without comparing.
#include <afxwin.h>
#include <commctrl.h>
#include <display/Display.h>
#include <gdi/TestFont.h>
#include <gdi/VisualStyle.h>
#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ContactViewsFixture.h"
#include "Controller/Contacts/EditGroupsController.h"
#include "Controller/Contacts/EditQuickDialsController.h"
#include "Misc/StringUtils.h"
#include "UI/Contacts/AddEditQuickDialWindow.h"
#include "UI/Contacts/ContactCardWindow.h"
#include "UI/Contacts/ContactDropListBox.h"
#include "UI/Contacts/EditGroupsWindow.h"
#include "UI/Contacts/EditQuickDialsWindow.h"
#include "support/ImageFiles.h"
#include "support/X11Screen.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqnetwork/PresenceStatusInfo.h"
// Xlib last: its macros would clash with the names above.
#include "support/X11Capture.h"

namespace VRQTest {
namespace {

using VRQ::Data::Directory;
using VRQ::UI::AddEditQuickDialWindow;
using VRQ::UI::ContactCardWindow;
using VRQ::UI::ContactDropListBox;
using VRQ::UI::ContactOrigin;
using VRQ::UI::EditGroupsWindow;
using VRQ::UI::EditQuickDialsWindow;

// Screen coordinates with the border included, which is what expectReference cuts out of the
// captured screen.
RECT screenRect(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  return r;
}

// The smallest rectangle holding both, worked out in the copy of the first. A window at 20,20 to
// 320,60 and a list at 28,50 to 312,200 give 20,20 to 320,200. Screen between the two that neither
// covers lands in the picture as well.
RECT unite(RECT a, const RECT& b) {
  a.left = std::min(a.left, b.left);
  a.top = std::min(a.top, b.top);
  a.right = std::max(a.right, b.right);
  a.bottom = std::max(a.bottom, b.bottom);
  return a;
}

// A window that shows cards printed as the card view prints them: each
// card its own width, coloured for its selection state.
class CardList : public CWnd {
 public:
  // The height is taken from cards_, because the argument has been moved from by the time the body
  // runs. Two cards ask for 2 + 2 * 118 = 238 pixels, the 2 being the border's top and bottom
  // lines. The window starts hidden, so the caller shows it once the cards are ready.
  CardList(ContactCardWindow& card, std::vector<std::pair<Directory::Contact, bool>> cards)
      : card_(card), cards_(std::move(cards)) {
    CreateEx(0, nullptr, L"cards", WS_POPUP | WS_BORDER, 20, 20, 422, 2 + 118 * static_cast<int>(cards_.size()),
             nullptr, nullptr);
  }
  // The window ends while the object is still a CardList, before its members go away.
  ~CardList() override { DestroyWindow(); }

 protected:
  // One card window serves every entry: it is sized, filled, coloured and printed into a bitmap,
  // then reused for the next. Those steps have to finish for one entry before the next begins,
  // since nothing of the earlier card is kept but its copied pixels.
  afx_msg void OnPaint() {
    CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    int top = 0;
    for (const auto& entry : cards_) {
      RECT cardRect;
      card_.GetWindowRect(&cardRect);
      // The card takes the list's client width and keeps its own height. SWP_NOMOVE makes the two
      // zeros for the position meaningless.
      card_.SetWindowPos(nullptr, 0, 0, client.right, cardRect.bottom - cardRect.top, SWP_NOMOVE | SWP_NOZORDER);
      card_.onContactDisplay(entry.first, ContactOrigin::Personal);
      if (entry.second) {
        card_.setHighlightTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        card_.generateBitmap(::GetSysColor(COLOR_HIGHLIGHT));
      } else {
        // The card may still carry the highlight text colour from the entry before it, so an
        // unselected one has to reset it and not just change the background.
        card_.resetTextColor();
        card_.generateBitmap(::GetSysColor(COLOR_WINDOW));
      }
      // Measured again after the resize and the fill. The bitmap, the copy and the step to the
      // next card use this one size, so they agree with each other.
      card_.GetClientRect(&cardRect);
      CDC memory;
      memory.CreateCompatibleDC(&dc);
      CBitmap bitmap;
      // Made compatible with the paint DC and not with the memory DC, which holds a one-bit bitmap
      // when new and would give a monochrome picture.
      bitmap.CreateCompatibleBitmap(&dc, cardRect.right, cardRect.bottom);
      CBitmap* old = memory.SelectObject(&bitmap);
      // WM_PRINT makes the card draw itself into the memory DC, frame, background and child
      // windows included, so it needs no place of its own on the screen.
      card_.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(memory.m_hDC),
                        PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN | PRF_OWNED);
      // Drawn after the card has been printed, because the focus rectangle inverts the pixels
      // already there.
      if (entry.second) {
        RECT focus = {0, 0, cardRect.right, cardRect.bottom};
        memory.DrawFocusRect(&focus);
      }
      dc.BitBlt(0, top, cardRect.right, cardRect.bottom, &memory, 0, 0, SRCCOPY);
      // The bitmap is destroyed before the memory DC, being declared later, and GDI does not
      // delete a bitmap that is still selected. The old one therefore goes back in first.
      memory.SelectObject(old);
      top += cardRect.bottom;
    }
  }
  DECLARE_MESSAGE_MAP()

 private:
  // Not owned: the card must outlive this window, since each paint draws through it.
  ContactCardWindow& card_;
  // The contact and whether it is drawn as selected, from top to bottom.
  std::vector<std::pair<Directory::Contact, bool>> cards_;
};

BEGIN_MESSAGE_MAP(CardList, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

// The dial field as the call dock holds it, with the hosts' skin values.
class DialWindow : public CWnd {
 public:
  // The parent window is created first because the field is made as its child. The properties
  // follow, and doneSkinning comes after the last of them.
  DialWindow() {
    CreateEx(0, nullptr, L"dial", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 300, 40, nullptr, nullptr);
    field.create(this, 6303);
    field.setBounds(8, 8, 284, 22);
    field.setProperty(L"textfont", L"Tahoma");
    field.setProperty(L"textsize", L"11");
    field.setProperty(L"imagesize", L"17,17");
    field.setProperty(L"maxitems", L"10");
    field.setProperty(L"alternatecolor", L"235,235,235");
    // One picture a line, as the hosts' skins list them.
    field.setProperty(L"imagelist",
                      L"img/contacts/sipIcon.png\nimg/contacts/workIcon.png\nimg/contacts/homeIcon.png\n"
                      L"img/contacts/mobileIcon.png\nimg/contacts/pagerIcon.png\ncall-placed.png\ncall-received.png\n"
                      L"presence-unknown.png\npresence-unavailable.png\npresence-away.png\npresence-connected.png\n"
                      L"presence-active.png\npresence-onphone.png");
    field.doneSkinning();
  }
  // The field goes before its parent. The other way round, destroying the parent would take the
  // child window with it while the field object still stands.
  ~DialWindow() override {
    field.DestroyWindow();
    DestroyWindow();
  }
  ContactDropListBox field;
};

// Supplies the X server and the flat style to the tests below. The server is put up in SetUp and
// taken off in TearDown, so windows belong in the test body, where they are made after the one and
// gone before the other.
class ContactWidgetsScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override { server_.put(); }
  void TearDown() override { server_.takeOff(); }

  // Shows what the windows drew and compares the screen's rectangle with
  // the reference picture.
  void expectReference(const RECT& r, const std::string& name) {
    // The order matters: the pump lets the windows paint, the sync brings the drawing through to
    // the server, and then the screen is read. Captured earlier, the picture could miss part of
    // the drawing.
    pumpUntilIdle();
    display::sync();
    // A mismatch is recorded without ending the test, so the pictures after it are still compared.
    EXPECT_TRUE(VRQTest::screenDrawnAsReference(server_.name(), r, QUENBY_CONTACTS_DATA, name));
  }

  X11Screen server_{"800x600x24"};
  gdi::ScopedVisualStyle style_{gdi::VisualStyle::flatDefault()};
};

// The editors' windows through the view manager, as the program opens them.
class EditorScreens : public ContactWidgetsScreenshotTest {};

TEST_F(EditorScreens, TheGroupEditorQuickDialListAndEntryDialogLookAsTheirReferences) {
  // The views fixture is a local object and not a base class, so its constructor runs after SetUp
  // has put the server up and its destructor runs before TearDown. It needs a TestBody to be
  // instantiated, as googletest leaves that method pure virtual.
  struct Views : ContactViewsFixture {
    using ContactViewsFixture::open;
    void TestBody() override {}
  } views;
  // The directory is shared by the whole process, so groups left by another test would show up in
  // the picture.
  for (const std::wstring& group : Directory::instance().getGroups()) Directory::instance().deleteGroup(group);
  for (const wchar_t* group : {L"Family", L"Friends", L"Work"}) Directory::instance().addGroup(group);
  auto* groups = views.open<EditGroupsWindow>(VRQ::Controller::EditGroupsController::Id::editGroupsWindowID);
  ASSERT_NE(nullptr, groups);
  groups->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  // Row 0 is the line for typing a new group, so the rows are Family at 1, Friends at 2 and Work
  // at 3. The picture has Friends selected.
  groups->groupList().SetItemState(2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  expectReference(screenRect(groups->m_hWnd), "edit-groups.png");
  // Closed before the quick-dial list opens at the same place on the screen.
  groups->SendMessage(WM_CLOSE);
  pumpUntilIdle();
  for (const std::wstring& group : Directory::instance().getGroups()) Directory::instance().deleteGroup(group);

  VRQ::Data::UserPrefs& prefs = VRQ::Data::PreferencesManager::instance().getUserPrefs();
  // The middle entry has digits to send after the call is answered or placed, the other two have
  // none, so the picture shows that column both filled and empty.
  prefs.assignContacts(
      {{L"Pizza Roma", L"+1 555 0101"}, {L"Conference bridge", L"+1 555 0150", L"4411#"}, {L"Help desk", L"2200"}});
  auto* quickDials = views.open<EditQuickDialsWindow>(VRQ::Controller::EditQuickDialsController::kViewId);
  ASSERT_NE(nullptr, quickDials);
  quickDials->SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  quickDials->grid().setSelected(1);
  expectReference(screenRect(quickDials->m_hWnd), "edit-quick-dials.png");

  // The edit button works on the selected row and is disabled without one.
  quickDials->grid().setSelected(1);
  // Set by the handler below. If the dialog never came up, its picture would never be compared,
  // and without this flag the test would pass all the same.
  bool seen = false;
  {
    // In place before the click, because the dialog runs a modal loop of its own and the test gets
    // control inside it through this handler. The picture is therefore taken while the dialog is
    // still up.
    win::ScopedModalAnswer answer([this, &seen](win::ModalLoop& loop) {
      auto* dialog = dynamic_cast<AddEditQuickDialWindow*>(CWnd::FromHandlePermanent(loop.window()));
      if (dialog == nullptr) return;
      seen = true;
      dialog->SetWindowPos(nullptr, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      expectReference(screenRect(dialog->m_hWnd), "add-edit-quick-dial.png");
      // Ends the dialog without a button, otherwise its loop would go on waiting for one.
      loop.end(1);
    });
    quickDials->SendMessage(WM_COMMAND, MAKEWPARAM(EditQuickDialsWindow::Id::editQuickDialsEditButton, BN_CLICKED), 0);
    pumpUntilIdle();
  }
  EXPECT_TRUE(seen) << "the entry dialog came up";
  quickDials->SendMessage(WM_COMMAND, MAKEWPARAM(EditQuickDialsWindow::Id::editQuickDialsCancelButton, BN_CLICKED), 0);
  pumpUntilIdle();
  // The preferences outlast this test, so the list is left empty for the next.
  prefs.assignContacts({});
}

TEST_F(ContactWidgetsScreenshotTest, CardsPrintedForAContactWithAPhotoLookAsTheirReference) {
  // Held by pointer so that the test font can be left out when the pictures are for looking at,
  // and otherwise lasts to the end of the test.
  std::unique_ptr<gdi::ScopedTestFontEverywhere> font;
  if (std::getenv("QUENBY_LOOK_PICTURES") == nullptr) font = std::make_unique<gdi::ScopedTestFontEverywhere>();
  ThemeListener theme;
  useDefaultTheme(theme);
  ImageFolder images;
  std::vector<DWORD> portrait(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The head is a disc of radius 14 around 32,26. The shoulders are a disc of radius 26 around
      // 32,70, cut off by the picture's lower edge: row 45 has them from x = 25 to 39 and row 63
      // from 7 to 57. The corner 0,0 is 1024 + 676 = 1700 from the head's centre, squared, well
      // over 196, and so is background.
      const int dx = x - 32, dy = y - 26;
      const bool head = dx * dx + dy * dy < 14 * 14;
      const bool body = y > 44 && dx * dx + (y - 70) * (y - 70) < 26 * 26;
      portrait[static_cast<size_t>(y * 64 + x)] = head || body ? 0xFFD8A070 : 0xFF5A8CC8;
    }
  const std::wstring photo = images.writePng("ann.png", 64, 64, portrait);
  {
    // This block ends the card and the list before the theme is left below.
    ContactCardWindow card;
    VRQ::Skin::SkinManager::instance().skinWindow(&card, ContactCardWindow::VIEW_ID);
    Directory::Contact ann;
    ann.nickname = L"ann";
    ann.firstName = L"Ann";
    ann.lastName = L"Lee";
    ann.primaryContact = L"sip:ann.lee@one.example";
    ann.emailAddress = L"ann.lee@one.example";
    ann.businessPhoneNumber = L"+1 555 0100";
    ann.mobile = L"+1 555 0199";
    ann.group = L"Work";
    ann.buddy = true;
    ann.photoURL = L"file://" + photo;
    Directory::Contact bob;
    bob.nickname = L"bob";
    bob.firstName = L"Bob";
    bob.lastName = L"Okafor";
    bob.primaryContact = L"sip:bob@one.example";
    bob.homePhoneNumber = L"+1 555 0123";
    bob.group = L"Family";
    bob.ringSoundPath = L"/sounds/bell.wav";
    // The selected card comes first, so the second also shows that the highlight colours do not
    // carry over. The list is declared after the card it refers to and so is destroyed before it.
    CardList list(card, {{ann, true}, {bob, false}});
    list.ShowWindow(SW_SHOWNA);
    // Paints at once, so theme errors raised while the cards are drawn are already recorded at the
    // next line.
    list.UpdateWindow();
    EXPECT_TRUE(theme.errors.empty());
    expectReference(screenRect(list.m_hWnd), "contact-cards.png");
  }
  pumpUntilIdle();
  leaveDefaultTheme();
}

TEST_F(ContactWidgetsScreenshotTest, TheDropListOpenOnRecentCallsAndOnAMatchingContact) {
  std::unique_ptr<gdi::ScopedTestFontEverywhere> font;
  if (std::getenv("QUENBY_LOOK_PICTURES") == nullptr) font = std::make_unique<gdi::ScopedTestFontEverywhere>();
  ThemeListener theme;
  useDefaultTheme(theme);
  VRQ::Data::SessionLog& log = VRQ::Data::SessionLog::instance();
  log.attach(nullptr);
  // Three placed calls and two received ones. Ann's address comes once in either direction, and
  // one address carries an access code.
  for (auto call : {std::make_pair(L"sip:ann.lee@one.example", false), std::make_pair(L"sip:2200@one.example", false),
                    std::make_pair(L"sip:accesscode=4411@meet.one.example", false),
                    std::make_pair(L"sip:bob@one.example", true), std::make_pair(L"sip:ann.lee@one.example", true)}) {
    VRQ::Data::CallLogger::CallLogEntry entry;
    entry.address = VRQ::FullSipAddress(call.first);
    entry.isIncoming = call.second;
    log.addCallLogEntry(entry);
  }
  // Held by pointer so that the window can be destroyed before the theme is left, while the font
  // and the listener live on.
  auto made = std::make_unique<DialWindow>();
  {
    DialWindow& window = *made;
    window.field.updateNewCallList(false);
    window.field.ShowDropDown(TRUE);
    pumpUntilIdle();
    COMBOBOXINFO info = {};
    // GetComboBoxInfo fails unless the size is filled in beforehand.
    info.cbSize = sizeof info;
    window.field.GetComboBoxInfo(&info);
    // The open list is a window of its own that reaches outside the dial window, so the picture
    // covers both rectangles.
    expectReference(unite(screenRect(window.m_hWnd), screenRect(info.hwndList)), "drop-list-recent.png");
    window.field.ShowDropDown(FALSE);

    Directory::Contact ann;
    ann.nickname = L"ann";
    ann.firstName = L"Ann";
    ann.lastName = L"Lee";
    ann.primaryContact = L"sip:ann.lee@one.example";
    ann.mobile = L"+1 555 0199";
    ann.summaryPresence = VRQ::Net::PresenceStatusInfo(2, L"");
    Directory::Contact andy;
    andy.nickname = L"andy";
    andy.mobile = L"+1 555 0177";
    Directory::Contact logged;
    logged.nickname = L"anders";
    logged.primaryContact = L"sip:anders@two.example";
    // The test hands over the matches itself, grouped in three lists of which the last is empty.
    // The nicknames ann, andy and anders all begin with the typed "an".
    std::vector<Directory::ContactList> lists = {{ann, andy}, {logged}, {}};
    window.field.SetWindowText(L"an");
    window.field.updateContactsList(lists, true, false);
    pumpUntilIdle();
    // The list's handle from the first picture still holds, since a combo box keeps its list
    // window for life. There is no ShowDropDown here: updateContactsList is expected to have
    // opened the list.
    expectReference(unite(screenRect(window.m_hWnd), screenRect(info.hwndList)), "drop-list-search.png");
    window.field.ShowDropDown(FALSE);
  }
  made.reset();
  EXPECT_TRUE(theme.errors.empty());
  log.attach(nullptr);
  pumpUntilIdle();
  leaveDefaultTheme();
}

}  // namespace
}  // namespace VRQTest
