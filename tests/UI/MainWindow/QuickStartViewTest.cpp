// The quick-start panel skinned from the default theme: its buttons reach
// the controller's commands, the features fold buttons away, the portal
// links open only what they may, and the panel is drawn as the reference
// picture.

#include <gtest/gtest.h>
#include <gdi/ImageCodec.h>
#include <gdi/TestFont.h>

#include <fstream>
#include <string>
#include <vector>

#include "DisplaysFixture.h"
#include "Misc/FileUtils.h"
#include "Skin/SkinManager.h"
#include "Controls/SkinNotify.h"
#include "MainWindowFixture.h"
#include "UI/MainWindow/QuickStartPanelController.h"
#include "UI/MainWindow/QuickStartView.h"
#include "support/DefaultTheme.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "vrqdata/PreferencesManager.h"

namespace {

using S = VRQ::UI::QuickStartPanelState;
using VRQ::UI::QuickStartView;

// Runs the quick-start view with its real controller and skin, while RecordingOps stands where the
// main window's operations would be. Tests send messages to the view, then compare the recorded
// commands, the visibility of controls or the drawn pixels. Test font and theme are in force
// before the view is skinned and are dropped only after it is destroyed.
class QuickStartViewTest : public VRQTest::DisplaysFixture {
 protected:
  QuickStartViewTest() : controller_([this] { closed_ = true; }, ops_, features_) {
    gdi::setTestFontEverywhere(true);
    VRQTest::useDefaultTheme(names_);
    // Every feature bit but 0x00080000 is on, which leaves the friends-online button hidden while
    // the call and chat buttons show.
    ops_.features = 0xFFFFFFFF & ~0x00080000u;
    ops_.signedOut = true;
    view_.reset(new QuickStartView(&controller_, nullptr, VRQTest::runMainWindowServices()));
    VRQ::Skin::SkinManager::instance().skinWindow(view_.get(), QuickStartView::Id::quickStartID);
    VRQTest::pumpUntilIdle();
  }
  ~QuickStartViewTest() override {
    // Reset by hand, because waiting for the member's own destruction would let the view outlive
    // the theme and the font.
    view_.reset();
    VRQTest::pumpUntilIdle();
    VRQTest::leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }

  // SendMessage returns once the command has run, so the record can be read straight away.
  // Visibility plays no part: the friends-online button is hidden with these features, yet its
  // command is still tested this way.
  void click(UINT id) {
    // Some commands have no control of their own: the message then names none.
    HWND control = ::GetDlgItem(view_->GetSafeHwnd(), static_cast<int>(id));
    view_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
  }

  VRQTest::ThemeListener names_;
  VRQTest::RecordingOps ops_;
  VRQ::Data::EnabledFeaturesHelper features_;
  bool closed_ = false;
  // Built from ops_ and features_, so it is declared after them; view_ comes later still and is
  // destroyed before the controller it points to.
  VRQ::UI::QuickStartPanelController controller_;
  std::unique_ptr<QuickStartView> view_;
};

TEST_F(QuickStartViewTest, ButtonsRunTheControllersCommands) {
  EXPECT_TRUE(names_.errors.empty());
  const std::pair<UINT, const char*> buttons[] = {
      {S::Id::quickStartMakeACallButton, "onMakeACallCommand"},
      {S::Id::quickStartInstantMessagingButton, "onInstantMessengingCommand"},
      {S::Id::quickStartDirectoryButton, "onDirectoryCommand"},
      {S::Id::quickStartCallLogsButton, "onCallLogsCommand null"},
      {S::Id::quickStartFriendsOnlineButton, "onFriendsOnlineCommand"},
      {S::Id::quickStartPreferencesButton, "onPreferencesCommand"},
      {S::Id::quickStartSendFileButton, "onSendFileCommand"},
      {S::Id::quickStartSharingButton, "onSharingCommand"},
      {S::Id::quickStartChatButton, "onChatCommand"},
  };
  for (const auto& b : buttons) {
    // Drops earlier entries, so each click must record exactly one command.
    ops_.take();
    click(b.first);
    EXPECT_EQ(std::vector<std::string>{b.second}, ops_.take());
  }
  view_->closeWindow();
  EXPECT_TRUE(closed_) << "closing goes to the view manager";
}

TEST_F(QuickStartViewTest, FeaturesAndOutlookFoldButtonsAway) {
  EXPECT_TRUE(view_->isShown(S::Id::quickStartMakeACallContainer));
  EXPECT_TRUE(view_->isShown(S::Id::quickStartChatContainer));
  EXPECT_FALSE(view_->isShown(S::Id::quickStartFriendsOnlineButton))
      << "no service package with old presence: no buddy list";
  EXPECT_FALSE(view_->isShown(S::Id::quickStartNetworkPresenceContainer));
  ops_.features = 0;
  // Changing the bits in ops_ does not reach the panel by itself; this call makes it apply them.
  view_->onEnabledFeaturesChanged();
  for (UINT id :
       {S::Id::quickStartMakeACallContainer, S::Id::quickStartCallLogsContainer, S::Id::quickStartChatContainer,
        S::Id::quickStartInstantMessagingContainer, S::Id::quickStartSendFileContainer,
        S::Id::quickStartSharingContainer, S::Id::quickStartRoutesContainer})
    EXPECT_FALSE(view_->isShown(id)) << id;
  EXPECT_TRUE(view_->isShown(S::Id::quickStartDirectoryContainer));
  EXPECT_TRUE(view_->isShown(S::Id::quickStartPreferencesButton));
  EXPECT_TRUE(view_->isShown(S::Id::quickStartPortivoLink));

  // The directory was still visible with no feature bits at all, so its disappearance below comes
  // from this preference alone.
  VRQ::Data::PreferencesManager::instance().getMSOfficePrefs().setOutlookIsManagingPAB(true);
  view_->onMSOfficePrefsChanged();
  EXPECT_FALSE(view_->isShown(S::Id::quickStartDirectoryContainer));
}

TEST_F(QuickStartViewTest, LinksAreOpenedByThePanelOnly) {
  // Zeroed, so handled starts out false. The view gets the address of this local, which works
  // because SendMessage does not return before the view has answered.
  VRQ::UI::notifyRedirectionClick click17{};
  click17.header.id = S::Id::quickStartRoutesLink;
  click17.header.code = 17;
  EXPECT_EQ(0, view_->SendMessage(VRQ::UI::WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&click17), 0));
  EXPECT_TRUE(click17.handled) << "the link does not open itself";

  ops_.take();
  click(S::Id::quickStartRoutesLink);
  EXPECT_TRUE(ops_.take().empty()) << "signed out: the not-connected box only, nothing opens";
}

TEST_F(QuickStartViewTest, ThePanelIsDrawnAsTheReferencePicture) {
  view_->ShowWindow(SW_SHOWNA);
  view_->UpdateWindow();
  VRQTest::pumpUntilIdle();
  const std::string name = "quick-start.png";
  const std::string actualPath = folder_.file(name);
  // Captures the frame around the undocked view, not the view alone. The picture goes through a
  // PNG file, so both sides of the comparison come from the same decoder.
  ASSERT_TRUE(VRQTest::captureWindowPng(view_->getUndockFrame().m_hWnd, std::wstring(actualPath.begin(), actualPath.end())));
  gdi::DecodedImage actual, expected;
  ASSERT_TRUE(gdi::decodeImageFile(std::wstring(actualPath.begin(), actualPath.end()), actual));
  const std::string reference = QUENBY_MAINWINDOW_DATA "/" + name;
  const bool loaded = gdi::decodeImageFile(std::wstring(reference.begin(), reference.end()), expected);
  // A reference that cannot be loaded counts as a difference too, so the drawn picture is saved in
  // that case as well.
  if (!loaded || actual.width != expected.width || actual.pixels != expected.pixels) {
    std::ifstream in(actualPath, std::ios::binary);
    std::ofstream out("actual-" + name, std::ios::binary);
    out << in.rdbuf();
    ADD_FAILURE() << "the quick-start panel is drawn differently from " << reference
                  << "; the picture drawn is in build/actual-" << name;
  }
}

}  // namespace
