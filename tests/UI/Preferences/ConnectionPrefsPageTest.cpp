// The connection page in the preferences window: the speed buttons with
// their questions, the speed reaching the controller at once, the 3GPP
// section and its checks, and what OK writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/SignIn/ProfileSignInSettings.h"
#include "Controller/SignIn/RegistrationRecord.h"
#include "UI/Preferences/ConnectionPrefsPage.h"
#include "UI/Preferences/NetworkPagesFixture.h"
#include "support/CaptureLogger.h"
#include "support/ReferencePicture.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/NetworkPrefs.h"

namespace connectionpagetest {
namespace {

using VRQ::UI::ConnectionPrefsPage;
namespace C = VRQ::UI::PrefsCategory;
using Boxes = std::vector<std::wstring>;

// Tests the two halves of the connection page: the speed buttons, which change the controller's
// speed at once but the stored speed only at OK, and the 3GPP section, which an ini setting offers
// and whose values are checked before they are written. Two table-driven tests replay rows of
// clicks or typed text and compare the message boxes that came up with the texts below. Stored
// settings are put in place before openPage so that the page starts from them, and answers to
// boxes are queued before the click that raises them.
const std::wstring kActiveCall = L"Connection preference setting unavailable\nwhile call in progress.";
// Asked at the first lowering only; after one OK, later lowerings go through without it.
const std::wstring kLowering =
    L"Changing the connection speed to a lower setting will cause an automatic change to lower speed video. Is it OK "
    L"to proceed?";
const std::wstring kLogout = L"Please logout before changing your 3GPP settings.";
// The id is checked before the key, so this is the only box when both are empty.
const std::wstring kNoPid = L"Please provide your 3GPP private user id.";
const std::wstring kNoKey = L"Please provide your AKA encryption key.";

class ConnectionPageTest : public VRQTest::PagesFixture {
 protected:
  ConnectionPrefsPage* openPage() {
    open(C::CONNECTION);
    return page<ConnectionPrefsPage>(C::CONNECTION);
  }
  static VRQ::Data::ConnectionPrefs& connection() { return prefs().getConnectionPrefs(); }
  static VRQ::Data::NetworkPrefs& network() { return prefs().getNetworkPrefs(); }
  // Writes a whole record with AKA and firewall detection fixed to true. A test can then tell a
  // written record from none, for which detection reads false.
  static void store3GPP(bool use3gpp, const wchar_t* id, const wchar_t* key) {
    VRQ::Data::Settings3GPP settings;
    settings.use3gpp = use3gpp;
    settings.useAka = true;
    settings.privateUserId = id;
    settings.encryptionKey = VRQ::SelfCleanWString(key);
    settings.detectFirewall = true;
    network().set3GPPSettings(settings);
  }
  // An id other than low or medium yields the high button, so callers must pass one of the three
  // speed ids.
  static CButton& speedButton(ConnectionPrefsPage& p, int id) {
    return id == ConnectionPrefsPage::Id::connectionPrefsLowSpeed      ? p.lowSpeed_
           : id == ConnectionPrefsPage::Id::connectionPrefsMediumSpeed ? p.mediumSpeed_
                                                                       : p.highSpeed_;
  }
  static void type(CEdit& edit, const wchar_t* text) {
    edit.SetWindowText(text);
    // Setting the text from code leaves the edit marked as unmodified. Real typing marks it, so
    // the flag is set by hand.
    edit.SetModify(TRUE);
  }
};

TEST_F(ConnectionPageTest, ShowsTheStoredSpeedAndTheThreeGppSettings) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nAllow3GPP=1\n");
  connection().setConnectionSpeed(VRQ::Data::ConnectionSpeed::Medium);
  // AKA and firewall detection are false here, the reverse of store3GPP, so the unticked boxes
  // must come from the stored record.
  VRQ::Data::Settings3GPP settings;
  settings.use3gpp = true;
  settings.useAka = false;
  settings.privateUserId = L"ann.private@ims.test";
  settings.encryptionKey = VRQ::SelfCleanWString(L"0123456789abcdef");
  settings.detectFirewall = false;
  network().set3GPPSettings(settings);
  ConnectionPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  EXPECT_TRUE(theme_.errors.empty()) << (theme_.errors.empty() ? "" : VRQ::toUtf8(theme_.errors.front()));
  EXPECT_EQ(ConnectionPrefsPage::Id::connectionPrefsMediumSpeed, p->selectedSpeedId());
  EXPECT_TRUE(checked(p->mediumSpeed_));
  EXPECT_FALSE(checked(p->highSpeed_));
  EXPECT_TRUE(p->section3GPP_.IsWindowVisible());
  EXPECT_TRUE(p->signalling_.isChecked());
  EXPECT_TRUE(checked(p->useUserPassword_));
  EXPECT_FALSE(checked(p->useAka_));
  EXPECT_FALSE(p->detectFirewall_.isChecked());
  // All four fields are usable because signalling is stored as on.
  for (CWnd* field : std::vector<CWnd*>{&p->useAka_, &p->privateUserId_, &p->encryptionKey_, &p->detectFirewall_})
    EXPECT_TRUE(enabled(*field));
  // The low speed is not offered by the default skin.
  CRect low;
  // The button still exists, only with an empty rectangle, which is why the speed tests can click
  // it.
  p->lowSpeed_.GetWindowRect(&low);
  EXPECT_TRUE(low.IsRectEmpty());
}

TEST_F(ConnectionPageTest, TheAccessCodeIsTypedMaskedAndNeverTraced) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nAllow3GPP=1\n");
  store3GPP(true, L"ann", L"SECRETKEY42");
  // Started before the page opens, so that the loading of the stored key is covered as well as its
  // saving.
  VRQTest::ScopedCapture capture;
  ConnectionPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  // The key field has the password style and a mask character; the user id beside it stays
  // readable.
  EXPECT_NE(0, ::GetWindowLongW(p->encryptionKey_.m_hWnd, GWL_STYLE) & ES_PASSWORD);
  EXPECT_NE(0, ::SendMessageW(p->encryptionKey_.m_hWnd, EM_GETPASSWORDCHAR, 0, 0));
  EXPECT_EQ(0, ::GetWindowLongW(p->privateUserId_.m_hWnd, GWL_STYLE) & ES_PASSWORD);
  type(p->encryptionKey_, L"OTHERKEY77");
  ok();
  // Shows that the typed key did reach the store, so the log checks below cover a complete save.
  EXPECT_EQ(VRQ::SelfCleanWString(L"OTHERKEY77"), network().getEncryptionKey());
  EXPECT_FALSE(capture.logger().contains("SECRETKEY42"));
  EXPECT_FALSE(capture.logger().contains("OTHERKEY77"));
}

// One run of clicks on the speed buttons: the state before it, the answers given to the boxes, and
// what page and controller hold afterwards.
struct SpeedRow {
  const char* name;
  VRQ::Data::ConnectionSpeed::Enum stored;
  bool liveCall;
  std::vector<int> clicks;
  std::vector<int> answers;  // of the boxes, in order
  Boxes boxes;
  // The id of the one button expected to be checked at the end.
  int selected;
  VRQ::Data::ConnectionSpeed::Enum speed;  // the controller's
  bool dirty;
};

class SpeedTest : public ConnectionPageTest, public ::testing::WithParamInterface<SpeedRow> {};

TEST_P(SpeedTest, TheSpeedButtonsAskWhereTheyMustAndTellTheController) {
  const SpeedRow& row = GetParam();
  connection().setConnectionSpeed(row.stored);
  // Declared outside the condition so that the session stays alive during the clicks and checks,
  // not just for the one statement.
  std::unique_ptr<VRQTest::LiveSession> call;
  if (row.liveCall) call = std::make_unique<VRQTest::LiveSession>(true, false);
  ConnectionPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  // Queued first, since a click may bring up its box and need the answer before it returns.
  answers_.assign(row.answers.begin(), row.answers.end());
  for (int id : row.clicks) click(speedButton(*p, id));
  EXPECT_EQ(row.boxes, takeBoxes());
  EXPECT_EQ(row.selected, p->selectedSpeedId());
  // Compares each button with the expected id, so exactly one may be checked; a refused click must
  // also restore the old button.
  for (int id : {ConnectionPrefsPage::Id::connectionPrefsLowSpeed, ConnectionPrefsPage::Id::connectionPrefsMediumSpeed,
                 ConnectionPrefsPage::Id::connectionPrefsHighSpeed})
    EXPECT_EQ(id == row.selected, checked(speedButton(*p, id))) << id;
  // Read without an OK, so this is the speed the page passed on at once.
  EXPECT_EQ(row.speed, controller()->getConnectionSpeed());
  EXPECT_EQ(row.dirty, p->isDirty());
}

constexpr int kLow = ConnectionPrefsPage::Id::connectionPrefsLowSpeed;
constexpr int kMedium = ConnectionPrefsPage::Id::connectionPrefsMediumSpeed;
constexpr int kHigh = ConnectionPrefsPage::Id::connectionPrefsHighSpeed;
using Speed = VRQ::Data::ConnectionSpeed::Enum;

// A live call refuses the change and keeps High. A lowering from High to Medium asks first, and
// Cancel goes back to High with a clean page. The row with four clicks goes to Medium, High,
// Medium and Low with a single answer queued: only its first lowering asks, and the two later ones
// pass silently. Raising the speed never asks in these rows.
INSTANTIATE_TEST_SUITE_P(
    Clicks, SpeedTest,
    ::testing::Values(
        SpeedRow{"TheSelectedButtonAgain", Speed::High, false, {kHigh}, {}, {}, kHigh, Speed::High, false},
        SpeedRow{"DuringALiveCall", Speed::High, true, {kMedium}, {}, {kActiveCall}, kHigh, Speed::High, false},
        SpeedRow{"AFirstLoweringConfirmed",
                 Speed::High,
                 false,
                 {kMedium},
                 {IDOK},
                 {kLowering},
                 kMedium,
                 Speed::Medium,
                 true},
        SpeedRow{"AFirstLoweringCancelled",
                 Speed::High,
                 false,
                 {kMedium},
                 {IDCANCEL},
                 {kLowering},
                 kHigh,
                 Speed::High,
                 false},
        SpeedRow{"LaterLoweringsAreNotAskedAgain",
                 Speed::High,
                 false,
                 {kMedium, kHigh, kMedium, kLow},
                 {IDOK},
                 {kLowering},
                 kLow,
                 Speed::Low,
                 true},
        SpeedRow{"ARaise", Speed::Low, false, {kHigh}, {}, {}, kHigh, Speed::High, true}),
    [](const ::testing::TestParamInfo<SpeedRow>& info) { return std::string(info.param.name); });

// The click moves towards the medium button, so after Cancel the focus has to return to High, the
// speed still in force.
TEST_F(ConnectionPageTest, TheCancelledLoweringLeavesTheKeyboardOnTheChosenSpeed) {
  connection().setConnectionSpeed(Speed::High);
  ConnectionPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  answers_.assign({IDCANCEL});
  click(p->mediumSpeed_);
  EXPECT_EQ(p->highSpeed_.m_hWnd, ::GetFocus());
}

// One state of the 3GPP section at OK: the conditions around it, what the user leaves in it, and
// the verdict with its boxes.
struct ValidationRow {
  const char* name;
  bool allow3GPP;
  bool signedIn;
  bool storedOn;      // 3GPP signalling as stored
  bool checkedOn;     // the box as the user leaves it
  const wchar_t* id;  // typed
  const wchar_t* key;
  Boxes boxes;
  bool valid;
};

class ValidationTest : public ConnectionPageTest, public ::testing::WithParamInterface<ValidationRow> {};

TEST_P(ValidationTest, TheThreeGppSettingsAreCheckedAtOk) {
  const ValidationRow& row = GetParam();
  if (row.allow3GPP) VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nAllow3GPP=1\n");
  // "ann" and "KEY1" are the stored values, so a row that types these same texts changes neither
  // field.
  store3GPP(row.storedOn, L"ann", L"KEY1");
  signIn(row.signedIn);
  ConnectionPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  // Without the ini setting the section is hidden, its box disabled and its container collapsed.
  EXPECT_EQ(row.allow3GPP, p->section3GPP_.IsWindowVisible() != FALSE);
  EXPECT_EQ(row.allow3GPP, enabled(p->signalling_));
  EXPECT_EQ(row.allow3GPP, p->section3GPP_.getCollapsedState() == VRQ::UI::COLLAPSE_NONE);
  // Only a real difference is played as a click: the box is set and the page is then sent the
  // command a click would cause.
  if (row.checkedOn != row.storedOn) {
    p->signalling_.setChecked(row.checkedOn);
    p->SendMessage(WM_COMMAND, MAKEWPARAM(ConnectionPrefsPage::Id::connectionPrefs3GPPSignaling, BN_CLICKED),
                   reinterpret_cast<LPARAM>(p->signalling_.m_hWnd));
  }
  type(p->privateUserId_, row.id);
  type(p->encryptionKey_, row.key);
  p->updateDirty();
  // Must hold for all rows, including the one that types the stored texts again, since what is
  // tested is the check of a dirty page.
  ASSERT_TRUE(p->isDirty());
  VRQ::UI::PreferencesPage::ConflictSet conflicts;
  // Calls the check directly and does not press OK, so nothing is stored and the window stays open
  // whatever the verdict.
  EXPECT_EQ(row.valid, p->validateData(conflicts));
  EXPECT_EQ(row.boxes, takeBoxes());
}

// Signed in, a change is refused when signalling is on before or after it: "bob" passes with
// signalling off on both sides but not with it on, and unchanged values pass. Signed out, only
// empty fields count, and only if the box ends up ticked. Without the ini setting none of this is
// checked, so even an empty id with signalling stored as on is valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationTest,
    ::testing::Values(
        ValidationRow{"SignedInOffOnBothSidesAnIdChange", true, true, false, false, L"bob", L"KEY1", {}, true},
        ValidationRow{"SignedInOnAnIdChange", true, true, true, true, L"bob", L"KEY1", {kLogout}, false},
        ValidationRow{"SignedInTurnedOn", true, true, false, true, L"ann", L"KEY1", {kLogout}, false},
        ValidationRow{"SignedInOnUnchanged", true, true, true, true, L"ann", L"KEY1", {}, true},
        ValidationRow{"SignedOutBothEmptyTellsOnlyTheId", true, false, true, true, L"", L"", {kNoPid}, false},
        ValidationRow{"SignedOutNoKey", true, false, true, true, L"bob", L"", {kNoKey}, false},
        ValidationRow{"SignedOutOffWithNothing", true, false, true, false, L"", L"", {}, true},
        ValidationRow{"IniOffSignedInNeverRefused", false, true, true, true, L"bob", L"", {}, true},
        ValidationRow{"IniOffSignedOutNeverRefused", false, false, true, true, L"", L"", {}, true}),
    [](const ::testing::TestParamInfo<ValidationRow>& info) { return std::string(info.param.name); });

TEST_F(ConnectionPageTest, TypingInEitherEditMakesOkWriteTheSpeedAndTheRecord) {
  for (bool inKey : {false, true}) {
    SCOPED_TRACE(inKey ? "the key" : "the id");
    // The OK of the first round stored Medium and a new id, so both records are reset for the
    // second.
    connection().setConnectionSpeed(Speed::High);
    store3GPP(false, L"ann", L"KEY1");
    ConnectionPrefsPage* p = openPage();
    ASSERT_NE(nullptr, p);
    // The speed as another page left it in the controller.
    controller()->setConnectionSpeed(Speed::Medium);
    if (inKey)
      type(p->encryptionKey_, L"KEY2");
    else
      type(p->privateUserId_, L"bob");
    ok();
    EXPECT_EQ(nullptr, window()) << "closed";
    // The page opened with High and no speed button was clicked, so Medium can only have come from
    // the controller.
    EXPECT_EQ(Speed::Medium, connection().getConnectionSpeed());
    // The field that was not typed in keeps its stored value.
    EXPECT_EQ(inKey ? L"ann" : L"bob", network().getPrivateUserId());
    EXPECT_EQ(VRQ::SelfCleanWString(inKey ? L"KEY2" : L"KEY1"), network().getEncryptionKey());
    EXPECT_TRUE(network().detectFirewall(false)) << "the whole record";
    EXPECT_TRUE(network().useAkaAuth(false));
  }
}

// The page is clean, so OK skips the write. Firewall detection would read true if a record like
// that of store3GPP had been stored.
TEST_F(ConnectionPageTest, WithNothingChangedOkWritesNothing) {
  connection().setConnectionSpeed(Speed::Medium);
  ConnectionPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  ok();
  EXPECT_FALSE(network().detectFirewall(false)) << "no record written";
}

TEST_F(ConnectionPageTest, AChosenSpeedIsStoredAtOkAndIsTheNextSignInsResendSetting) {
  connection().setConnectionSpeed(Speed::High);
  ConnectionPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  click(p->mediumSpeed_);
  EXPECT_EQ(Speed::High, connection().getConnectionSpeed()) << "nothing stored before OK";
  ok();
  EXPECT_EQ(Speed::Medium, connection().getConnectionSpeed());
  // The next sign-in resends as on a medium-speed connection.
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[SIP]\nSipResendConfigMed=T1=700\nSipResendConfigHi=T1=400\n");
  // Created after the OK, so it works from the newly stored speed. The ini text gives each speed
  // its own value: Medium yields T1=700, while High would have given T1=400.
  const VRQ::Controller::ProfileSignInSettings settings;
  EXPECT_EQ("T1=700", VRQ::Controller::getSipResendConfig(settings, settings.getConnectionSpeed()));
  // A second manager loads the profile from its file, which shows that the speed was saved and not
  // only changed in memory.
  VRQ::Data::PreferencesManager stored;
  ASSERT_TRUE(stored.loadPrefs(folder_.wfile("profile"), false));
  EXPECT_EQ(Speed::Medium, stored.getConnectionPrefs().getConnectionSpeed()) << "saved";
  stored.close();
}

TEST_F(ConnectionPageTest, ThePageIsDrawnAsItsReferencePicture) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nAllow3GPP=1\n");
  connection().setConnectionSpeed(Speed::High);
  store3GPP(true, L"ann.private@ims.test", L"KEY1");
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  ConnectionPrefsPage* p = openPage();
  ASSERT_NE(nullptr, p);
  // Puts the focus in a fixed place outside the page, so that a focus mark or a blinking caret
  // cannot alter the picture.
  window()->categoryList_.SetFocus();
  window()->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window()->m_hWnd, QUENBY_UIPREFERENCES_DATA, "connection-page.png"));
}

}  // namespace
}  // namespace connectionpagetest
