// The presence page: which controls the service package and the client ini
// leave to the user, the inactivity-time check, what survives a category
// change and what an OK stores.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "OnePageFixture.h"
#include "support/ReferencePicture.h"
#include "UI/Preferences/PresencePrefsPage.h"
#include "support/CaptureLogger.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"

namespace prefspagetest {
namespace {

using VRQ::Data::ServicePackage;
using VRQ::UI::PresencePrefsPage;
using Presence = VRQ::Net::ServicePackage::PresenceParams;

VRQ::Data::PresencePrefs& presence() { return VRQ::Data::PreferencesManager::instance().getPresencePrefs(); }

// By default everything is allowed. The tables below fill the fields by position: {true, false,
// true, true, 5, true} switches off autoPresence alone.
struct PackageSpec {
  bool presence = true;  // the presence feature (and so its records)
  bool autoPresence = true;
  bool autoPresenceOTP = true;
  bool enhancedAuthorization = true;
  int minimum = 5;
  bool softphone = true;
};

// Starts with every feature bit set and clears the bits the spec denies. The presence records are
// attached even when the Presence bit is cleared, so such a package differs from the full one by
// the feature bit and not by its records.
std::shared_ptr<ServicePackage> packageOf(const PackageSpec& spec) {
  std::uint32_t features = 0xffffffffu;
  if (!spec.presence) features &= ~static_cast<std::uint32_t>(ServicePackage::Presence);
  if (!spec.softphone) features &= ~static_cast<std::uint32_t>(ServicePackage::Calls);
  auto package = std::make_shared<ServicePackage>(features, true);
  Presence params;
  params.autoPresence = spec.autoPresence;
  params.autoPresenceOTP = spec.autoPresenceOTP;
  params.enhancedAuthorization = spec.enhancedAuthorization;
  params.autoPresenceInactiveTimer = spec.minimum;
  // The second record differs from the first on purpose: its timer is 15 while the spec's is 5.
  // The refusal text the tests expect says 5-600, so a page that took its minimum from this record
  // would fail.
  Presence defaults;
  defaults.autoPresence = true;
  defaults.autoPresenceOTP = true;
  defaults.autoPresenceInactiveTimer = 15;
  package->setPresenceRecords(params, defaults);
  return package;
}

class PresencePrefsPageTest : public OnePageFixture<PresencePrefsPage, PresencePrefsPage::Id::presencePrefsPage> {
 protected:
  // Connection state and service package live in process-wide singletons that other tests change,
  // so both are set again for each test. Without a connection the inactivity box is disabled, as
  // the "not connected" row below shows, and the timer tests could not work.
  PresencePrefsPageTest() {
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(packageOf(PackageSpec()));
  }
  PresencePrefsPage* openPresence() { return openPage(VRQ::UI::PrefsCategory::PRESENCE); }
  // Feeds the text to the client ini singleton under the section header, so callers pass bare key
  // lines. It has to run before the page is opened for the page to be built with the setting.
  static void ini(const std::string& text) { VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\n" + text); }
  // Looks at the control's own style bit. IsWindowVisible would also answer no when a parent is
  // hidden, which is not what these tests ask.
  static bool shown(CWnd& control) { return (control.GetStyle() & WS_VISIBLE) != 0; }
  // A collapsed state of 0 counts as expanded.
  static bool open(VRQ::UI::SmartCollapsible<VRQ::UI::SkinContainer>& section) {
    return section.getCollapsedState() == 0;
  }
};

// Calls validateData directly, so one open page serves all the rows and no OK closes it in
// between. Both ends of the range are accepted: 5 and 600 pass, 4 and 601 do not.
TEST_F(PresencePrefsPageTest, TheInactivityTimeMustLieBetweenThePackagesMinimumAndSixHundred) {
  presence().setReportInactive(true);
  PresencePrefsPage* page = openPresence();
  ASSERT_NE(nullptr, page);
  // A disabled timer is not checked at all, so without this precondition the refused rows would
  // fail for the wrong reason.
  ASSERT_TRUE(page->timerEdit_.IsWindowEnabled());
  const std::wstring refused = L"Value of activity timeout for automatic presence must be 5-600";
  // Beyond the limits, the rows cover text that is no number, an empty field, a leading blank
  // (accepted as 42) and 99999999999, which does not fit a 32-bit integer and must be refused
  // rather than wrap into the range.
  const struct {
    const wchar_t* typed;
    bool valid;
  } cases[] = {{L"4", false}, {L"5", true},    {L"600", true}, {L"601", false},
               {L"ten", false}, {L"", false}, {L" 42", true},  {L"99999999999", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(VRQ::toUtf8(c.typed)));
    page->timerEdit_.SetWindowText(c.typed);
    VRQ::UI::PreferencesPage::ConflictSet conflicts;
    EXPECT_EQ(c.valid, page->validateData(conflicts));
    // A refused value has to show exactly one box and an accepted one none. takeBoxes() empties
    // the record, so no box leaks into the next row.
    EXPECT_EQ(c.valid ? std::vector<std::wstring>{} : std::vector<std::wstring>{refused}, takeBoxes());
  }
  EXPECT_EQ(L" 5-600", refused.substr(refused.size() - 6));
}

// Here the text "nonsense" would be refused if the timer were enabled. Unticking the inactivity
// box takes the field out of both the check and the storing, so the 42 set at the start outlives
// the OK.
TEST_F(PresencePrefsPageTest, ADisabledTimerAcceptsAnythingAndKeepsTheStoredTime) {
  presence().setReportInactive(true);
  presence().setInactiveTimer(42);
  PresencePrefsPage* page = openPresence();
  ASSERT_NE(nullptr, page);
  clickControl(page->reportInactiveCheckBox_);
  EXPECT_FALSE(page->reportInactiveCheckBox_.isChecked());
  EXPECT_FALSE(page->timerEdit_.IsWindowEnabled());
  // SetWindowText also works on a disabled edit, which typing by a user would not.
  page->timerEdit_.SetWindowText(L"nonsense");
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_FALSE(presence().getReportInactive());
  EXPECT_EQ(42, presence().getInactiveTimer());
}

// Every row sets up one situation and names the expected state of five controls. The first row is
// the baseline with everything allowed, and most of the others change a single input, so a failing
// row points at the rule that broke.
TEST_F(PresencePrefsPageTest, TheSectionsFollowThePackageAndTheClientIni) {
  // The fields up to `ini` are inputs and the five bools after it are expectations, in the order
  // in which the loop checks them. With noPackage set, `package` is ignored.
  struct Case {
    const char* what;
    PackageSpec package;
    bool noPackage;
    bool connected;
    std::string ini;
    bool inactiveEnabled, phoneShown, authOpen, notificationShown, permanentOpen;
  } cases[] = {
      {"everything allowed", {}, false, true, "", true, true, true, false, false},
      {"no automatic presence", {true, false, true, true, 5, true}, false, true, "", false, true, true, false, false},
      {"no on-the-phone presence", {true, true, false, true, 5, true}, false, true, "", true, false, true, false, false},
      {"no soft phone", {true, true, true, true, 5, false}, false, true, "", true, false, true, false, false},
      {"no watch authorization", {true, true, true, false, 5, true}, false, true, "", true, true, false, false, false},
      {"no presence records", {false, true, true, true, 5, true}, false, true, "", false, false, true, false, false},
      {"multi-presence", {}, false, true, "AllowMultiPresence=true\n", true, true, false, false, false},
      {"new presence algorithm", {}, false, true, "NewPresenceAlgorithm=true\n", true, true, false, true, true},
      {"not connected", {}, false, false, "", false, false, true, false, false},
      {"no package", {}, true, true, "", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row's switch alone: the other as an installation has it.
    ini("AllowMultiPresence=false\nNewPresenceAlgorithm=false\n");
    // An empty string adds nothing but the section header, so the two switches stay at the false
    // just read. For the multi-presence row this second read turns AllowMultiPresence on and
    // leaves the other off.
    ini(c.ini);
    VRQ::Data::ConnectionManager::instance().setConnectionState(c.connected ? VRQ::Data::ConnectionManager::Connected
                                                                            : VRQ::Data::ConnectionManager::Disconnected);
    // The package is in place before the page opens, so these rows test how a page is built; the
    // update of an open page has its own test below.
    VRQ::Data::ProvisioningManager::instance().setServicePackage(c.noPackage ? nullptr : packageOf(c.package));
    PresencePrefsPage* page = openPresence();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(c.inactiveEnabled, page->reportInactiveCheckBox_.IsWindowEnabled() != FALSE);
    EXPECT_EQ(c.phoneShown, shown(page->reportPhoneCheckBox_));
    EXPECT_EQ(c.authOpen, open(page->enhancedAuthSection_));
    EXPECT_EQ(c.notificationShown, shown(page->notificationContainer_));
    EXPECT_EQ(c.permanentOpen, open(page->permanentStatesSection_));
    // Takes the window down by hand so that the next row gets a new page. The order is that of the
    // fixture's destructor: windows, pending messages, pages, controllers.
    views_->destroyAllViews();
    VRQTest::pumpUntilIdle();
    pages_.clear();
    views_->destroyAllControllers();
  }
}

// The page stays open while the flag is switched back. Its box comes back through the package
// update that follows, without a second openPresence().
TEST_F(PresencePrefsPageTest, TheOnPhoneBoxIsHiddenWhileOnThePhonePublishingIsAllowed) {
  VRQ::Data::UserStatusManager::instance().setOtpPublishAllowed(true);
  PresencePrefsPage* page = openPresence();
  ASSERT_NE(nullptr, page);
  EXPECT_FALSE(shown(page->reportPhoneCheckBox_));
  VRQ::Data::UserStatusManager::instance().setOtpPublishAllowed(false);
  VRQ::Data::ProvisioningManager::instance().setServicePackage(packageOf(PackageSpec()));
  EXPECT_TRUE(shown(page->reportPhoneCheckBox_)) << "the next package update shows it again";
}

// Two kinds of edit have to last through hiding and showing the page: a typed text and a ticked
// box. Both differ from what is stored beforehand, so a page that reloaded the preferences when
// shown again would lose them.
TEST_F(PresencePrefsPageTest, ATypedTimeAndTheWarnBoxSurviveACategoryChange) {
  presence().setReportInactive(true);
  presence().setWarnWhenSelectingPermanentStates(false);
  PresencePrefsPage* page = openPresence();
  ASSERT_NE(nullptr, page);
  typeInto(page->timerEdit_, L"77");
  // The box is ticked directly and its command is sent by hand afterwards, which together stand in
  // for a click.
  page->warnCheckBox_.setChecked(true);
  clickButton(*page, PresencePrefsPage::Id::presencePrefsPageWarnWhenSelectingPermanentStatesCheckBox);
  // Hiding and showing the page is what a category change does to it; the category list itself is
  // not involved.
  page->showPage(false);
  page->showPage(true);
  EXPECT_EQ(L"77", textOf(page->timerEdit_));
  EXPECT_TRUE(page->warnCheckBox_.isChecked());
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(77, presence().getInactiveTimer());
  EXPECT_TRUE(presence().getWarnWhenSelectingPermanentStates());
}

// Only the time typed, then the page left and shown again: OK checks and
// stores what the page shows, as it does without the visit elsewhere.
TEST_F(PresencePrefsPageTest, ATimeTypedBeforeACategoryChangeIsCheckedAndStoredAtOk) {
  // "0" lies below the minimum of 5 and has to be refused even after the detour, while "77" has to
  // be stored.
  const struct {
    const wchar_t* typed;
    bool stored;
  } cases[] = {{L"0", false}, {L"77", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.typed));
    presence().setReportInactive(true);
    // 30 differs from both typed values, so the later checks can tell a stored time from an
    // untouched one.
    presence().setInactiveTimer(30);
    PresencePrefsPage* page = openPresence();
    ASSERT_NE(nullptr, page);
    typeInto(page->timerEdit_, c.typed);
    page->showPage(false);
    page->showPage(true);
    EXPECT_EQ(c.typed, textOf(page->timerEdit_));
    pressOk();
    if (c.stored) {
      EXPECT_EQ(nullptr, window());
      EXPECT_TRUE(takeBoxes().empty());
      EXPECT_EQ(77, presence().getInactiveTimer());
    } else {
      // In the refused case the typed text was still examined at OK: one box appears, the window
      // stays and the preference keeps its 30.
      EXPECT_NE(nullptr, window()) << "refused: the window stays open";
      EXPECT_EQ(std::vector<std::wstring>{L"Value of activity timeout for automatic presence must be 5-600"},
                takeBoxes());
      EXPECT_EQ(30, presence().getInactiveTimer());
      // A refused OK leaves the window up, so it is closed here before the views are destroyed for
      // the next round.
      pressClose();
    }
    views_->destroyAllViews();
    VRQTest::pumpUntilIdle();
    pages_.clear();
    views_->destroyAllControllers();
  }
}

// Mode 0 starts with the tray box enabled, and type 1 starts it ticked. Picking the on-screen
// radio disables the box but keeps its tick, so OK stores mode 1 together with type 1.
TEST_F(PresencePrefsPageTest, TheOnScreenChoiceDisablesTheTrayBoxAndStillStoresItsCheck) {
  // The notification controls are shown under this switch, as the "new presence algorithm" row
  // above has it.
  ini("NewPresenceAlgorithm=true\n");
  presence().setPopUpMode(0);
  presence().setNotificationType(1);
  PresencePrefsPage* page = openPresence();
  ASSERT_NE(nullptr, page);
  EXPECT_TRUE(page->nearSysTrayCheckBox_.isChecked());
  EXPECT_TRUE(page->nearSysTrayCheckBox_.IsWindowEnabled());
  clickControl(page->onScreenRadio_);
  EXPECT_FALSE(page->nearSysTrayCheckBox_.IsWindowEnabled());
  EXPECT_TRUE(page->nearSysTrayCheckBox_.isChecked());
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(1, presence().getPopUpMode());
  EXPECT_EQ(1, presence().getNotificationType());
}

TEST_F(PresencePrefsPageTest, WithoutAServicePackageOkShowsWhyAndStoresNothing) {
  presence().setReportOnPhone(false);
  PresencePrefsPage* page = openPresence();
  ASSERT_NE(nullptr, page);
  // The package disappears after the page was filled, so it is the OK that meets the null and not
  // the opening.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
  // The stored setting is true here, so the click unticks the box. Finding true again at the end
  // shows that the change was not written.
  clickControl(page->warnCheckBox_);
  {
    // The capture covers the OK alone, so an error logged earlier cannot satisfy the check.
    VRQTest::ScopedCapture capture("ERROR");
    pressOk();
    EXPECT_TRUE(capture.logger().contains("service package is NULL"));
  }
  EXPECT_NE(nullptr, window()) << "the window stays open";
  EXPECT_EQ(std::vector<std::wstring>{VRQ::Data::text(L"PREFERENCES_PRESENCENOSERVICEPACKAGE_MSG")}, takeBoxes());
  EXPECT_TRUE(presence().getWarnWhenSelectingPermanentStates()) << "nothing stored";
}

TEST_F(PresencePrefsPageTest, ThePageIsDrawnAsItsReferencePicture) {
  ini("NewPresenceAlgorithm=true\n");
  presence().setReportInactive(true);
  // Created before the theme is loaded again and the window opened, so that both happen under the
  // reference settings.
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  ASSERT_NE(nullptr, openPresence());
  // Pins the keyboard focus to one control, since where it lies can change what is drawn.
  window()->categoryList_.SetFocus();
  window()->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window()->m_hWnd, QUENBY_UIPREFERENCES_DATA, "presence-page.png"));
}

}  // namespace
}  // namespace prefspagetest
