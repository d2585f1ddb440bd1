#include <gmock/gmock.h>

#include <memory>

#include "Skin/SkinGlobals.h"
#include "Skin/TcfReader.h"
#include "ViewKit/Views/MsgBox.h"
#include "ViewTestFixture.h"
#include "vrqdata/DisplayPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserSettings.h"

namespace viewtest {
namespace {

using VRQ::MessageBoxResult;
using VRQ::Data::PreferencesManager;
using VRQ::UI::ViewManager;

// The view manager of a run of the client over a profile's preferences.
class PreferencesWiringTest : public ViewManagerFixture {
 protected:
  PreferencesWiringTest() : prefs_(new PreferencesManager) {
    writeTheme("Quenby", "200,100");
    writeTheme("Green", "320,160", true);
    themes_.populateThemes(folder_.wfile("themes") + L"/");
    load(*prefs_);
  }
  ~PreferencesWiringTest() override { stopViews(); }

  void load(PreferencesManager& prefs) {
    ASSERT_TRUE(prefs.loadPrefs(folder_.wfile("Profiles/me/Data"), false)) << prefs.getLastError();
    prefs.enableListeners(true);
  }
  void start() {
    stopViews();
    views_.reset(new ViewManager(&host_, skins_, prefs_.get(), &themes_));
    views_->registerViewKind(5803, windowKind(false, false));
    views_->registerViewKind(6028, paneKind());
  }
  // Ends this run and starts the next one from what the profile saved.
  void restart() {
    stopViews();
    ASSERT_TRUE(prefs_->savePrefs(true));
    prefs_.reset(new PreferencesManager);
    load(*prefs_);
    start();
  }
  VRQ::Data::UserIntfPrefs& ui() { return prefs_->getUserIntfPrefs(); }
  bool topmost(unsigned long id) {
    HWND window = dynamic_cast<CWnd*>(views_->getView(id))->GetSafeHwnd();
    return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  }

  VRQ::Skin::TcfReader themes_;
  std::unique_ptr<PreferencesManager> prefs_;
};

TEST_F(PreferencesWiringTest, TheConstructorAppliesTheThemeOfThePreferencesAndWritesTheSkinMode) {
  ui().setTheme(L"Green", 0);
  start();
  EXPECT_EQ(L"Green", views_->getCurrentThemeName());
  EXPECT_EQ(1, ui().getSkinMode());  // Green has a call dock
  views_->createView(5803, nullptr, false);
  EXPECT_EQ(320, clientOf(5803).Width());
}

TEST_F(PreferencesWiringTest, AnUnusableConfiguredThemeGivesWayToTheStandardOneWhichIsStored) {
  ui().setTheme(L"Purple", 3);
  start();
  EXPECT_EQ(L"Quenby", views_->getCurrentThemeName());
  EXPECT_EQ(0, views_->getCurrentStyle());
  EXPECT_EQ(L"Quenby", ui().getTheme());
  EXPECT_EQ(0, ui().getStyle());
  EXPECT_EQ(2, ui().getSkinMode());
}

TEST_F(PreferencesWiringTest, WithNoUsableThemeConstructionFailsAndLeavesNothingRegistered) {
  stopViews();
  VRQ::Skin::TcfReader none;
  none.populateThemes(folder_.wfile("empty") + L"/");
  ui().setTheme(L"Purple", 0);
  try {
    ViewManager views(&host_, skins_, prefs_.get(), &none);
    ADD_FAILURE() << "constructed without a theme";
  } catch (const VRQ::UI::UnableToSetThemeException& e) {
    EXPECT_NE(std::string::npos, std::string(e.what()).find("No usable themes available."));
  }
  EXPECT_EQ(nullptr, skins_.getEventListener());
  ui().setTheme(L"Green", 0);  // nobody is told any more
}

TEST_F(PreferencesWiringTest, AThemeChangeInThePreferencesReskinsOpenWindowsKeepingThem) {
  start();
  views_->createView(5803, nullptr, false);
  views_->showView(5803, 0);
  VRQ::UI::IManagedView* view = views_->getView(5803);
  EXPECT_EQ(200, clientOf(5803).Width());

  ui().setTheme(L"Green", 0);
  EXPECT_EQ(L"Green", views_->getCurrentThemeName());
  EXPECT_EQ(view, views_->getView(5803));
  EXPECT_EQ(320, clientOf(5803).Width());
  EXPECT_TRUE(dynamic_cast<CWnd*>(view)->IsWindowVisible());
  EXPECT_EQ(1, ui().getSkinMode());
  ASSERT_TRUE(views_->hasView(6028));  // the call logs come to the front

  // Another user-interface preference, or the same theme again, changes nothing.
  views_->destroyView(6028, false);
  views_->destroyController(6028);
  ui().setHangupClose(false);
  ui().setTheme(L"Green", 0);
  EXPECT_FALSE(views_->hasView(6028));
  // The style alone re-applies the theme.
  ui().setStyle(2);
  EXPECT_EQ(2, views_->getCurrentStyle());
  EXPECT_TRUE(views_->hasView(6028));
}

TEST_F(PreferencesWiringTest, AnUnknownThemeChosenLaterFallsBackAndTheFallbackIsStored) {
  start();
  ui().setTheme(L"Green", 0);
  ui().setTheme(L"Purple", 1);
  EXPECT_EQ(L"Quenby", views_->getCurrentThemeName());
  EXPECT_EQ(L"Quenby", ui().getTheme());
  EXPECT_EQ(0, ui().getStyle());
  EXPECT_EQ(2, ui().getSkinMode());
  restart();
  EXPECT_EQ(L"Quenby", views_->getCurrentThemeName());
}

TEST_F(PreferencesWiringTest, DisplayChangesSetTheTooltipDelayAndAlwaysOnTop) {
  prefs_->getDisplayPrefs().setToolTipsDelay(700);
  start();
  EXPECT_EQ(700, VRQ::Skin::SkinGlobals::instance().getToolTipDelay());
  views_->createView(5803, nullptr, false);
  views_->showView(5803, 0);
  EXPECT_FALSE(topmost(5803));

  prefs_->getDisplayPrefs().setToolTipsDelay(900);
  EXPECT_EQ(900, VRQ::Skin::SkinGlobals::instance().getToolTipDelay());
  prefs_->getDisplayPrefs().setAlwaysOnTop(true);
  EXPECT_TRUE(views_->getAlwaysOnTop());
  EXPECT_TRUE(topmost(5803));
  views_->setAlwaysOnTop(false);
  EXPECT_FALSE(prefs_->getDisplayPrefs().getAlwaysOnTop());
  EXPECT_FALSE(topmost(5803));
}

TEST_F(PreferencesWiringTest, AFloatingPanesPlacementSurvivesAFreshLoadOfTheProfile) {
  start();
  views_->createView(6028, nullptr, false);
  dynamic_cast<FloatingPane*>(views_->getView(6028))->setUndockedPlacement(10, 20, 300, 200);
  views_->destroyView(6028, true);
  views_->destroyController(6028);

  restart();
  views_->restoreDockedViews(nullptr);
  ASSERT_TRUE(views_->hasView(6028));
  int left = 0, top = 0, width = 0, height = 0;
  dynamic_cast<FloatingPane*>(views_->getView(6028))->getUndockedPlacement(left, top, width, height);
  EXPECT_EQ(10, left);
  EXPECT_EQ(20, top);
  EXPECT_EQ(300, width);
  EXPECT_EQ(200, height);
  EXPECT_FALSE(prefs_->getUserSettings().haveWindowSettings(6028));
}

TEST_F(PreferencesWiringTest, ARememberedAnswerSurvivesAFreshLoadAndAnUntickedOneIsNotKept) {
  start();
  int boxes = 0;
  bool tick = true;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    ++boxes;
    HWND check = ::GetDlgItem(loop.window(), VRQ::UI::MsgBox::CHECKBOX_ID);
    EXPECT_NE(nullptr, check);
    EXPECT_EQ(BST_UNCHECKED, ::SendMessageW(check, BM_GETCHECK, 0, 0));
    if (tick && check)
      ::SendMessageW(loop.window(), WM_COMMAND, MAKEWPARAM(VRQ::UI::MsgBox::CHECKBOX_ID, BN_CLICKED),
                     reinterpret_cast<LPARAM>(check));
    loop.end(IDNO);
  });
  const MessageBoxResult asked =
      views_->showRememberedMessageBox(nullptr, L"Hang up?", L"Call", 2, 2, 7, L"Do not ask me again", 0);
  EXPECT_EQ(3, asked.result);
  EXPECT_TRUE(asked.checkBoxValue);
  tick = false;
  EXPECT_EQ(3, views_->showRememberedMessageBox(nullptr, L"Exit?", L"", 2, 2, 8, L"Do not ask me again", 0).result);
  EXPECT_EQ(2, boxes);

  restart();
  const MessageBoxResult remembered =
      views_->showRememberedMessageBox(nullptr, L"Hang up?", L"Call", 2, 2, 7, L"Do not ask me again", 0);
  EXPECT_EQ(3, remembered.result);
  EXPECT_EQ(2, boxes);  // answered without a box
  EXPECT_FALSE(prefs_->getUserSettings().findMessageBoxResult(8));
}

}  // namespace
}  // namespace viewtest
