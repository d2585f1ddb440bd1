// The conference-bridge page: the PIN check with its messages from the
// client ini's bounds, the trimmed store at every commit, and the mask.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "OnePageFixture.h"
#include "UI/Preferences/FileExchangePrefsPage.h"
#include "UI/Preferences/MeetMePrefsPage.h"
#include "support/CaptureLogger.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"

namespace prefspagetest {
namespace {

using VRQ::UI::MeetMePrefsPage;

VRQ::Data::MeetMePrefs& meetMe() { return VRQ::Data::PreferencesManager::instance().getMeetMePrefs(); }
// Copies the PIN into an ordinary string within one expression, so it can be compared and does not
// depend on what getChairPin() returned.
std::wstring storedPin() { return meetMe().getChairPin().c_str(); }

class MeetMePrefsPageTest : public OnePageFixture<MeetMePrefsPage> {
 protected:
  MeetMePrefsPage* openMeetMe() { return openPage(VRQ::UI::PrefsCategory::MEETME); }
  // Writes both limits as client ini text; bounds(4, 8) gives PinLengthMin=4 and PinLengthMax=8.
  // The tests call it before opening the page.
  static void bounds(int shortest, int longest) {
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[MeetMe]\nPinLengthMin=" + std::to_string(shortest) +
                                                       "\nPinLengthMax=" + std::to_string(longest) + "\n");
  }
};

// Equal bounds give the short message with one number, different ones the range. With 4 to 8,
// 123456789 fails by its nine digits, while 12a4 has a fitting length and fails by its letter.
TEST_F(MeetMePrefsPageTest, ARefusedPinIsToldWithTheClientInisBounds) {
  const struct {
    int shortest, longest;
    const wchar_t* typed;
    const wchar_t* message;
  } cases[] = {
      {4, 4, L"123", L"The chairperson PIN can only consist of 4 digits."},
      {4, 8, L"123456789", L"The chairperson PIN can only consist of 4 to 8 digits."},
      {4, 8, L"12a4", L"The chairperson PIN can only consist of 4 to 8 digits."},
      {4, 8, L"1234", nullptr},
      {4, 4, L"9876", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.typed));
    bounds(c.shortest, c.longest);
    MeetMePrefsPage* page = openMeetMe();
    ASSERT_NE(nullptr, page);
    typeInto(page->pinEdit_, c.typed);
    pressOk();
    // An accepted PIN closes the window without a message and is stored. A refused one leaves the
    // window open with exactly one message.
    if (c.message == nullptr) {
      EXPECT_EQ(nullptr, window());
      EXPECT_TRUE(takeBoxes().empty());
      EXPECT_EQ(c.typed, storedPin());
    } else {
      EXPECT_NE(nullptr, window());
      EXPECT_EQ(std::vector<std::wstring>{c.message}, takeBoxes());
      // The refused row's window is still open and has to go before the next row opens its own.
      // The pump lets the destruction finish.
      views_->destroyAllViews();
      VRQTest::pumpUntilIdle();
    }
    // The pages were built with a pointer to their controller, so they are released before the
    // controllers are destroyed.
    pages_.clear();
    views_->destroyAllControllers();
  }
}

// The text 12 34 has five characters, which is within 4 to 8, so it is the blank that gets it
// refused. Blanks at the ends are no reason to refuse: the second text is stored as 1234.
TEST_F(MeetMePrefsPageTest, APinWithBlanksIsCheckedAsTypedAndStoredTrimmed) {
  bounds(4, 8);
  MeetMePrefsPage* page = openMeetMe();
  ASSERT_NE(nullptr, page);
  typeInto(page->pinEdit_, L"12 34");
  pressOk();
  EXPECT_EQ(std::vector<std::wstring>{L"The chairperson PIN can only consist of 4 to 8 digits."}, takeBoxes())
      << "a blank inside is checked as typed";
  // The refused OK left the window open, so the same page takes the second text.
  typeInto(page->pinEdit_, L" 1234\t");
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_EQ(L"1234", storedPin());
}

TEST_F(MeetMePrefsPageTest, EveryCommitStoresThePinAgainAndNoneShowsIt) {
  // Stored before the window opens, so the page starts out with this PIN and never has to be typed
  // into.
  meetMe().setChairPin(VRQ::SelfCleanWString(L"97531864"));
  VRQTest::ScopedCapture capture("ENTRY,ERROR,ADVUSERLOG");
  // With a second page whose change makes the OK commit.
  VRQ::UI::FileExchangePrefsPage* other = nullptr;
  // Builds the window from two pages. The vector owns them, while page_ and other only point to
  // them for the steps below.
  ASSERT_NE(nullptr, open(
                         [&](VRQ::Controller::PreferencesController* controller, const VRQ::UI::PreferencesServices& services,
                             std::vector<std::unique_ptr<VRQ::UI::PreferencesPage>>& pages) {
                           pages.push_back(std::make_unique<MeetMePrefsPage>(controller, services));
                           page_ = static_cast<MeetMePrefsPage*>(pages.back().get());
                           pages.push_back(std::make_unique<VRQ::UI::FileExchangePrefsPage>(controller, services));
                           other = static_cast<VRQ::UI::FileExchangePrefsPage*>(pages.back().get());
                           return std::vector<VRQ::UI::PreferencesWindow::PageSlot>{
                               {page_, VRQ::UI::PrefsCategory::MEETME, MeetMePrefsPage::VIEW_ID},
                               {other, VRQ::UI::PrefsCategory::FILEEXCHANGE, VRQ::UI::FileExchangePrefsPage::VIEW_ID}};
                         },
                         VRQ::Data::text(L"PREFERENCES_MEETME")));
  // The style hides the PIN on the screen, while the control's text still holds it, as the next
  // line reads.
  EXPECT_NE(0u, page_->pinEdit_.GetStyle() & ES_PASSWORD) << "masked";
  EXPECT_EQ(L"97531864", textOf(page_->pinEdit_));
  // The PIN changed behind the untouched page: the commit puts the page's back.
  meetMe().setChairPin(VRQ::SelfCleanWString(L"1111"));
  // Created before its path is typed, so the other page is given a folder that exists.
  std::filesystem::create_directories(folder_.file("received"));
  typeInto(other->folderEdit_, folder_.wfile("received"));
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_TRUE(takeBoxes().empty());
  // The value is the page's own PIN and not 1111, so the commit also stored the page that nobody
  // had changed.
  EXPECT_EQ(L"97531864", storedPin());
  // Eight digits: no address, time or random folder name of a line holds them by chance.
  for (const std::string& line : capture.logger().linesWith("97531864")) ADD_FAILURE() << "the PIN traced: " << line;
}

// The typed 1357 exists only in the edit box, and Close drops it without a store, so 2468 remains.
TEST_F(MeetMePrefsPageTest, ClosingStoresNothing) {
  meetMe().setChairPin(VRQ::SelfCleanWString(L"2468"));
  MeetMePrefsPage* page = openMeetMe();
  ASSERT_NE(nullptr, page);
  typeInto(page->pinEdit_, L"1357");
  pressClose();
  EXPECT_EQ(L"2468", storedPin());
}

}  // namespace
}  // namespace prefspagetest
