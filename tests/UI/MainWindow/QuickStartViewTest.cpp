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
#include "Skin/ISkinManagerEventListener.h"
#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinFilenamesMap.h"
#include "Skin/SkinManager.h"
#include "Skin/StringIdMap.h"
#include "UI/Components/SkinNotify.h"
#include "UI/MainWindow/IQuickStartCommands.h"
#include "UI/MainWindow/QuickStartView.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "vrqdata/PreferencesManager.h"

namespace {

using S = VRQ::UI::QuickStartPanelState;
using VRQ::UI::QuickStartView;

class ThemeNames : public VRQ::Skin::ISkinManagerEventListener {
 public:
  int onRetrieveComponentId(const std::wstring& idName) override {
    return VRQ::Skin::StringIdMap::instance().getIdFromString(idName);
  }
  std::wstring onRetrieveSkinFilename(int id) override {
    return VRQ::Skin::SkinFilenamesMap::instance().getFilenameFromId(id);
  }
  void onParseError(const VRQ::Skin::ParseLocationInfo& at, VRQ::Skin::ParseErrorType::Enum type) override {
    ADD_FAILURE() << "line " << at.line << ": error " << static_cast<int>(type);
    ++errors;
  }
  int errors = 0;
};

class QuickStartViewTest : public VRQTest::DisplaysFixture, public VRQ::UI::IQuickStartCommands {
 protected:
  QuickStartViewTest() {
    gdi::setTestFontEverywhere(true);
    VRQ::Skin::SkinManager& skins = VRQ::Skin::SkinManager::instance();
    skins.setEventListener(&names_);
    skins.setThemeSearchPaths({L"default"});
    skins.setThemePath(VRQ::getInstallationPath() + L"/skins/Quenby/");
    skins.loadFonts();
    skins.loadStyleProperties();
    view_.reset(new QuickStartView(this, nullptr));
    skins.skinWindow(view_.get(), QuickStartView::kViewId);
    VRQTest::pumpUntilIdle();
  }
  ~QuickStartViewTest() override {
    view_.reset();
    VRQTest::pumpUntilIdle();
    VRQ::Skin::SkinManager::instance().setEventListener(nullptr);
    VRQ::Skin::SkinManager::instance().setThemeSearchPaths({L"."});
    gdi::setTestFontEverywhere(false);
  }

  void onMakeACallCommand() override { log_.push_back("make a call"); }
  void onInstantMessengingCommand() override { log_.push_back("im"); }
  void onDirectoryCommand() override { log_.push_back("directory"); }
  void onCallLogsCommand(void* data) override { log_.push_back(data ? "call logs with data" : "call logs"); }
  void onFriendsOnlineCommand() override { log_.push_back("friends"); }
  void onNetworkPresenceCommand() override { log_.push_back("network"); }
  void onFavoritesCommand() override { log_.push_back("favorites"); }
  void onFavoritesPresenceCommand() override { log_.push_back("favorites presence"); }
  void onPreferencesCommand() override { log_.push_back("preferences"); }
  void onSendFileCommand() override { log_.push_back("send file"); }
  void onSharingCommand() override { log_.push_back("sharing"); }
  void onChatCommand() override { log_.push_back("chat"); }
  std::uint32_t getEnabledFeatures() override { return features_; }
  void addEnabledFeaturesListener(VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* l) override {
    listener_ = l;
  }
  void removeEnabledFeaturesListener(VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener*) override {
    listener_ = nullptr;
  }
  bool verifyConnection() override {
    log_.push_back("verify connection");
    return connected_;
  }
  bool isServicePackageInitialized() override { return true; }
  bool haveOldPresence() override { return true; }
  void viewAttached() override {}
  void viewDetached() override {}
  void closeQuickStart() override { log_.push_back("close"); }

  void click(UINT id) {
    view_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(view_->GetDlgItem(id)->GetSafeHwnd()));
  }

  ThemeNames names_;
  std::uint32_t features_ = 0xFFFFFFFF & ~0x00080000u;
  bool connected_ = false;
  VRQ::Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener* listener_ = nullptr;
  std::vector<std::string> log_;
  std::unique_ptr<QuickStartView> view_;
};

TEST_F(QuickStartViewTest, ButtonsRunTheControllersCommands) {
  EXPECT_EQ(0, names_.errors);
  ASSERT_EQ(view_.get(), listener_) << "the panel follows the features";
  const std::pair<UINT, const char*> buttons[] = {
      {S::kMakeACallButton, "make a call"}, {S::kInstantMessagingButton, "im"}, {S::kDirectoryButton, "directory"},
      {S::kCallLogsButton, "call logs"},    {S::kFriendsOnlineButton, "friends"}, {S::kPreferencesButton, "preferences"},
      {S::kSendFileButton, "send file"},    {S::kSharingButton, "sharing"},     {S::kChatButton, "chat"},
  };
  for (const auto& b : buttons) {
    click(b.first);
    EXPECT_EQ(b.second, log_.back());
  }
}

TEST_F(QuickStartViewTest, FeaturesAndOutlookFoldButtonsAway) {
  EXPECT_TRUE(view_->isShown(S::kMakeACallContainer));
  EXPECT_TRUE(view_->isShown(S::kFriendsOnlineContainer));
  EXPECT_FALSE(view_->isShown(S::kNetworkPresenceContainer));
  features_ = 0;
  listener_->onEnabledFeaturesChanged();
  for (UINT id : {S::kMakeACallContainer, S::kCallLogsContainer, S::kChatContainer, S::kInstantMessagingContainer,
                  S::kSendFileContainer, S::kSharingContainer, S::kRoutesContainer})
    EXPECT_FALSE(view_->isShown(id)) << id;
  EXPECT_TRUE(view_->isShown(S::kDirectoryContainer));
  EXPECT_TRUE(view_->isShown(S::kPreferencesButton));
  EXPECT_TRUE(view_->isShown(S::kPortivoLink));

  VRQ::Data::PreferencesManager::instance().getMSOfficePrefs().setOutlookIsManagingPAB(true);
  view_->onMSOfficePrefsChanged();
  EXPECT_FALSE(view_->isShown(S::kDirectoryContainer));
}

TEST_F(QuickStartViewTest, LinksAreOpenedByThePanelOnly) {
  VRQ::UI::notifyRedirectionClick click17{};
  click17.header.id = S::kRoutesLink;
  click17.header.code = 17;
  EXPECT_EQ(0, view_->SendMessage(VRQ::UI::WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&click17), 0));
  EXPECT_TRUE(click17.handled) << "the link does not open itself";

  log_.clear();
  click(S::kRoutesLink);
  EXPECT_EQ(std::vector<std::string>{"verify connection"}, log_) << "signed out: the not-connected box only";
}

TEST_F(QuickStartViewTest, ThePanelIsDrawnAsTheReferencePicture) {
  view_->ShowWindow(SW_SHOWNA);
  view_->UpdateWindow();
  VRQTest::pumpUntilIdle();
  const std::string name = "quick-start.png";
  const std::string actualPath = folder_.file(name);
  ASSERT_TRUE(VRQTest::captureWindowPng(view_->getUndockFrame().m_hWnd, std::wstring(actualPath.begin(), actualPath.end())));
  gdi::DecodedImage actual, expected;
  ASSERT_TRUE(gdi::decodeImageFile(std::wstring(actualPath.begin(), actualPath.end()), actual));
  const std::string reference = QUENBY_MAINWINDOW_DATA "/" + name;
  const bool loaded = gdi::decodeImageFile(std::wstring(reference.begin(), reference.end()), expected);
  if (!loaded || actual.width != expected.width || actual.pixels != expected.pixels) {
    std::ifstream in(actualPath, std::ios::binary);
    std::ofstream out("actual-" + name, std::ios::binary);
    out << in.rdbuf();
    ADD_FAILURE() << "the quick-start panel is drawn differently from " << reference
                  << "; the picture drawn is in build/actual-" << name;
  }
}

}  // namespace
