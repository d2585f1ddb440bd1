// The Telvox mode page in the preferences window and the mode selection
// dialog the main window opens when several modes are offered: the modes
// each lists, the fallbacks of the remembered mode, the refusals, and what
// OK writes and switches, up to the main window's mode indicator.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/MainWindow/ModeSelectionController.h"
#include "Controls/ICollapsible.h"
#include "Controls/SkinMultiStateButton.h"
#include "Skin/SkinManager.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowFixture.h"
#include "UI/Preferences/ModeSelectionWindow.h"
#include "UI/Preferences/NetworkPagesFixture.h"
#include "UI/Preferences/TelvoxPrefsPage.h"
#include "support/CaptureLogger.h"
#include "support/MainWindowRun.h"
#include "support/ReferencePicture.h"
#include "vrqdata/TelvoxPrefs.h"
#include "vrqdata/k700xPrefs.h"

namespace telvoxpagetest {
namespace {

using VRQ::Controller::ModeSelectionController;
using VRQ::Data::TelvoxModeManager;
using VRQ::UI::ModeSelectionWindow;
using VRQ::UI::TelvoxPrefsPage;
namespace C = VRQ::UI::PrefsCategory;
using Texts = std::vector<std::wstring>;

const std::wstring kStandard = L"Standard";
const std::wstring kVoipMobile = L"VoIP with Mobile Identity";
const std::wstring kVoipFixed = L"VoIP with Fixed Identity";
const std::wstring kPbx = L"PBX Telvox";
const std::wstring kMobileDuoline = L"Mobile Duoline";
const std::wstring kDuoline = L"Duoline";
const Texts kAllSix = {kStandard, kVoipMobile, kVoipFixed, kPbx, kMobileDuoline, kDuoline};
const std::wstring kConflict =
    L"Can't change the current telvox mode when an IP Phone is in use or specified in the IP Phone page.";
const std::wstring kOpenSession = L"Changing mode is not allowed while\n a communication session is in progress.";

Texts items(const CComboBox& box) {
  Texts texts;
  for (int i = 0; i < box.GetCount(); ++i) {
    std::wstring text(static_cast<size_t>(box.GetLBTextLen(i)) + 1, L'\0');
    box.GetLBText(i, &text[0]);
    text.resize(text.size() - 1);
    texts.push_back(text);
  }
  return texts;
}

std::wstring selected(const CComboBox& box) {
  const int index = box.GetCurSel();
  if (index < 0) return L"";
  return items(box)[static_cast<size_t>(index)];
}

// Chooses the item of the text as the user does.
void choose(CComboBox& box, const std::wstring& text) {
  box.SetCurSel(box.FindStringExact(-1, text.c_str()));
  box.GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(box.GetDlgCtrlID(), CBN_SELENDOK),
                               reinterpret_cast<LPARAM>(box.m_hWnd));
}

struct ModeListener : VRQ::Data::ITelvoxModeEventHandler {
  ModeListener() { TelvoxModeManager::instance().telvoxModeEventHandlers_.add(this); }
  ~ModeListener() override { TelvoxModeManager::instance().telvoxModeEventHandlers_.remove(this); }
  void onMultipleModesAvailable() override {}
  void onTelvoxModeChanged() override { modes.push_back(TelvoxModeManager::instance().getTelvoxMode()); }
  std::vector<int> modes;
};

class TelvoxPageTest : public VRQTest::PagesFixture {
 protected:
  TelvoxPageTest() { VRQ::UI::registerModeSelectionView(views_); }
  static TelvoxModeManager& manager() { return TelvoxModeManager::instance(); }
  static VRQ::Data::TelvoxPrefs& telvox() { return prefs().getTelvoxPrefs(); }
  TelvoxPrefsPage* openPage(unsigned enabled, int current) {
    manager().setEnabledModes(enabled);
    manager().setTelvoxMode(current);
    open(C::TELVOX_MODE);
    return page<TelvoxPrefsPage>(C::TELVOX_MODE);
  }
  // Runs the dialog, `step` acting on it while it is up.
  int runDialog(const std::function<void(ModeSelectionWindow&)>& step) {
    dialogStep_ = [step](HWND hwnd) {
      auto* dialog = dynamic_cast<ModeSelectionWindow*>(CWnd::FromHandlePermanent(hwnd));
      ASSERT_NE(nullptr, dialog);
      step(*dialog);
    };
    return views_.showModalDialog(ModeSelectionController::kViewId, &opener_, nullptr);
  }
  struct Opener : VRQ::Controller::IController {
    void viewAttached() override {}
    void viewDetached() override {}
  } opener_;
};

struct ListRow {
  const char* name;
  unsigned enabled;
  bool defaultPackage;
  int current;
  int remembered;
  Texts now;
  std::wstring nowSelected;
  Texts next;
  std::wstring nextSelected;
};

class ModeListTest : public TelvoxPageTest, public ::testing::WithParamInterface<ListRow> {};

TEST_P(ModeListTest, ThePageListsTheOfferedModesInTheirOrder) {
  const ListRow& row = GetParam();
  setPackage(0xffffffffu, 0, row.defaultPackage);
  telvox().setRememberedTelvoxMode(row.remembered);
  TelvoxPrefsPage* p = openPage(row.enabled, row.current);
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(row.now, items(p->selectMode_));
  EXPECT_EQ(row.nowSelected, selected(p->selectMode_));
  EXPECT_EQ(row.next, items(p->nextMode_));
  EXPECT_EQ(row.nextSelected, selected(p->nextMode_));
  EXPECT_FALSE(p->isDirty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ModeListTest,
    ::testing::Values(
        ListRow{"NoneOffered", 0, false, 0, 0, {}, L"", {}, L""},
        ListRow{"StandardAlone", 1, false, 0, 0, {kStandard}, kStandard, {kStandard}, kStandard},
        ListRow{"Offered49",
                49,
                false,
                4,
                5,
                {kStandard, kVoipMobile, kVoipFixed},
                kVoipMobile,
                {kStandard, kVoipMobile, kVoipFixed},
                kVoipFixed},
        ListRow{"AllSixWhateverTheirValues", 0x3F, false, 3, 1, kAllSix, kPbx, kAllSix, kDuoline},
        ListRow{"TheDefaultPackage", 49, true, 4, 3, {kStandard}, kStandard, kAllSix, kPbx},
        ListRow{"ARememberedModeNotOfferedFallsBackToTheCurrent",
                49,
                false,
                5,
                3,
                {kStandard, kVoipMobile, kVoipFixed},
                kVoipFixed,
                {kStandard, kVoipMobile, kVoipFixed},
                kVoipFixed},
        ListRow{"ACurrentModeNotOfferedIsStandard",
                0x11,
                false,
                5,
                3,
                {kStandard, kVoipMobile},
                kStandard,
                {kStandard, kVoipMobile},
                kStandard},
        ListRow{"ModeSixIsShownAsStandard", 0x41, false, 6, 0, {kStandard}, kStandard, {kStandard}, kStandard}),
    [](const ::testing::TestParamInfo<ListRow>& info) { return std::string(info.param.name); });

TEST_F(TelvoxPageTest, WithoutAPackageYetTheModesAreTheManagers) {
  VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr);
  TelvoxPrefsPage* p = openPage(49, 4);
  ASSERT_NE(nullptr, p);
  EXPECT_EQ((Texts{kStandard, kVoipMobile, kVoipFixed}), items(p->selectMode_));
  EXPECT_EQ(kVoipMobile, selected(p->selectMode_));
}

struct CheckRow {
  const char* name;
  int current;
  const wchar_t* chosen;
  bool ipPhoneKey;    // the desk-phone page uses a phone
  bool usePhonePref;  // the stored desk-phone use
  bool liveCall;
  Texts boxes;
  bool valid;
};

class CheckTest : public TelvoxPageTest, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(CheckTest, AChoiceIsCheckedAgainstTheDeskPhoneAndTheOpenSessions) {
  const CheckRow& row = GetParam();
  prefs().getk700xPrefs().setUsePhone(row.usePhonePref);
  std::unique_ptr<VRQTest::LiveSession> call;
  if (row.liveCall) call = std::make_unique<VRQTest::LiveSession>(true, false);
  TelvoxPrefsPage* p = openPage(0x3F, row.current);
  ASSERT_NE(nullptr, p);
  choose(p->selectMode_, row.chosen);
  ASSERT_TRUE(p->isDirty());
  VRQ::UI::PreferencesPage::ConflictSet conflicts;
  if (row.ipPhoneKey) conflicts.insert(L"IPPhoneUsage");
  p->collectConflictingPreferences(conflicts);
  EXPECT_EQ(row.chosen != kStandard, conflicts.count(L"NonStandardTelvoxMode") == 1);
  EXPECT_EQ(row.valid, p->validateData(conflicts));
  EXPECT_EQ(row.boxes, takeBoxes());
  EXPECT_EQ(row.chosen, selected(p->selectMode_)) << "the choice stays as the user left it";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckTest,
    ::testing::Values(
        CheckRow{"AnotherMode", 0, L"PBX Telvox", false, false, false, {}, true},
        CheckRow{"TheDeskPhonePageUsesAPhone", 0, L"PBX Telvox", true, false, false, {kConflict}, false},
        CheckRow{"TheStoredPhoneUse", 0, L"Duoline", false, true, false, {kConflict}, false},
        CheckRow{"StandardWithAPhone", 3, L"Standard", true, true, false, {}, true},
        CheckRow{"FromANonStandardModeWithAPhone", 3, L"Duoline", true, false, false, {}, true},
        CheckRow{"AnotherModeDuringACall", 0, L"VoIP with Fixed Identity", false, false, true, {kOpenSession}, false},
        CheckRow{"TheCurrentModeAgainDuringACall", 4, L"VoIP with Mobile Identity", false, false, true, {}, true}),
    [](const ::testing::TestParamInfo<CheckRow>& info) { return std::string(info.param.name); });

TEST_F(TelvoxPageTest, OkSwitchesTheModeAndStoresTheAutomaticChoice) {
  telvox().setAutoChooseTelvoxMode(true);
  TelvoxPrefsPage* p = openPage(0x31, 0);
  ASSERT_NE(nullptr, p);
  ModeListener listener;
  choose(p->selectMode_, kVoipFixed);
  choose(p->nextMode_, kVoipMobile);
  click(p->autoChoose_);
  ok();
  EXPECT_EQ(nullptr, window()) << "closed";
  EXPECT_EQ(TelvoxModeManager::VoipFixedIdentity, manager().getTelvoxMode());
  EXPECT_EQ((std::vector<int>{TelvoxModeManager::VoipFixedIdentity}), listener.modes) << "the mode indicator hears";
  EXPECT_EQ(TelvoxModeManager::VoipMobileIdentity, telvox().getRememberedTelvoxMode());
  EXPECT_FALSE(telvox().getAutoChooseTelvoxMode());
}

TEST_F(TelvoxPageTest, TheCurrentModeChosenAgainIsSwitchedToAgain) {
  auto call = std::make_unique<VRQTest::LiveSession>(true, false);
  TelvoxPrefsPage* p = openPage(0x31, 4);
  ASSERT_NE(nullptr, p);
  ModeListener listener;
  choose(p->selectMode_, kVoipMobile);
  ok();
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_EQ((std::vector<int>{TelvoxModeManager::VoipMobileIdentity}), listener.modes);
}

TEST_F(TelvoxPageTest, TheStoredValuesComeBackOnShowAndOnEachNotification) {
  telvox().setRememberedTelvoxMode(0);
  TelvoxPrefsPage* p = openPage(0x31, 0);
  ASSERT_NE(nullptr, p);
  const std::vector<std::function<void()>> reloads = {
      [p] { p->showPage(true); },
      [] { manager().changeTelvoxMode(TelvoxModeManager::Standard, TelvoxModeManager::MultipleModesAvailable); },
      [] { manager().setTelvoxMode(TelvoxModeManager::VoipMobileIdentity); }, [] { setPackage(0xffffffffu); }};
  for (size_t i = 0; i < reloads.size(); ++i) {
    SCOPED_TRACE(i);
    choose(p->nextMode_, kVoipFixed);
    reloads[i]();
    EXPECT_EQ(kStandard, selected(p->nextMode_)) << "the stored mode again";
    EXPECT_TRUE(p->isDirty()) << "the page stays dirty";
  }
  EXPECT_EQ(kVoipMobile, selected(p->selectMode_)) << "the switch reported";
}

TEST_F(TelvoxPageTest, ThePageIsDrawnAsItsReferencePicture) {
  telvox().setRememberedTelvoxMode(TelvoxModeManager::VoipFixedIdentity);
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  TelvoxPrefsPage* p = openPage(0x31, 4);
  ASSERT_NE(nullptr, p);
  window()->categoryList_.SetFocus();
  window()->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window()->m_hWnd, QUENBY_UIPREFERENCES_DATA, "telvox-page.png"));
}

// ---- The mode selection dialog ----

struct DialogListRow {
  const char* name;
  unsigned available;
  int remembered;
  Texts listed;
  std::wstring selected;
};

class DialogListTest : public TelvoxPageTest, public ::testing::WithParamInterface<DialogListRow> {};

TEST_P(DialogListTest, TheDialogListsTheAvailableModes) {
  const DialogListRow& row = GetParam();
  manager().setEnabledModes(row.available);
  telvox().setRememberedTelvoxMode(row.remembered);
  Texts listed;
  std::wstring chosen;
  EXPECT_EQ(ModeSelectionController::Closed, runDialog([&](ModeSelectionWindow& dialog) {
              listed = items(dialog.availableModes_);
              chosen = selected(dialog.availableModes_);
              dialog.SendMessage(WM_CLOSE);
            }));
  EXPECT_EQ(row.listed, listed);
  EXPECT_EQ(row.selected, chosen);
  EXPECT_EQ(row.remembered, telvox().getRememberedTelvoxMode()) << "a close writes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogListTest,
    ::testing::Values(DialogListRow{"NoneIsStandardAlone", 0, 0, {kStandard}, kStandard},
                      DialogListRow{"AllSix", 0x3F, 2, kAllSix, kMobileDuoline},
                      DialogListRow{
                          "ARememberedModeNotAvailable", 0x31, 3, {kStandard, kVoipMobile, kVoipFixed}, kStandard},
                      DialogListRow{"OnlyHigherModes", 0x40, 6, {}, L""}),
    [](const ::testing::TestParamInfo<DialogListRow>& info) { return std::string(info.param.name); });

TEST_F(TelvoxPageTest, TheDialogWritesTheChoiceAndSwitches) {
  manager().setEnabledModes(0x31);
  telvox().setRememberedTelvoxMode(0);
  telvox().setAutoChooseTelvoxMode(true);
  ModeListener listener;
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_EQ(ModeSelectionController::Applied, runDialog([&](ModeSelectionWindow& dialog) {
              EXPECT_TRUE(dialog.remember_.isChecked());
              choose(dialog.availableModes_, kVoipFixed);
              dialog.remember_.setChecked(false);
              ::SendMessageW(dialog.okButton_.m_hWnd, BM_CLICK, 0, 0);
            }));
  EXPECT_EQ(TelvoxModeManager::VoipFixedIdentity, telvox().getRememberedTelvoxMode());
  EXPECT_FALSE(telvox().getAutoChooseTelvoxMode());
  EXPECT_EQ(TelvoxModeManager::VoipFixedIdentity, manager().getTelvoxMode());
  EXPECT_EQ((std::vector<int>{TelvoxModeManager::VoipFixedIdentity}), listener.modes);
  // The dialog stopped listening before it switched: gone, it leaves nothing more.
  EXPECT_EQ(std::vector<std::string>{}, capture.logger().linesWith("handler")) << "no handler removed twice";
}

TEST_F(TelvoxPageTest, DuringALiveCollaborationOnlyTheRememberedModeIsAccepted) {
  manager().setEnabledModes(0x31);
  telvox().setRememberedTelvoxMode(TelvoxModeManager::VoipMobileIdentity);
  telvox().setAutoChooseTelvoxMode(false);
  VRQTest::LiveSession collaboration(false, true);
  EXPECT_EQ(ModeSelectionController::Closed, runDialog([&](ModeSelectionWindow& dialog) {
              choose(dialog.availableModes_, kVoipFixed);
              ::SendMessageW(dialog.okButton_.m_hWnd, BM_CLICK, 0, 0);
              EXPECT_EQ((Texts{kOpenSession}), takeBoxes());
              EXPECT_TRUE(dialog.IsWindowVisible()) << "still open for another choice";
              dialog.SendMessage(WM_CLOSE);
            }));
  EXPECT_EQ(TelvoxModeManager::VoipMobileIdentity, telvox().getRememberedTelvoxMode());
  EXPECT_EQ(TelvoxModeManager::Standard, manager().getTelvoxMode());

  VRQTest::LiveSession call(true, false);
  EXPECT_EQ(ModeSelectionController::Applied, runDialog([&](ModeSelectionWindow& dialog) {
              EXPECT_EQ(kVoipMobile, selected(dialog.availableModes_));
              dialog.remember_.setChecked(true);
              ::SendMessageW(dialog.okButton_.m_hWnd, BM_CLICK, 0, 0);
            }));
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_EQ(TelvoxModeManager::VoipMobileIdentity, manager().getTelvoxMode());
  EXPECT_TRUE(telvox().getAutoChooseTelvoxMode());
}

TEST_F(TelvoxPageTest, AModeChangeWhileTheDialogIsUpClosesItWritingNothing) {
  manager().setEnabledModes(0x31);
  telvox().setRememberedTelvoxMode(0);
  EXPECT_EQ(ModeSelectionController::Closed, runDialog([&](ModeSelectionWindow& dialog) {
              choose(dialog.availableModes_, kVoipFixed);
              manager().setTelvoxMode(TelvoxModeManager::VoipMobileIdentity);
            }));
  EXPECT_EQ(0, telvox().getRememberedTelvoxMode());
  EXPECT_EQ(TelvoxModeManager::VoipMobileIdentity, manager().getTelvoxMode());
}

TEST_F(TelvoxPageTest, WithNoListedModeOkClosesWritingNothing) {
  manager().setEnabledModes(0x40);
  telvox().setRememberedTelvoxMode(6);
  telvox().setAutoChooseTelvoxMode(false);
  EXPECT_EQ(ModeSelectionController::Closed, runDialog([&](ModeSelectionWindow& dialog) {
              dialog.remember_.setChecked(true);
              ::SendMessageW(dialog.okButton_.m_hWnd, BM_CLICK, 0, 0);
            }));
  EXPECT_FALSE(telvox().getAutoChooseTelvoxMode());
  EXPECT_EQ(TelvoxModeManager::Standard, manager().getTelvoxMode());
}

TEST_F(TelvoxPageTest, TheDialogIsDrawnAsItsReferencePicture) {
  manager().setEnabledModes(0x31);
  telvox().setRememberedTelvoxMode(TelvoxModeManager::VoipMobileIdentity);
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  ::testing::AssertionResult drawn = ::testing::AssertionFailure() << "the dialog did not come up";
  runDialog([&](ModeSelectionWindow& dialog) {
    CRect frame;
    dialog.GetWindowRect(&frame);
    EXPECT_EQ(CSize(275, 225), frame.Size());
    dialog.UpdateWindow();
    VRQTest::pumpUntilIdle();
    drawn = look.drawnAsReference(dialog.m_hWnd, QUENBY_UIPREFERENCES_DATA, "mode-selection.png");
    dialog.SendMessage(WM_CLOSE);
  });
  EXPECT_TRUE(drawn);
}

// ---- The main window's mode indicator ----

class ModeIndicatorTest : public TelvoxPageTest {
 protected:
  ~ModeIndicatorTest() override {
    main_.reset();
    VRQTest::pumpUntilIdle();
  }
  // The main window made and skinned as the view manager does.
  VRQ::UI::MainWindow& openMainWindow() {
    // Calls, messages, the directory and the call logs, as a signed-in user has them.
    ops_.features = 0x00800000 | 0x20 | 0x4 | 0x2000;
    main_ = std::make_unique<VRQ::UI::MainWindow>(nullptr, &ops_, VRQTest::runMainWindowServices());
    main_->setUserValue(VRQ::UI::MainWindow::Id::mainWindowID);
    VRQ::Skin::SkinManager::instance().skinWindow(main_.get(), VRQ::UI::MainWindow::Id::mainWindowID);
    main_->showView(VRQ::UI::IManagedView::SHOW);
    VRQTest::pumpUntilIdle();
    return *main_;
  }
  // On the screen with a size of its own (a collapsed control keeps none).
  static bool shown(CWnd& control) {
    auto* collapsible = dynamic_cast<VRQ::UI::ICollapsible*>(CWnd::FromHandlePermanent(control.m_hWnd));
    RECT r{};
    control.GetWindowRect(&r);
    return control.IsWindowVisible() && r.right > r.left && r.bottom > r.top &&
           (collapsible == nullptr || collapsible->getCollapsedState() == 0);
  }
  static std::wstring textOf(CWnd& control) {
    wchar_t text[64] = {};
    ::GetWindowTextW(control.m_hWnd, text, 64);
    return text;
  }

  VRQTest::RecordingOps ops_;
  std::unique_ptr<VRQ::UI::MainWindow> main_;
};

TEST_F(ModeIndicatorTest, AChosenModeReachesTheManagerAndIsShownByTheMainWindowsIndicator) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  manager().setEnabledModes(0x31);
  manager().setTelvoxMode(TelvoxModeManager::Standard);
  VRQ::UI::MainWindow& main = openMainWindow();
  CWnd* indicator = main.GetDescendantWindow(VRQ::UI::MainWindow::Id::mainWindowModeIndicator);
  ASSERT_NE(nullptr, indicator) << "the theme has the indicator";
  EXPECT_FALSE(shown(*indicator)) << "the standard mode shows none";

  TelvoxPrefsPage* p = openPage(0x31, TelvoxModeManager::Standard);
  ASSERT_NE(nullptr, p);
  choose(p->selectMode_, kVoipFixed);
  ok();
  ASSERT_EQ(nullptr, window()) << "closed";
  EXPECT_EQ(TelvoxModeManager::VoipFixedIdentity, manager().getTelvoxMode());
  EXPECT_TRUE(shown(*indicator));
  EXPECT_EQ(L"VoIP", textOf(*indicator));
  std::wstring tip;
  auto* button = dynamic_cast<VRQ::UI::SkinMultiStateButton*>(CWnd::FromHandlePermanent(indicator->m_hWnd));
  ASSERT_NE(nullptr, button);
  button->getProperty(L"tooltip", tip);
  EXPECT_EQ(0u, tip.find(L"Fixed VoIP Mode: ")) << tip;
  main.UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(main.m_hWnd, QUENBY_UIPREFERENCES_DATA, "main-window-voip-mode.png"));

  // Back to the standard mode: the indicator goes.
  p = openPage(0x31, TelvoxModeManager::VoipFixedIdentity);
  ASSERT_NE(nullptr, p);
  choose(p->selectMode_, kStandard);
  ok();
  EXPECT_EQ(TelvoxModeManager::Standard, manager().getTelvoxMode());
  EXPECT_FALSE(shown(*indicator));
}

}  // namespace
}  // namespace telvoxpagetest
