// The display, system and Office pages: what each shows of its group, what
// OK stores, the system page's language and restart notice, and the Office
// page's refusal of a plug-in that cannot be registered here.
#include <gtest/gtest.h>
#include <windows.h>
#include <kernel/version.h>

#include <string>
#include <vector>

#include "FeaturePagesFixture.h"
#include "Controls/WindowText.h"
#include "Misc/ResourcesManager.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"
#include "UI/Preferences/DisplayPrefsPage.h"
#include "UI/Preferences/MSOfficePrefsPage.h"
#include "UI/Preferences/SystemPrefsPage.h"
#include "vrqdata/DisplayPrefs.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/SystemPrefs.h"
#include "vrqdata/UserSettings.h"

namespace displaysystemofficetest {
namespace {

using VRQ::UI::DisplayPrefsPage;
using VRQ::UI::MSOfficePrefsPage;
using VRQ::UI::SystemPrefsPage;
namespace C = VRQ::UI::PrefsCategory;
using Boxes = std::vector<std::wstring>;

const std::wstring kRestart = L"The Orvelle must be restarted to display in the language you have selected.";
const std::wstring kNoOutlook = L"Plugin can not be enabled when there is no Outlook installed.";

class DisplayPageTest : public VRQTest::FeaturePagesFixture {
 protected:
  ~DisplayPageTest() override { display().setMinMaxToolTipsDelay(0, 2000); }
  DisplayPrefsPage* openPage() {
    open(C::DISPLAY);
    return page<DisplayPrefsPage>(C::DISPLAY);
  }
  static VRQ::Data::DisplayPrefs& display() { return prefs().getDisplayPrefs(); }
};

struct SliderRow {
  const char* name;
  int minimum, maximum, delay;
  int step;  // the tick frequency and the page size
};

class SliderTest : public DisplayPageTest, public ::testing::WithParamInterface<SliderRow> {};

TEST_P(SliderTest, TheRangeIsTheGroupsWithAQuarterOfItAsTicksAndPage) {
  const SliderRow& row = GetParam();
  display().setMinMaxToolTipsDelay(row.minimum, row.maximum);
  display().setToolTipsDelay(row.delay);
  DisplayPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(row.minimum, p->toolTipsDelay_.GetRangeMin());
  EXPECT_EQ(row.maximum, p->toolTipsDelay_.GetRangeMax());
  EXPECT_EQ(row.step, p->toolTipsDelay_.GetPageSize());
  EXPECT_EQ(row.delay, p->toolTipsDelay_.GetPos());
  ok();
  EXPECT_EQ(row.delay, display().getToolTipsDelay()) << "an unmoved slider stores nothing new";
}

INSTANTIATE_TEST_SUITE_P(Rows, SliderTest,
                         ::testing::Values(SliderRow{"TheGroupsOwnRange", 0, 2000, 500, 500},
                                           SliderRow{"AnUnevenRangeIsCutDown", 100, 1103, 700, 250},
                                           SliderRow{"ARangeNarrowerThanFourHasNoStep", 10, 13, 12, 0}),
                         [](const ::testing::TestParamInfo<SliderRow>& info) { return std::string(info.param.name); });

TEST_F(DisplayPageTest, ShowsTheStoredBoxesAndTheWebClientKeepsItsTrayState) {
  display().setStartInTray(true);
  display().setAlwaysOnTop(true);
  prefs().getUserSettings().setNivoMode(true);
  DisplayPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_TRUE(checked(p->startInTray_)) << "the web client shows the state, disabled";
  EXPECT_FALSE(enabled(p->startInTray_));
  EXPECT_TRUE(checked(p->alwaysOnTop_));
  EXPECT_TRUE(enabled(p->alwaysOnTop_));
}

TEST_F(DisplayPageTest, ABoxClickedTwiceStoresAllThreeValues) {
  display().setToolTipsDelay(500);
  DisplayPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  click(p->alwaysOnTop_);
  click(p->alwaysOnTop_);
  p->toolTipsDelay_.SetPos(1500);
  EXPECT_TRUE(p->isDirty());
  ok();
  EXPECT_EQ(nullptr, window());
  EXPECT_FALSE(display().getAlwaysOnTop());
  EXPECT_FALSE(display().getStartInTray());
  EXPECT_EQ(1500, display().getToolTipsDelay());
}

// What the view manager follows in the running client (always on top for
// every open window, the tool-tip delay): one notification, all three
// values in place by then.
struct DisplayListener : VRQ::Data::DisplayPrefs::IDisplayPrefsHandler {
  void onDisplayPrefsChanged() override {
    const VRQ::Data::DisplayPrefs& d = VRQ::Data::PreferencesManager::instance().getDisplayPrefs();
    heard.push_back(std::to_string(d.getStartInTray()) + std::to_string(d.getAlwaysOnTop()) + " " +
                    std::to_string(d.getToolTipsDelay()));
  }
  std::vector<std::string> heard;
};

TEST_F(DisplayPageTest, OkTellsTheDisplayListenersOnceWithEveryValueStored) {
  DisplayListener listener;
  display().displayPrefsHandlers_.add(&listener);
  DisplayPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  click(p->alwaysOnTop_);
  click(p->startInTray_);
  p->toolTipsDelay_.SetPos(250);
  ok();
  display().displayPrefsHandlers_.remove(&listener);
  EXPECT_EQ(std::vector<std::string>{"11 250"}, listener.heard);
}

TEST_F(DisplayPageTest, AMovedSliderAloneMakesThePageDirtyAndAnUntouchedPageStoresNothing) {
  DisplayPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  p->updateDirty();
  EXPECT_FALSE(p->isDirty());
  p->toolTipsDelay_.SetPos(1000);
  p->updateDirty();
  EXPECT_TRUE(p->isDirty());
  p->toolTipsDelay_.SetPos(display().getToolTipsDelay());
  p->updateDirty();
  EXPECT_TRUE(p->isDirty()) << "never cleared";
}

class SystemPageTest : public VRQTest::FeaturePagesFixture {
 protected:
  ~SystemPageTest() override {
    win::resetReportedVersion();
    // The user's locale again, or English where the user's is none of the table's.
    VRQ::Data::ResourcesManager& texts = VRQ::Data::ResourcesManager::instance();
    if (!texts.setCurrentLocale(texts.getSystemLanguageName(), texts.getSystemCountryName(), texts.getSystemCodePage()))
      texts.setCurrentLocale(L"English", L"United States", L"65001");
  }
  SystemPrefsPage* openPage() {
    open(C::SYSTEM);
    return page<SystemPrefsPage>(C::SYSTEM);
  }
  static VRQ::Data::SystemPrefs& system() { return prefs().getSystemPrefs(); }
  static CButton& button(SystemPrefsPage& p, int which) {
    return which == 0 ? static_cast<CButton&>(p.systemLanguage_)
                      : which == 1 ? static_cast<CButton&>(p.english_) : static_cast<CButton&>(p.french_);
  }
};

struct LabelRow {
  const wchar_t *language, *country;
  const wchar_t* label;
};

class LanguageLabelTest : public SystemPageTest, public ::testing::WithParamInterface<LabelRow> {};

TEST_P(LanguageLabelTest, TheSystemButtonNamesTheLocalesOrTheLanguagesLanguage) {
  ASSERT_TRUE(VRQ::Data::ResourcesManager::instance().setCurrentLocale(GetParam().language, GetParam().country,
                                                                       L"65001"));
  SystemPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(GetParam().label, VRQ::UI::windowTextOf(p->systemLanguage_));
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageLabelTest,
                         ::testing::Values(
                             // The language's own name: no key for en_US in the English table.
                             LabelRow{L"English", L"United States", L"System setting (English)"},
                             // The locale's key comes first.
                             LabelRow{L"French", L"Canada", L"System setting (French (Canada))"},
                             LabelRow{L"French", L"France", L"System setting (French)"},
                             // Neither key has a text.
                             LabelRow{L"German", L"Germany", L"System setting"}));

struct LanguageRow {
  const char* name;
  const wchar_t* stored;
  // The buttons checked when the page shows: system, English, French.
  bool system, english, french;
  int click;  // -1 the standby box, else the button
  const wchar_t* kept;
  bool notice;
};

class LanguageTest : public SystemPageTest, public ::testing::WithParamInterface<LanguageRow> {};

TEST_P(LanguageTest, TheLanguageStoredAndTheRestartNoticeOnlyWhenItChanges) {
  const LanguageRow& row = GetParam();
  system().setLanguageValue(row.stored);
  SystemPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(row.system, checked(p->systemLanguage_));
  EXPECT_EQ(row.english, checked(p->english_));
  EXPECT_EQ(row.french, checked(p->french_));
  if (row.click < 0)
    click(p->exitStandby_);
  else
    click(button(*p, row.click));
  ok();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(row.notice ? Boxes{kRestart} : Boxes{}, takeBoxes());
  EXPECT_EQ(row.kept, system().getLanguageValue());
  EXPECT_EQ(row.click < 0, system().getExitStandbyValue());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LanguageTest,
    ::testing::Values(LanguageRow{"FrenchToSystem", L"french", false, false, true, 0, L"", true},
                      LanguageRow{"SystemToEnglish", L"", true, false, false, 1, L"english", true},
                      LanguageRow{"EnglishAgain", L"english", false, true, false, 1, L"english", false},
                      LanguageRow{"StandbyOnlyKeepsFrench", L"french", false, false, true, -1, L"french", false},
                      LanguageRow{"StandbyOnlyKeepsAnUnknownLanguage", L"de", false, false, false, -1, L"de", false},
                      LanguageRow{"AnUnknownLanguageToFrench", L"de", false, false, false, 2, L"french", true}),
    [](const ::testing::TestParamInfo<LanguageRow>& info) { return std::string(info.param.name); });

// A language is offered only where its string table ships: the client
// would restart in English all the same. A stored choice stays in sight.
TEST_F(SystemPageTest, FrenchIsOfferedOnlyWhereItsStringTableShips) {
  VRQ::Data::ResourcesManager& texts = VRQ::Data::ResourcesManager::instance();
  const std::wstring shipped = VRQ::getInstallationPath() + L"/lang";
  VRQTest::ScratchFolder withFrench;
  withFrench.write("Strings.fr.properties", "PREFERENCES_SYSTEM=Syst\u00e8me\n");
  const struct {
    const char* what;
    bool frenchTable;
    const wchar_t* stored;
    bool offered;
  } cases[] = {
      {"shipped tables only", false, L"", false},
      {"french stored, no table", false, L"french", true},
      {"a french table", true, L"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    texts.setResourcesPath(c.frenchTable ? VRQ::fromUtf8(withFrench.path()) : shipped);
    system().setLanguageValue(c.stored);
    SystemPrefsPage* p = openPage();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(c.offered, p->french_.IsWindowVisible() != FALSE);
    EXPECT_TRUE(p->english_.IsWindowVisible());
    EXPECT_TRUE(p->systemLanguage_.IsWindowVisible());
    cancel();
  }
  texts.setResourcesPath(shipped);
}

TEST_F(SystemPageTest, OnVistaTheStandbyGroupIsCollapsedEachTimeThePageShows) {
  SystemPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_TRUE(collapsed(p->exitStandbyGroup_)) << "Vista unless told otherwise";
  choose(C::DISPLAY);
  win::setReportedVersion(6, 1, 7601, VER_PLATFORM_WIN32_NT, "");
  choose(C::SYSTEM);
  EXPECT_FALSE(collapsed(p->exitStandbyGroup_));
  EXPECT_TRUE(p->exitStandby_.IsWindowVisible());
  choose(C::DISPLAY);
  win::setReportedVersion(6, 0, 6002, VER_PLATFORM_WIN32_NT, "");
  choose(C::SYSTEM);
  EXPECT_TRUE(collapsed(p->exitStandbyGroup_));
}

class OfficePageTest : public VRQTest::FeaturePagesFixture {
 protected:
  MSOfficePrefsPage* openPage() {
    open(C::MSOFFICE);
    return page<MSOfficePrefsPage>(C::MSOFFICE);
  }
  static VRQ::Data::MSOfficePrefs& office() { return prefs().getMSOfficePrefs(); }
};

TEST_F(OfficePageTest, WithoutARegistrablePluginEnablingIsRefusedAndNothingChanges) {
  MSOfficePrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_FALSE(enabled(p->hideDirectory_));
  EXPECT_FALSE(enabled(p->startOutlook_));
  click(p->enablePlugin_);
  EXPECT_EQ(Boxes{kNoOutlook}, takeBoxes());
  EXPECT_FALSE(checked(p->enablePlugin_));
  EXPECT_FALSE(p->isDirty());
  EXPECT_FALSE(enabled(p->hideDirectory_));
  ok();
  EXPECT_FALSE(office().getEnableOutlookPlugin());
}

TEST_F(OfficePageTest, WithAnOutlookToRegisterWithTheEnableBoxEnablesTheDependentBoxes) {
  // A 32-bit Outlook 2010 in the machine's registry store.
  VRQTest::ScopedQuenbyHome home;
  HKEY key = nullptr;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Office\\14.0\\Outlook\\InstallRoot",
                                           0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr));
  const std::wstring path = L"C:\\Program Files\\Microsoft Office\\Office14\\";
  RegSetValueExW(key, L"Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                 static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  MSOfficePrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  click(p->enablePlugin_);
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_TRUE(checked(p->enablePlugin_));
  EXPECT_TRUE(p->isDirty());
  EXPECT_TRUE(enabled(p->hideDirectory_));
  EXPECT_TRUE(enabled(p->startOutlook_));
  click(p->startOutlook_);
  ok();
  EXPECT_TRUE(office().getEnableOutlookPlugin());
  EXPECT_FALSE(office().getEnableHideDirectory());
  EXPECT_TRUE(office().getEnableStartOutlookPlugin());
}

TEST_F(OfficePageTest, UncheckingAnEnabledPluginIsAlwaysAcceptedAndTheDependentBoxesFollow) {
  office().setMSOfficePrefsValues(false, true, true, false);
  MSOfficePrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_TRUE(checked(p->enablePlugin_));
  EXPECT_TRUE(checked(p->hideDirectory_));
  EXPECT_FALSE(checked(p->startOutlook_));
  EXPECT_TRUE(enabled(p->hideDirectory_));
  click(p->enablePlugin_);
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_TRUE(p->isDirty());
  EXPECT_FALSE(enabled(p->hideDirectory_));
  EXPECT_FALSE(enabled(p->startOutlook_));
  EXPECT_TRUE(checked(p->hideDirectory_)) << "the check states stay";
  ok();
  EXPECT_FALSE(office().getEnableOutlookPlugin());
  EXPECT_TRUE(office().getEnableHideDirectory()) << "stored as shown, disabled or not";
}

TEST_F(OfficePageTest, TheWebClientCollapsesTheOutlookGroupAndStoresItsValuesAsFalse) {
  office().setMSOfficePrefsValues(true, true, true, true);
  prefs().getUserSettings().setNivoMode(true);
  MSOfficePrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_TRUE(collapsed(p->outlookGroup_));
  EXPECT_TRUE(checked(p->quintars_));
  EXPECT_FALSE(checked(p->enablePlugin_));
  click(p->quintars_);
  ok();
  EXPECT_FALSE(office().getQuintarsValue());
  EXPECT_FALSE(office().getEnableOutlookPlugin());
  EXPECT_FALSE(office().getEnableHideDirectory());
  EXPECT_FALSE(office().getEnableStartOutlookPlugin());
}

TEST_F(OfficePageTest, ThePageIsRefilledEachTimeItShows) {
  office().setMSOfficePrefsValues(true, false, false, false);
  MSOfficePrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  click(p->quintars_);
  EXPECT_FALSE(checked(p->quintars_));
  choose(C::DISPLAY);
  choose(C::MSOFFICE);
  EXPECT_TRUE(checked(p->quintars_)) << "from the stored value";
  EXPECT_TRUE(p->isDirty());
}

}  // namespace
}  // namespace displaysystemofficetest
