// The conference page, in the tests' theme that lists it: the addresses of
// the profile's conference group, removed here, added elsewhere while the
// window is open, and what OK and Close store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListThemeFixture.h"
#include "PrefsPageFixture.h"
#include "UI/Preferences/ConferencePrefsPage.h"
#include "support/MessagePump.h"
#include "vrqdata/ConferencePrefs.h"
#include "vrqdata/PreferencesManager.h"

namespace prefspagetest {
namespace {

using VRQ::UI::ConferencePrefsPage;
using VRQ::UI::PreferencesPage;
using VRQ::UI::PreferencesWindow;
using Addresses = VRQ::Data::ConferencePrefs::AddressSet;

// Checks how the address grid of the conference page and the stored conference group follow each
// other. A test stores a list, opens the page under the list theme, removes rows with the button
// or the Delete key, ends with OK or Close and reads the group back with stored(). Removals stay
// in the page until OK writes them, and Close drops them. An address added to the preferences
// meanwhile goes the other way and shows in the grid at once.
VRQ::Data::ConferencePrefs& conference() { return VRQ::Data::PreferencesManager::instance().getConferencePrefs(); }
Addresses stored() {
  Addresses addresses;
  conference().getAddressSet(addresses);
  return addresses;
}

class ConferencePrefsPageTest : public PrefsPageFixture {
 protected:
  ConferencePrefsPage* openConference() {
    // Must come before open, because the window lists this page only under that theme. The
    // category appears there under its key, so the key is also the name passed to open.
    useListTheme();
    PreferencesWindow* opened = open(
        [this](VRQ::Controller::PreferencesController* controller, const VRQ::UI::PreferencesServices& services,
               std::vector<std::unique_ptr<PreferencesPage>>& pages) {
          pages.push_back(std::make_unique<ConferencePrefsPage>(controller, services));
          page_ = static_cast<ConferencePrefsPage*>(pages.back().get());
          return std::vector<PreferencesWindow::PageSlot>{
              {page_, VRQ::UI::PrefsCategory::CONFERENCE, ConferencePrefsPage::Id::conferencePrefsPage}};
        },
        L"PREFERENCES_CONFERENCE");
    return opened != nullptr ? page_ : nullptr;
  }
  VRQ::UI::SkinGrid& grid() { return page_->addressGrid_; }
  // Collects the first column from top to bottom, so comparisons cover the order shown as well as
  // the content.
  std::vector<std::wstring> rows() {
    std::vector<std::wstring> shown;
    for (unsigned i = 0; i < grid().getItemCount(); ++i)
      shown.push_back(grid().getItem(static_cast<int>(i))->getSubItem(0)->getText());
    return shown;
  }
  // The Delete key in the grid, as the list view tells its parent.
  void pressDelete() {
    // Starts zeroed; only the fields that identify the sender and the key are filled in.
    NMLVKEYDOWN key{};
    key.hdr.hwndFrom = grid().m_hWnd;
    key.hdr.idFrom = ConferencePrefsPage::Id::conferencePrefAddressList;
    key.hdr.code = LVN_KEYDOWN;
    key.wVKey = VK_DELETE;
    // Sent to the page, not typed into the grid, so the test does not depend on which control has
    // the focus. The control id must match the one in the header.
    page_->SendMessage(WM_NOTIFY, ConferencePrefsPage::Id::conferencePrefAddressList, reinterpret_cast<LPARAM>(&key));
    VRQTest::pumpUntilIdle();
  }
  // Close is the window's cancel button. The queue is drained so that the window is gone before a
  // test asks for it.
  void pressClose() {
    window()->SendMessage(WM_COMMAND, MAKEWPARAM(PreferencesWindow::Id::preferencesWindowCancelButton, BN_CLICKED), 0);
    VRQTest::pumpUntilIdle();
  }

  ConferencePrefsPage* page_ = nullptr;
};

// The two addresses are stored as bob, ann and shown as ann, bob, so the page sorts them when it
// opens. The remove button is enabled only once a row is selected.
TEST_F(ConferencePrefsPageTest, TheThemeListsThePageWithTheGroupsAddresses) {
  conference().setAddressList({L"sip:bob@example.test", L"sip:ann@example.test"});
  ConferencePrefsPage* page = openConference();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ(std::vector<std::wstring>{L"PREFERENCES_CONFERENCE"}, window()->listedCategories());
  EXPECT_TRUE(page->IsWindowVisible());
  EXPECT_EQ((std::vector<std::wstring>{L"sip:ann@example.test", L"sip:bob@example.test"}), rows());
  EXPECT_FALSE(page->removeButton_.IsWindowEnabled());
  grid().setSelected(1);
  EXPECT_TRUE(page->removeButton_.IsWindowEnabled());
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_FALSE(page->isDirty());
}

TEST_F(ConferencePrefsPageTest, TwoRowsDeletedAndOkStoresTheRest) {
  conference().setAddressList({L"sip:a@x.test", L"sip:b@x.test", L"sip:c@x.test"});
  ConferencePrefsPage* page = openConference();
  ASSERT_NE(nullptr, page);
  grid().setSelected(0);
  // Adds to the selection and does not replace it, so rows 0 and 2 go together and only b is left.
  grid().setSelected(2);
  pressDelete();
  EXPECT_EQ(std::vector<std::wstring>{L"sip:b@x.test"}, rows());
  // The deleted rows took the selection with them, so there is nothing left to remove.
  EXPECT_FALSE(page->removeButton_.IsWindowEnabled());
  EXPECT_EQ(3u, stored().size()) << "nothing is stored before OK";
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(Addresses{L"sip:b@x.test"}, stored());
}

// The Delete key marks the page dirty even when it removes no row, and OK then stores the same
// single address again.
TEST_F(ConferencePrefsPageTest, DeleteWithNothingSelectedStillMakesThePageDirty) {
  conference().setAddressList({L"sip:a@x.test"});
  ConferencePrefsPage* page = openConference();
  ASSERT_NE(nullptr, page);
  // Makes sure that no row is selected, whatever the page does on opening.
  grid().clearSelection();
  pressDelete();
  EXPECT_TRUE(page->isDirty());
  EXPECT_EQ(std::vector<std::wstring>{L"sip:a@x.test"}, rows());
  pressOk();
  EXPECT_EQ(Addresses{L"sip:a@x.test"}, stored());
}

// Late addresses go to the end in the order they arrive and are not sorted in. Texts are compared
// with their case, so SIP:B is a new row beside sip:b, while the second sip:c adds none.
TEST_F(ConferencePrefsPageTest, AnAddressAddedElsewhereIsShownAtOnceAndStoredWithTheRest) {
  conference().setAddressList({L"sip:b@x.test", L"sip:c@x.test"});
  ConferencePrefsPage* page = openConference();
  ASSERT_NE(nullptr, page);
  conference().addSIPAddress(L"sip:a@x.test");
  conference().addSIPAddress(L"SIP:B@x.test");  // another text: another row
  conference().addSIPAddress(L"sip:c@x.test");  // already shown
  EXPECT_EQ((std::vector<std::wstring>{L"sip:b@x.test", L"sip:c@x.test", L"sip:a@x.test", L"SIP:B@x.test"}), rows());
  // The additions are already in the preferences, so they are no unsaved edit of this page.
  EXPECT_FALSE(page->isDirty());
  // Row 1 is sip:c. The OK after its removal must keep both late additions and not write back only
  // the addresses the page opened with.
  grid().setSelected(1);
  clickButton(*page, ConferencePrefsPage::Id::conferencePrefRemoveButton);
  pressOk();
  EXPECT_EQ((Addresses{L"SIP:B@x.test", L"sip:a@x.test", L"sip:b@x.test"}), stored());
}

// The row leaves the grid only; both addresses are still stored after Close.
TEST_F(ConferencePrefsPageTest, CloseStoresNothing) {
  conference().setAddressList({L"sip:a@x.test", L"sip:b@x.test"});
  ConferencePrefsPage* page = openConference();
  ASSERT_NE(nullptr, page);
  grid().setSelected(0);
  clickButton(*page, ConferencePrefsPage::Id::conferencePrefRemoveButton);
  pressClose();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ((Addresses{L"sip:a@x.test", L"sip:b@x.test"}), stored());
}

}  // namespace
}  // namespace prefspagetest
