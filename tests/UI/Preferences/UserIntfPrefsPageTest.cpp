// The user-interface page: the theme and style lists, Apply (at once, never
// to another theme while a session is open), OK's refusal of such a theme
// before anything is stored, and Reset of the remembered answers.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FeaturePagesFixture.h"
#include "UI/Preferences/MiscPrefsPage.h"
#include "UI/Preferences/UserIntfPrefsPage.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserSettings.h"

namespace userintfpagetest {
namespace {

using VRQ::UI::UserIntfPrefsPage;
using VRQ::Data::UserIntfPrefs;
namespace C = VRQ::UI::PrefsCategory;
using Boxes = std::vector<std::wstring>;

const std::wstring kInSession = L"Changing theme is not allowed while\n a communication session is in progress.";
const std::wstring kReset = L"Are you sure you want to reset to default all message box states?";

// Counts what the user-interface group tells its listeners.
struct Changes : UserIntfPrefs::IUserIntfPrefsHandler {
  void onUserIntfPrefsChanged() override { ++count; }
  int count = 0;
};

class UserIntfPageTest : public VRQTest::FeaturePagesFixture {
 protected:
  UserIntfPageTest() {
    ui().setThemeList({L"Quenby", L"Quenby Classic"});
    ui().setStylesForTheme(L"Quenby", {L"Blue", L"Slate"});
    ui().setStylesForTheme(L"Quenby Classic", {L"Plain"});
    ui().setSkinMode(2);
    ui().userIntfPrefsHandlers_.add(&changes_);
  }
  ~UserIntfPageTest() override { ui().userIntfPrefsHandlers_.remove(&changes_); }
  UserIntfPrefsPage* openPage() {
    open(C::USERINTF);
    return page<UserIntfPrefsPage>(C::USERINTF);
  }
  static UserIntfPrefs& ui() { return prefs().getUserIntfPrefs(); }
  static std::wstring text(CComboBox& box) {
    const int row = box.GetCurSel();
    if (row < 0) return L"";
    std::wstring t(static_cast<size_t>(box.GetLBTextLen(row)) + 1, L'\0');
    box.GetLBText(row, &t[0]);
    t.resize(t.size() - 1);
    return t;
  }
  static void apply(UserIntfPrefsPage& p) { click(p.apply_); }
  // The eight answers Reset puts back, each ticked as "don't ask again".
  static void tickTheEightAnswers(bool ticked) {
    ui().setDontWarnOnExit(ticked);
    ui().setDontWarnOnUnavailableChange(ticked);
    ui().setDontWarnOnDeleteCallLogs(ticked);
    ui().setDontWarnOnUnmarkMissedCallLogs(ticked);
    ui().setDontWarnOnDeleteDictionary(ticked);
    ui().setDontWarnOnRemoveLDAPConfig(ticked);
    ui().setDontWarnOnUserNameChangeInPrefs(ticked);
    ui().setDontWarnOnRemoveNetworkConfig(ticked);
  }
  static std::vector<bool> theEightAnswers(const UserIntfPrefs& g) {
    return {g.getDontWarnOnExitValue(),           g.getDontWarnOnUnavailableChangeValue(),
            g.getDontWarnOnDeleteCallLogsValue(), g.getDontWarnOnUnmarkMissedCallLogsValue(),
            g.getDontWarnOnDeleteDictionaryValue(), g.getDontWarnOnRemoveLDAPConfigValue(),
            g.getDontWarnOnUserNameChangeInPrefsValue(), g.getDontWarnOnRemoveNetworkConfigValue()};
  }

  Changes changes_;
};

TEST_F(UserIntfPageTest, ShowsTheStoredThemeByItsWholeNameWithItsStyleAndTheStoredAnswers) {
  // "Quenby" begins "Quenby Classic": the stored one is found whole.
  ui().setTheme(L"Quenby", 1);
  ui().setDontWarnAboutEmergency(true);
  ui().setHangupClose(false);
  UserIntfPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(2, p->theme_.GetCount());
  EXPECT_EQ(L"Quenby", text(p->theme_));
  EXPECT_EQ(2, p->style_.GetCount());
  EXPECT_EQ(L"Slate", text(p->style_));
  EXPECT_TRUE(checked(p->dontWarnAboutEmergency_));
  EXPECT_FALSE(checked(p->dontWarnOnClose_));
  EXPECT_FALSE(checked(p->hangupClose_));
  EXPECT_TRUE(enabled(p->theme_));
  EXPECT_TRUE(enabled(p->apply_));
}

TEST_F(UserIntfPageTest, AStoredStyleOutsideTheListSelectsTheFirstAndTheWebClientKeepsItsTheme) {
  ui().setTheme(L"Quenby Classic", 4);
  prefs().getUserSettings().setNivoMode(true);
  UserIntfPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(L"Quenby Classic", text(p->theme_));
  EXPECT_EQ(L"Plain", text(p->style_));
  EXPECT_FALSE(enabled(p->theme_));
  EXPECT_FALSE(enabled(p->apply_));
  EXPECT_TRUE(enabled(p->style_));
}

TEST_F(UserIntfPageTest, AnotherThemeRefillsTheStylesAndOkStoresThemeStyleAndTheBoxes) {
  ui().setTheme(L"Quenby", 1);
  UserIntfPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  pick(p->theme_, 1);
  EXPECT_EQ(1, p->style_.GetCount());
  EXPECT_EQ(L"Plain", text(p->style_));
  EXPECT_TRUE(p->isDirty());
  EXPECT_EQ(L"Quenby", ui().getTheme()) << "nothing is stored before OK or Apply";
  click(p->dontWarnOnClose_);
  click(p->hangupClose_);
  ok();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(L"Quenby Classic", ui().getTheme());
  EXPECT_EQ(0, ui().getStyle());
  EXPECT_TRUE(ui().getDontWarnOnCloseValue());
  EXPECT_FALSE(ui().getHangupClose());
  EXPECT_TRUE(takeBoxes().empty());
}

TEST_F(UserIntfPageTest, ApplyWithoutAChangeDoesNothing) {
  UserIntfPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  changes_.count = 0;
  apply(*p);
  EXPECT_EQ(0, changes_.count);
  EXPECT_TRUE(takeBoxes().empty());
}

TEST_F(UserIntfPageTest, ApplyStoresTheThemeAtOnceAndKeepsThePageDirty) {
  ui().setTheme(L"Quenby", 0);
  UserIntfPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  pick(p->theme_, 1);
  changes_.count = 0;
  apply(*p);
  EXPECT_EQ(L"Quenby Classic", ui().getTheme());
  EXPECT_EQ(1, changes_.count) << "the view manager hears of the theme at once";
  EXPECT_TRUE(p->isDirty());
  EXPECT_TRUE(takeBoxes().empty());
}

TEST_F(UserIntfPageTest, WithASessionOpenApplyKeepsTheThemeAndTellsWhyOnlyForAnotherTheme) {
  ui().setTheme(L"Quenby", 1);
  VRQTest::LiveSession call(true, false);
  UserIntfPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  // The current theme chosen again: nothing to refuse.
  pick(p->theme_, 0);
  pick(p->style_, 1);
  apply(*p);
  EXPECT_TRUE(takeBoxes().empty());
  pick(p->theme_, 1);
  apply(*p);
  EXPECT_EQ(Boxes{kInSession}, takeBoxes());
  EXPECT_EQ(L"Quenby", ui().getTheme());
  EXPECT_EQ(1, ui().getStyle());
}

TEST_F(UserIntfPageTest, WithASessionOpenOkRefusesAnotherThemeKeepingTheWindowAndEveryPageUnstored) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nClearPrivateDataEnabled=1\n");
  ui().setTheme(L"Quenby", 0);
  VRQTest::LiveSession call(true, false);
  UserIntfPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  click(p->dontWarnAboutEmergency_);
  pick(p->theme_, 1);
  choose(C::MISC);
  auto* misc = page<VRQ::UI::MiscPrefsPage>(C::MISC);
  ASSERT_NE(nullptr, misc);
  click(misc->clearPrivateData_);
  ok();
  EXPECT_EQ(Boxes{kInSession}, takeBoxes());
  ASSERT_NE(nullptr, window()) << "the window stays open on the user's choices";
  EXPECT_EQ(L"Quenby Classic", text(p->theme_));
  EXPECT_TRUE(checked(p->dontWarnAboutEmergency_));
  EXPECT_EQ(L"Quenby", ui().getTheme());
  EXPECT_FALSE(ui().getDontWarnAboutEmergencyValue());
  EXPECT_FALSE(prefs().getMiscPrefs().getClearPrivateData()) << "no page is stored";

  // The theme put back, OK stores everything.
  pick(p->theme_, 0);
  ok();
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_EQ(nullptr, window());
  EXPECT_TRUE(ui().getDontWarnAboutEmergencyValue());
  EXPECT_TRUE(prefs().getMiscPrefs().getClearPrivateData());
}

TEST_F(UserIntfPageTest, ResetAnsweredNoChangesNothing) {
  tickTheEightAnswers(true);
  UserIntfPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  answers_.assign({IDNO});
  click(p->reset_);
  EXPECT_EQ(Boxes{kReset}, takeBoxes());
  EXPECT_EQ(std::vector<bool>(8, true), theEightAnswers(ui()));
  EXPECT_FALSE(p->isDirty());
}

TEST_F(UserIntfPageTest, ResetAnsweredYesPutsTheEightAnswersBackAtOnceKeptAfterClose) {
  tickTheEightAnswers(true);
  ui().setDontWarnOnClose(true);
  UserIntfPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  answers_.assign({IDYES});
  click(p->reset_);
  EXPECT_EQ(Boxes{kReset}, takeBoxes());
  EXPECT_EQ(std::vector<bool>(8, false), theEightAnswers(ui()));
  EXPECT_TRUE(ui().getDontWarnOnCloseValue()) << "the answers shown on the page are the page's";
  EXPECT_FALSE(p->isDirty());
  cancel();
  EXPECT_EQ(nullptr, window());
  stored([](VRQ::Data::PreferencesManager& disk) {
    EXPECT_EQ(std::vector<bool>(8, false), theEightAnswers(disk.getUserIntfPrefs()));
  });
}

TEST_F(UserIntfPageTest, ASecondResetWhileItsQuestionIsUpIsIgnored) {
  tickTheEightAnswers(true);
  UserIntfPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  int asked = 0;
  // While the question is up, the user presses Reset again.
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    ++asked;
    if (asked == 1) ::SendMessageW(p->reset_.m_hWnd, BM_CLICK, 0, 0);
    loop.end(IDYES);
  });
  click(p->reset_);
  EXPECT_EQ(1, asked);
  EXPECT_EQ(std::vector<bool>(8, false), theEightAnswers(ui()));
  // The question gone, Reset asks again.
  click(p->reset_);
  EXPECT_EQ(2, asked);
}

}  // namespace
}  // namespace userintfpagetest
