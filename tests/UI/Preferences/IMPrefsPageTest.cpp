// The instant-messaging page: the typing rule at OK, the pop-up choice, the
// time-stamp rows, the current dictionary's name and the sections by the
// service package and the spell checker.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Controls/SkinFrameWnd.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "OnePageFixture.h"
#include "support/ReferencePicture.h"
#include "Controls/WindowText.h"
#include "UI/Preferences/IMPrefsPage.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewKind.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SpellCheckManager.h"

namespace prefspagetest {
namespace {

using VRQ::Data::ServicePackage;
using VRQ::UI::IMPrefsPage;

// The live store, looked up on each call: tests set it before the page opens and read it again to
// see whether OK wrote anything.
VRQ::Data::IMPrefs& imPrefs() { return VRQ::Data::PreferencesManager::instance().getIMPrefs(); }

// An IM window as the view manager counts it: a top-level window of the IM
// frame's id.
struct OpenIMFrame : VRQ::UI::SkinFrameWnd, VRQ::UI::IManagedView {
  // The window is made in the constructor, so a frame exists on screen terms as soon as the view
  // kind's factory returns it.
  OpenIMFrame() { create(); }
  ~OpenIMFrame() override {
    // The window may already have been destroyed by the time the object goes, so it is destroyed
    // here only if its handle is still valid.
    if (::IsWindow(GetSafeHwnd())) DestroyWindow();
  }
  // Skinned as the plain signing-out window, counted as an IM frame.
  void setUserValue(int) override { SkinFrameWnd::setUserValue(5046); }
  bool showView(int) override { return false; }
};

// The id of the plain window the stand-in IM frame is skinned as.
const unsigned long kOpenIMFrame = 6462;
// The limit itself is allowed: the cases below refuse 9 and accept 10.
const wchar_t kMinimumTimeout[] = L"The minimum value of idle timeout is 10 seconds.";
const wchar_t kImWindowOpen[] = L"Cannot set Is Typing properties while an IM window is present.";

class IMPrefsPageTest : public OnePageFixture<IMPrefsPage, IMPrefsPage::Id::imPrefsPage> {
 protected:
  // The frame kind is registered here so that createView can make one in a test. The spell checker
  // is pointed at a folder of the test's own, so its dictionaries are those a test writes there.
  IMPrefsPageTest() {
    VRQ::UI::ViewKind frame;
    frame.makeView = [](const VRQ::UI::ViewCreation&) -> VRQ::UI::IManagedView* { return new OpenIMFrame; };
    // Under an id of no skin: the view manager counts it by its window's id.
    views_->registerViewKind(kOpenIMFrame, frame);
    std::filesystem::create_directories(folder_.file("dictionaries"));
    VRQ::Data::SpellCheckManager::instance().setDictionaryFolders({folder_.wfile("dictionaries")});
  }
  IMPrefsPage* openIM() { return openPage(VRQ::UI::PrefsCategory::INSTANTMESSAGING); }
  // Lets one test open the page repeatedly. The views go first and their closing messages are run,
  // then the recorded pages are dropped and the controllers ended. An IM frame left over from one
  // case would otherwise make the next one fail the typing rule.
  void closeAll() {
    views_->destroyAllViews();
    VRQTest::pumpUntilIdle();
    pages_.clear();
    views_->destroyAllControllers();
  }
  // A dictionary of that name in the spell checker's folder, made current.
  void selectDictionary(const std::string& name) {
    // The smallest pair the spell checker's format allows for one word: the first line of the .dic
    // file is its word count, here 1, and the .aff file names the encoding. Both must be on the
    // disk before the dictionary is selected.
    folder_.write("dictionaries/" + name + ".dic", "1\nhello\n");
    folder_.write("dictionaries/" + name + ".aff", "SET UTF-8\n");
    ASSERT_EQ(VRQ::Data::SpellCheckManager::Success,
              VRQ::Data::SpellCheckManager::instance().selectDictionary(VRQ::fromUtf8(name), false));
  }
  // State 0 is a section shown in full; any other value counts as closed.
  static bool open(VRQ::UI::SmartCollapsible<VRQ::UI::SkinContainer>& section) {
    return section.getCollapsedState() == 0;
  }
};

// The rule applies only if the typing box or the timeout has changed. A stored 5 passes untouched
// but is refused once the typing box is clicked. An empty edit counts as 0: over a stored 300 that
// is a change below 10 and is refused, over a stored 0 it is no change and passes.
TEST_F(IMPrefsPageTest, TheTypingRuleAtOk) {
  const struct Case {
    const char* what;
    int storedTimeout;
    bool clickTyping;
    const wchar_t* typed;  // null: left as filled
    bool imWindow;
    const wchar_t* box;  // null: OK passes
  } cases[] = {
      {"a stored timeout below 10, untouched", 5, false, nullptr, false, nullptr},
      {"9 typed", 300, false, L"9", false, kMinimumTimeout},
      {"10 typed", 300, false, L"10", false, nullptr},
      {"empty", 300, false, L"", false, kMinimumTimeout},
      {"empty over a stored 0", 0, false, L"", false, nullptr},
      {"typing switched over a stored 5", 5, true, nullptr, false, kMinimumTimeout},
      {"typing switched with an IM window open", 300, true, nullptr, true, kImWindowOpen},
      {"timeout changed with an IM window open", 300, false, L"60", true, kImWindowOpen},
      {"a timeout beyond any number", 300, false, L"99999999999999999999", false, kMinimumTimeout},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with the sound alert on. The click further down turns it off on the page,
    // so the stored flag shows afterwards whether OK wrote: off if it passed, still on if it was
    // refused.
    imPrefs().setIMPrefsValues(true, true, 0, 0, 0, 1, c.storedTimeout);
    // The window has to be there before OK is pressed, as the rule looks for it then. In the case
    // that types 60 the number itself is valid, so only the open window can refuse it.
    if (c.imWindow) views_->createView(kOpenIMFrame, nullptr, false);
    IMPrefsPage* page = openIM();
    ASSERT_NE(nullptr, page);
    if (c.clickTyping) clickControl(page->typingCheckBox_);
    if (c.typed != nullptr && *c.typed == L'\0') {
      // Setting the text from code does not mark the edit as modified, so the flag is set by hand
      // to make the empty text look like the user's own change.
      page->idleTimeoutEdit_.SetWindowText(L"");
      page->idleTimeoutEdit_.SetModify(TRUE);
    } else if (c.typed != nullptr) {
      typeInto(page->idleTimeoutEdit_, c.typed);
    }
    // The sound box makes the page dirty in every case.
    clickControl(page->soundAlertCheckBox_);
    pressOk();
    if (c.box == nullptr) {
      EXPECT_EQ(nullptr, window());
      EXPECT_TRUE(takeBoxes().empty());
      EXPECT_FALSE(imPrefs().getSoundAlertOn());
    } else {
      EXPECT_NE(nullptr, window());
      // The comparison is with the whole list, so a refusal must show this one box and no second
      // one.
      EXPECT_EQ(std::vector<std::wstring>{c.box}, takeBoxes());
      EXPECT_TRUE(imPrefs().getSoundAlertOn()) << "nothing stored";
    }
    // A refused OK leaves the window open, and an IM frame may be open too; both must be gone
    // before the next case.
    closeAll();
  }
}

// Disabling the tray box must not lose its value: the notification type is still 1 after OK, while
// the pop-up mode has gone from 0 to 1.
TEST_F(IMPrefsPageTest, BringingToFrontDisablesTheTrayBoxAndKeepsItsCheck) {
  imPrefs().setIMPrefsValues(true, true, 0, 0, 1, 1, 300);
  IMPrefsPage* page = openIM();
  ASSERT_NE(nullptr, page);
  EXPECT_TRUE(page->sysTrayCheckBox_.IsWindowEnabled());
  clickControl(page->toFrontRadio_);
  EXPECT_FALSE(page->sysTrayCheckBox_.IsWindowEnabled());
  EXPECT_TRUE(page->sysTrayCheckBox_.isChecked());
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(1, imPrefs().getPopUpMode());
  EXPECT_EQ(1, imPrefs().getNotificationType());
}

// The row number is the stored format: 2 is selected on opening, and choosing row 1 stores 1.
TEST_F(IMPrefsPageTest, TheTimeFormatRowsShowOneMomentInEachFormat) {
  imPrefs().setTimeStampFormat(2);
  IMPrefsPage* page = openIM();
  ASSERT_NE(nullptr, page);
  ASSERT_EQ(3, page->timeFormatCombo_.GetCount());
  EXPECT_EQ(2, page->timeFormatCombo_.GetCurSel());
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  auto& resources = VRQ::Data::ResourcesManager::instance();
  // The seconds may have moved on since the page was made: compare the
  // formats without them, and the third by its shape.
  EXPECT_EQ(resources.formatTime(L"%H:%M", local), VRQ::UI::comboItemText(page->timeFormatCombo_, 0));
  EXPECT_EQ(resources.formatTime(L"%I:%M %p", local), VRQ::UI::comboItemText(page->timeFormatCombo_, 1));
  // Eight characters fit hours, minutes and seconds with their separators, as in 14:05:09.
  EXPECT_EQ(8u, VRQ::UI::comboItemText(page->timeFormatCombo_, 2).size());
  page->timeFormatCombo_.SetCurSel(1);
  // SetCurSel sends no notification, so the message a user's choice would cause is sent by hand;
  // the page then learns of the change before OK.
  page->SendMessage(WM_COMMAND, MAKEWPARAM(IMPrefsPage::Id::imPrefsTimeFormatCombo, CBN_SELENDOK),
                    reinterpret_cast<LPARAM>(page->timeFormatCombo_.GetSafeHwnd()));
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(1, imPrefs().getTimeStampFormat());
}

// Each row a test of its own: the spell checker starts with no dictionary.
struct DictionaryNameRow {
  const char* name;
  const char* dictionary;  // empty: none selected
  // The display name if the dictionary is a known one, otherwise its own name unchanged.
  const wchar_t* shown;
};

class DictionaryNameTest : public IMPrefsPageTest, public ::testing::WithParamInterface<DictionaryNameRow> {};

TEST_P(DictionaryNameTest, TheCurrentDictionaryShowsByItsDisplayName) {
  const DictionaryNameRow& row = GetParam();
  // With no dictionary the selection is skipped altogether, so the page opens on a spell checker
  // that has none.
  if (*row.dictionary != '\0') selectDictionary(row.dictionary);
  IMPrefsPage* page = openIM();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ(row.shown, textOf(page->currentDictionary_));
}

// The first three rows differ only in separator and case and must give the same display name.
// "xx_YY" has none and shows as it is, and no dictionary leaves the text empty.
INSTANTIATE_TEST_SUITE_P(Dictionaries, DictionaryNameTest,
                         ::testing::Values(DictionaryNameRow{"Underscore", "en_US", L"English (US)"},
                                           DictionaryNameRow{"Hyphen", "en-US", L"English (US)"},
                                           DictionaryNameRow{"Capitals", "EN_US", L"English (US)"},
                                           DictionaryNameRow{"Unknown", "xx_YY", L"xx_YY"},
                                           DictionaryNameRow{"None", "", L""}),
                         [](const ::testing::TestParamInfo<DictionaryNameRow>& info) { return info.param.name; });

// What is set up before the page opens, then the sections expected open. `typingFeature` has no
// effect when `package` is false, because no package is made to carry it.
struct SectionsRow {
  const char* name;
  bool package;
  bool typingFeature;
  bool spellChecker;
  bool typingOpen, spellOpen;
};

class SectionsTest : public IMPrefsPageTest, public ::testing::WithParamInterface<SectionsRow> {};

// The two sections are independent: typing needs a package with its feature bit, while spelling
// needs only a dictionary.
TEST_P(SectionsTest, TheSectionsFollowThePackageAndTheSpellChecker) {
  const SectionsRow& row = GetParam();
  if (row.spellChecker) selectDictionary("EN_US");
  std::uint32_t features = 0xffffffffu;
  // Clears this one bit and leaves the rest set, so a closed typing section can only be due to
  // that feature.
  if (!row.typingFeature) features &= ~static_cast<std::uint32_t>(ServicePackage::TypingIndication);
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      row.package ? std::make_shared<ServicePackage>(features, true) : nullptr);
  IMPrefsPage* page = openIM();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ(row.typingOpen, open(page->typingContainer_));
  EXPECT_EQ(row.spellOpen, open(page->spellContainer_));
}

// NoPackage has the typing feature marked true and still expects the section closed: a missing
// package counts as one without the feature. Its spelling section stays open all the same.
INSTANTIATE_TEST_SUITE_P(Packages, SectionsTest,
                         ::testing::Values(SectionsRow{"TypingNotificationsAndADictionary", true, true, true, true,
                                                       true},
                                           SectionsRow{"NoTypingNotifications", true, false, true, false, true},
                                           SectionsRow{"NoPackage", false, true, true, false, true},
                                           SectionsRow{"NoDictionary", true, true, false, true, false}),
                         [](const ::testing::TestParamInfo<SectionsRow>& info) { return info.param.name; });

// No messages are pumped between setting the package and the check, so the page has to react
// within the call itself.
TEST_F(IMPrefsPageTest, APackageThatArrivesWhileThePageIsOpenOpensTheTypingSection) {
  VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
  IMPrefsPage* page = openIM();
  ASSERT_NE(nullptr, page);
  EXPECT_FALSE(open(page->typingContainer_));
  VRQ::Data::ProvisioningManager::instance().setServicePackage(std::make_shared<ServicePackage>(0xffffffffu, true));
  EXPECT_TRUE(open(page->typingContainer_));
}

// The dictionary is selected first so that the picture includes the open spelling section with a
// name in it. The font and theme are set before the page opens, and focus is put on the category
// list to keep it in a fixed place.
TEST_F(IMPrefsPageTest, ThePageIsDrawnAsItsReferencePicture) {
  selectDictionary("EN_US");
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  ASSERT_NE(nullptr, openIM());
  window()->categoryList_.SetFocus();
  window()->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window()->m_hWnd, QUENBY_UIPREFERENCES_DATA, "im-page.png"));
}

}  // namespace
}  // namespace prefspagetest
