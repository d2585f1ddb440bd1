// The tip of the day through the view manager: one window however often it
// is asked for, a new tip on every Next, the start-up flag stored only when
// the window closes, and the window drawn as the reference picture.

#include <gtest/gtest.h>
#include <gdi/ImageCodec.h>
#include <gdi/TestFont.h>
#include <win/testing.h>

#include <fstream>
#include <string>

#include "DisplaysFixture.h"
#include "Misc/FileUtils.h"
#include "Skin/SkinManager.h"
#include "UI/MainWindow/TipOfDayController.h"
#include "support/DefaultTheme.h"
#include "UI/MainWindow/TipOfDayWindow.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "support/ViewHost.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"

namespace {

using VRQ::UI::TipOfDayWindow;

// Opens the tip window through a ViewManager on a test host, with the default theme and the test
// font in force so that its layout and pixels can be compared. open() creates, shows and pumps,
// and may be called again while the window exists. The tests then send the window the messages a
// click would cause and read back the control texts, the stored setting and the manager's views.
// The view has to be registered before the first open(), which the constructor does.
class TipOfDayTest : public VRQTest::DisplaysFixture {
 protected:
  TipOfDayTest() : views_(&host_, VRQ::Skin::SkinManager::instance()) {
    gdi::setTestFontEverywhere(true);
    VRQTest::useDefaultTheme(theme_);
    VRQ::UI::registerTipOfDayView(views_);
  }
  ~TipOfDayTest() override {
    // The views and controllers go first, and the queue is run empty while the theme and test font
    // still apply, so no pending window work meets a changed look. Theme and font are then put
    // back for the tests that follow.
    views_.destroyAllViews();
    views_.destroyAllControllers();
    VRQTest::pumpUntilIdle();
    VRQTest::leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }

  // Asking for an id that already has a view keeps the existing window, so a repeated call returns
  // the same pointer. The result is null when the manager holds no view of this type.
  TipOfDayWindow* open() {
    views_.createView(VRQ::Controller::TipOfDayController::Id::mainWindowTipOfTheDay, nullptr, false);
    views_.showView(VRQ::Controller::TipOfDayController::Id::mainWindowTipOfTheDay, 0);
    VRQTest::pumpUntilIdle();
    return dynamic_cast<TipOfDayWindow*>(
        views_.getView(VRQ::Controller::TipOfDayController::Id::mainWindowTipOfTheDay));
  }
  std::wstring tip(TipOfDayWindow* window) {
    // Holds up to 511 characters and the terminating null; a longer tip would be cut, which does
    // not matter to tests that compare its beginning.
    wchar_t text[512] = {};
    window->tipStatic_.GetWindowText(text, 512);
    return text;
  }
  VRQ::Data::UserSettings& settings() { return VRQ::Data::PreferencesManager::instance().getUserSettings(); }

  VRQTest::ThemeListener theme_;
  VRQTest::LastingViewHost host_;
  // Declared after host_, whose address it keeps, so it is destroyed before the host.
  VRQ::UI::ViewManager views_;
};

TEST_F(TipOfDayTest, ASecondRequestShowsTheSameWindowAndNextFetchesANewTip) {
  TipOfDayWindow* window = open();
  ASSERT_NE(nullptr, window);
  EXPECT_TRUE(theme_.errors.empty());
  auto* controller = views_.getController(VRQ::Controller::TipOfDayController::Id::mainWindowTipOfTheDay);
  EXPECT_EQ(window, open()) << "no second window";
  EXPECT_EQ(controller, views_.getController(VRQ::Controller::TipOfDayController::Id::mainWindowTipOfTheDay));

  std::wstring first = tip(window);
  EXPECT_EQ(0u, first.find(L"Double-click the icon")) << "the first tip, fetched while skinning";
  // This is the notification a button sends its parent. SendMessage returns after it has been
  // handled, so the new tip can be read at once.
  window->SendMessage(WM_COMMAND, MAKEWPARAM(TipOfDayWindow::NEXT_BUTTON, BN_CLICKED),
                      reinterpret_cast<LPARAM>(window->nextButton_.GetSafeHwnd()));
  EXPECT_EQ(0u, tip(window).find(L"Right-click the icon"));

  CRect r;
  window->GetWindowRect(&r);
  // A much larger size is asked for on purpose; the width and height must come out unchanged.
  window->setBounds(5, 6, 900, 900);
  CRect moved;
  window->GetWindowRect(&moved);
  EXPECT_EQ(r.Width(), moved.Width()) << "only the position changes";
  EXPECT_EQ(r.Height(), moved.Height());
  // A true result means that the state was refused, so the window must not be zoomed afterwards.
  EXPECT_TRUE(window->showView(3)) << "maximise is refused";
  EXPECT_FALSE(window->IsZoomed());
}

TEST_F(TipOfDayTest, TheStartUpFlagIsStoredWhenTheWindowCloses) {
  ASSERT_TRUE(settings().getShowTipsAtStartup());
  TipOfDayWindow* window = open();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(BST_CHECKED, window->showAtStartupCheckbox_.SendMessage(BM_GETCHECK, 0, 0));
  // BM_SETCHECK changes the mark without telling the parent, so the click notification is sent
  // separately below.
  window->showAtStartupCheckbox_.SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
  window->SendMessage(WM_COMMAND, MAKEWPARAM(TipOfDayWindow::SHOW_AT_STARTUP_CHECKBOX, BN_CLICKED),
                      reinterpret_cast<LPARAM>(window->showAtStartupCheckbox_.GetSafeHwnd()));
  EXPECT_TRUE(settings().getShowTipsAtStartup()) << "not before the window closes";

  window->SendMessage(WM_CLOSE, 0, 0);
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(settings().getShowTipsAtStartup());
  EXPECT_FALSE(views_.hasView(VRQ::Controller::TipOfDayController::Id::mainWindowTipOfTheDay));
  EXPECT_EQ(nullptr, views_.getController(VRQ::Controller::TipOfDayController::Id::mainWindowTipOfTheDay));

  window = open();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(BST_UNCHECKED, window->showAtStartupCheckbox_.SendMessage(BM_GETCHECK, 0, 0));
  // The first window used up the first tip and Next was not pressed, so the second window begins
  // with the second tip. The position in the tips therefore outlives the window.
  EXPECT_EQ(0u, tip(window).find(L"Right-click the icon")) << "the tips go on where they stopped";
  // The button is the second way to close; like WM_CLOSE it must leave no view behind.
  window->SendMessage(WM_COMMAND, MAKEWPARAM(TipOfDayWindow::CLOSE_BUTTON, BN_CLICKED),
                      reinterpret_cast<LPARAM>(window->closeButton_.GetSafeHwnd()));
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(views_.hasView(VRQ::Controller::TipOfDayController::Id::mainWindowTipOfTheDay));
}

TEST_F(TipOfDayTest, TheWindowIsDrawnAsTheReferencePicture) {
  TipOfDayWindow* window = open();
  ASSERT_NE(nullptr, window);
  // Forces the pending paint now, so the capture does not find a half-drawn window.
  window->UpdateWindow();
  VRQTest::pumpUntilIdle();
  const std::string name = "tip-of-the-day.png";
  const std::string actualPath = folder_.file(name);
  ASSERT_TRUE(VRQTest::captureWindowPng(window->m_hWnd, std::wstring(actualPath.begin(), actualPath.end())));
  gdi::DecodedImage actual, expected;
  ASSERT_TRUE(gdi::decodeImageFile(std::wstring(actualPath.begin(), actualPath.end()), actual));
  EXPECT_EQ(342, actual.width) << "the skin's size within a thin border";
  EXPECT_EQ(230, actual.height);
  const std::string reference = QUENBY_MAINWINDOW_DATA "/" + name;
  const bool loaded = gdi::decodeImageFile(std::wstring(reference.begin(), reference.end()), expected);
  // The comparison is exact, pixel by pixel. A missing reference counts as a difference, and in
  // both cases the drawn picture is copied out of the test's folder for inspection.
  if (!loaded || actual.pixels != expected.pixels) {
    std::ifstream in(actualPath, std::ios::binary);
    std::ofstream out("actual-" + name, std::ios::binary);
    out << in.rdbuf();
    ADD_FAILURE() << "the tip of the day is drawn differently from " << reference
                  << "; the picture drawn is in build/actual-" << name;
  }
}

}  // namespace
