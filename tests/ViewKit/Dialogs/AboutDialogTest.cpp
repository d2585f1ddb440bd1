// The About box over the default theme: its three texts from the build, its
// modal run ended by the skin's close button, and the show states it refuses.
#include "Controls/WindowText.h"
#include "ViewKit/Dialogs/AboutDialog.h"

#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Skin/SkinManager.h"
#include "support/CaptureLogger.h"
#include "support/DefaultTheme.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqmisc/BuildInfo.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using VRQ::UI::AboutDialog;

class Owner : public CWnd {
 public:
  Owner() { CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr, nullptr); }
  ~Owner() override { DestroyWindow(); }
};

BOOL CALLBACK collectText(HWND child, LPARAM texts) {
  wchar_t buffer[256] = {};
  ::GetWindowTextW(child, buffer, 256);
  reinterpret_cast<std::vector<std::wstring>*>(texts)->push_back(buffer);
  return TRUE;
}

// The About box as the view manager makes it: created under an owner, then
// skinned from about.xml.
class AboutDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQTest::useDefaultTheme(names_);
    owner_ = std::make_unique<Owner>();
    about_ = std::make_unique<AboutDialog>(owner_.get(), nullptr);
    VRQ::Skin::SkinManager::instance().skinWindow(about_.get(), AboutDialog::Id::aboutDialogID);
    VRQTest::pumpUntilIdle();
  }
  void TearDown() override {
    about_.reset();
    owner_.reset();
    VRQTest::pumpUntilIdle();
    VRQTest::leaveDefaultTheme();
  }

  VRQTest::ThemeListener names_;
  std::unique_ptr<Owner> owner_;
  std::unique_ptr<AboutDialog> about_;
};

TEST_F(AboutDialogTest, ShowsTheReleaseTheVersionOfTheBuildAndItsCopyrightYear) {
  EXPECT_TRUE(names_.errors.empty());
  EXPECT_EQ(VRQ::Data::KeswinIni::instance().getUserAgentVersionNumberNoBuild(),
            VRQ::UI::windowTextOf(about_->releaseStatic_));
  const std::wstring version = VRQ::UI::windowTextOf(about_->versionStatic_);
  EXPECT_EQ(VRQ::getBuildVersion() + L"." + VRQ::getBuildNumber() + L" (" + VRQ::getBuildDate() + L")", version);
  EXPECT_EQ(L')', version.back());

  const std::wstring copyright = VRQ::UI::windowTextOf(about_->copyrightStatic_);
  const std::wstring year = VRQ::getCopyrightYear();
  ASSERT_EQ(4u, year.size());
  EXPECT_NE(std::wstring::npos, copyright.find(L"-" + year + L" ")) << "the year of the build ends the period";
  EXPECT_EQ(std::wstring::npos, copyright.find(L"%s"));

  // The skin's captions beside them, in English.
  std::vector<std::wstring> texts;
  ::EnumChildWindows(about_->GetSafeHwnd(), collectText, reinterpret_cast<LPARAM>(&texts));
  for (const wchar_t* caption : {L"Orvelle", L"Release:", L"Version:", L"Close"}) {
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), caption)) << caption;
  }
  EXPECT_EQ(L"About:Orvelle", VRQ::UI::windowTextOf(*about_));
}

TEST_F(AboutDialogTest, TheCloseButtonEndsTheTopmostModalRunWithZeroAndFreesTheOwner) {
  bool topmostWhileShown = false;
  bool ownerDisabledWhileShown = false;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    topmostWhileShown = (::GetWindowLongW(loop.window(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    ownerDisabledWhileShown = !owner_->IsWindowEnabled();
    EXPECT_EQ(about_->GetSafeHwnd(), loop.window());
    CWnd* button = about_->GetDescendantWindow(VRQ::UI::SkinFrameWnd::CLOSE_BUTTON_ID);
    HWND close = button != nullptr ? button->GetSafeHwnd() : nullptr;
    EXPECT_NE(nullptr, close);
    if (close != nullptr) {
      // As a click does: the button tells its parent, which passes the
      // command up to the frame.
      ::SendMessageW(::GetParent(close), WM_COMMAND, MAKEWPARAM(VRQ::UI::SkinFrameWnd::CLOSE_BUTTON_ID, BN_CLICKED),
                     reinterpret_cast<LPARAM>(close));
    }
    // A guard against a box that the button did not end.
    if (!loop.hasEnded()) loop.end(-5);
  });
  EXPECT_EQ(0, about_->showModal());
  EXPECT_TRUE(topmostWhileShown);
  EXPECT_TRUE(ownerDisabledWhileShown);
  EXPECT_TRUE(owner_->IsWindowEnabled());
  EXPECT_FALSE(about_->IsWindowVisible());
}

// The box opens centred on its owner where it fits there, and in the middle
// of the screen where centring on the owner would push it against the
// screen's edge (a main window narrower than the box at the screen's corner).
TEST_F(AboutDialogTest, TheBoxOpensCentredOnItsOwnerOrOnTheScreen) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(owner_->GetSafeHwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor);
  const RECT work = monitor.rcWork;
  const POINT screenMiddle{(work.left + work.right) / 2, (work.top + work.bottom) / 2};
  const struct {
    const char* what;
    RECT owner;
    bool onOwner;
  } cases[] = {
      {"a wide owner in the middle", {screenMiddle.x - 400, screenMiddle.y - 250, screenMiddle.x + 300,
                                      screenMiddle.y + 250}, true},
      {"a narrow owner at the corner", {work.left, work.top, work.left + 260, work.top + 600}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    owner_->MoveWindow(&c.owner);
    CRect shown;
    win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
      ::GetWindowRect(loop.window(), &shown);
      loop.end(0);
    });
    about_->showModal();
    const POINT middle = c.onOwner ? CRect(c.owner).CenterPoint() : screenMiddle;
    EXPECT_NEAR(shown.CenterPoint().x, middle.x, 1);
    EXPECT_NEAR(shown.CenterPoint().y, middle.y, 1);
    EXPECT_GE(shown.left, work.left);
    EXPECT_GE(shown.top, work.top);
  }
}

TEST_F(AboutDialogTest, AShowStateOtherThanShowChangesNothingAndIsLogged) {
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_TRUE(about_->showView(VRQ::UI::IManagedView::HIDE));
  EXPECT_TRUE(capture.logger().contains("Invalid show state:1"));
  EXPECT_TRUE(about_->showView(VRQ::UI::IManagedView::SHOW));
  EXPECT_EQ(1u, capture.logger().linesWith("Invalid show state:").size());
  EXPECT_FALSE(about_->IsWindowVisible()) << "only the modal run shows the box";
}

}  // namespace

namespace {

// No colour key shows in the box's corners; its close button is drawn in the
// flat look.
TEST(AboutDialogLookTest, TheAboutBoxIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
  VRQTest::ThemeListener names;
  VRQTest::useDefaultTheme(names);
  {
    Owner owner;
    AboutDialog about(&owner, nullptr);
    VRQ::Skin::SkinManager::instance().skinWindow(&about, AboutDialog::Id::aboutDialogID);
    // The build's own numbers and dates would change the picture daily.
    about.releaseStatic_.SetWindowText(L"1.2");
    about.versionStatic_.SetWindowText(L"1.2.3 (Jan 01 2026)");
    about.copyrightStatic_.SetWindowText(L"Copyright 2004-2026. All rights reserved.");
    about.ShowWindow(SW_SHOW);
    // The box as its modal run shows it: the Close button has the focus.
    std::vector<std::wstring> texts;
    std::vector<HWND> children;
    ::EnumChildWindows(about.m_hWnd, collectText, reinterpret_cast<LPARAM>(&texts));
    ::EnumChildWindows(
        about.m_hWnd,
        [](HWND child, LPARAM all) {
          reinterpret_cast<std::vector<HWND>*>(all)->push_back(child);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    const auto close = std::find(texts.begin(), texts.end(), L"Close");
    ASSERT_NE(texts.end(), close);
    ::SetFocus(children[static_cast<size_t>(close - texts.begin())]);
    about.UpdateWindow();
    VRQTest::pumpUntilIdle();
    EXPECT_TRUE(look.drawnAsReference(about.m_hWnd, QUENBY_UIDIALOGS_DATA, "about.png"));
  }
  VRQTest::pumpUntilIdle();
  VRQTest::leaveDefaultTheme();
}

}  // namespace
