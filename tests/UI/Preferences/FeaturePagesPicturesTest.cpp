// The display, system, miscellaneous, user-interface and voice-mail pages
// in the preferences window, drawn with the test font, against their
// reference pictures.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FeaturePagesFixture.h"
#include "support/ReferencePicture.h"
#include "support/SkinTextsWhole.h"
#include "vrqdata/DisplayPrefs.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/SystemPrefs.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"

namespace featurepicturestest {
namespace {

namespace C = VRQ::UI::PrefsCategory;

// One page to draw. `name` ends the test's name, `category` picks the page, and `picture` is the
// reference file it is compared with. `store` may be empty; otherwise it puts values in the
// preferences before the window opens, so that the page is filled from them.
struct PictureRow {
  const char* name;
  const wchar_t* category;
  const char* picture;
  std::function<void(VRQ::Data::PreferencesManager&)> store;
};

class FeaturePagePictureTest : public VRQTest::FeaturePagesFixture, public ::testing::WithParamInterface<PictureRow> {
};

// The set-up order matters: ini text, themes, stored values, test font and default theme all come
// before open, so the window is made with them in place. `look` has to live until the comparison
// at the end.
TEST_P(FeaturePagePictureTest, ThePageIsDrawnAsItsReferencePicture) {
  const PictureRow& row = GetParam();
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nClearPrivateDataEnabled=1\n");
  VRQ::Data::UserIntfPrefs& ui = prefs().getUserIntfPrefs();
  ui.setThemeList({L"Quenby", L"Quenby Classic"});
  ui.setStylesForTheme(L"Quenby", {L"Blue", L"Slate"});
  ui.setSkinMode(2);
  // The row's values go in after the shared ones, so a row can build on them: UserInterface
  // chooses the theme Quenby, which the list above has just made available.
  if (row.store) row.store(prefs());
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  ASSERT_NE(nullptr, open(row.category));
  // Focus goes to the category list whichever page is shown, so the picture does not depend on
  // which control would otherwise hold it. UpdateWindow then paints what is pending, and the pump
  // runs what is still queued before the comparison.
  window()->categoryList_.SetFocus();
  window()->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window()->m_hWnd, QUENBY_UIPREFERENCES_DATA, row.picture));
}

// The pictures' test font is narrower than the machine's: with the fonts the
// client draws with, every text of every page the window lists fits its place.
class MachineFontsTest : public VRQTest::FeaturePagesFixture {};

// The package has all 32 feature bits set and the user is signed in, so that a page which depends
// on either is not left out of the check.
TEST_F(MachineFontsTest, EveryListedPageShowsItsTextsWhole) {
  setPackage(0xffffffffu);
  signIn(true);
  // A theme without the call dock, whose user-interface page also asks
  // about closing a call's window.
  prefs().getUserIntfPrefs().setSkinMode(2);
  ASSERT_NE(nullptr, open(C::USER));
  const std::vector<std::wstring> categories = window()->listedCategories();
  // Without this, an empty list would skip the loop and the test would pass having checked
  // nothing.
  ASSERT_FALSE(categories.empty());
  for (size_t row = 0; row < categories.size(); ++row) {
    SCOPED_TRACE(VRQ::toUtf8(categories[row]));
    // Setting the selection from code sends no notification to the parent, so the handler is
    // called by hand; otherwise the first page would be measured again on each pass.
    window()->categoryList_.SetCurSel(static_cast<int>(row));
    window()->onCategoryChange();
    VRQTest::pumpUntilIdle();
    // Comparing with an empty vector, rather than asking whether the result is empty, makes a
    // failure print the texts that were cut.
    EXPECT_EQ(std::vector<std::string>(), VRQTest::skinTextsCut(window()->m_hWnd));
    EXPECT_EQ(std::vector<std::string>(), VRQTest::skinCheckboxesCut(window()->m_hWnd));
  }
}

// The last argument turns each row's name into the test's suffix, so names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Pages, FeaturePagePictureTest,
    ::testing::Values(PictureRow{"Display", C::DISPLAY, "display-page.png",
                                 [](VRQ::Data::PreferencesManager& p) {
                                   p.getDisplayPrefs().setAlwaysOnTop(true);
                                   p.getDisplayPrefs().setToolTipsDelay(1000);
                                 }},
                      PictureRow{"System", C::SYSTEM, "system-page.png",
                                 [](VRQ::Data::PreferencesManager& p) {
                                   p.getSystemPrefs().setLanguageValue(L"english");
                                 }},
                      PictureRow{"Miscellaneous", C::MISC, "misc-page.png",
                                 [](VRQ::Data::PreferencesManager& p) {
                                   p.getMiscPrefs().setDoubleClickAction(1);
                                 }},
                      PictureRow{"UserInterface", C::USERINTF, "user-interface-page.png",
                                 [](VRQ::Data::PreferencesManager& p) {
                                   p.getUserIntfPrefs().setTheme(L"Quenby", 1);
                                   p.getUserIntfPrefs().setHangupClose(true);
                                 }},
                      PictureRow{"VoiceMail", C::VOICEMAIL, "voice-mail-page.png",
                                 [](VRQ::Data::PreferencesManager& p) {
                                   p.getVoiceMailPrefs().setPhoneNumber(L"*86");
                                   p.getVoiceMailPrefs().setMailboxID(L"4242");
                                   p.getVoiceMailPrefs().setPassword(VRQ::SelfCleanWString(L"1234"));
                                   p.getVoiceMailPrefs().setMem1KeyName(L"Greet");
                                   p.getVoiceMailPrefs().setMem1Digits(L"7");
                                 }}),
    [](const ::testing::TestParamInfo<PictureRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace featurepicturestest
