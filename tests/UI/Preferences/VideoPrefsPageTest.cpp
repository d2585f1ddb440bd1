// The video page in the preferences window over the video configurator
// stand-in, whose selections complete when the test runs its queue: which
// choices the speed, the package and the connection leave, the lowering
// that follows the connection speed, the boxes, the refusals during a
// video call, and what OK and Cancel leave stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Preferences/ConnectionPrefsPage.h"
#include "UI/Preferences/NetworkPagesFixture.h"
#include "UI/Preferences/VideoPrefsPage.h"
#include "support/ReferencePicture.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/BuildInfo.h"

namespace videopagetest {
namespace {

using VRQ::UI::VideoPrefsPage;
namespace C = VRQ::UI::PrefsCategory;
using Speed = VRQ::Data::ConnectionSpeed::Enum;
// Tests pass ~kVideo to setPackage to get a package with each flag set except this one.
constexpr std::uint32_t kVideo = VRQ::Data::ServicePackage::Video;
const std::wstring kInVideoCall = L"Video preference setting unavailable\nwhile video call in progress.";

// Counts notifications. The handler list is given the address of a listener, so a test that adds
// one must remove it before the listener goes out of scope.
struct VideoListener : VRQ::Data::VideoPrefs::IVideoPrefsHandler {
  void onVideoPrefsChanged() override { ++changes; }
  int changes = 0;
};

class VideoPageTest : public VRQTest::PagesFixture {
 protected:
  // Signs in first, so a test starts connected unless it calls signIn(false) itself before opening
  // the page.
  VideoPageTest() { signIn(true); }
  // Writes the speed and the configuration into the preferences before the window opens, because
  // the page takes its starting choice, and any lowering of it, from what is stored at that
  // moment. Callers check the result for null before using it.
  VideoPrefsPage* openPage(Speed speed, int storedConfig) {
    prefs().getConnectionPrefs().setConnectionSpeed(speed);
    prefs().getVideoPrefs().setVideoConfig(storedConfig);
    open(C::VIDEO);
    return page<VideoPrefsPage>(C::VIDEO);
  }
  // Lets the configurator finish what the page asked of it.
  void settle() {
    // The queued completions run first and the message loop second, so that messages the
    // completions post are handled before the test looks at the page.
    configuratorQueue_.runAll();
    VRQTest::pumpUntilIdle();
  }
  // The enabled state of the seven buttons and Configure, as 0 and 1.
  static std::string enabledMask(VideoPrefsPage& p) {
    // Builds one digit per button in id order and puts Configure last. "11100011" reads as no
    // video, very low and low enabled, medium, high and very high disabled, custom and Configure
    // enabled. The loop relies on the seven ids being consecutive, from no video to custom.
    std::string mask;
    for (int id = VideoPrefsPage::Id::videoPrefsNoVideoButton; id <= VideoPrefsPage::Id::videoPrefsCustomSettingButton;
         ++id)
      mask += enabled(*p.button(id)) ? '1' : '0';
    return mask + (enabled(p.configure_) ? '1' : '0');
  }
  // Returns the first checked button in id order, or -1 when none is checked, which is the same
  // value buttonOfConfig gives for a configuration without a button.
  static int checkedButton(VideoPrefsPage& p) {
    for (int id = VideoPrefsPage::Id::videoPrefsNoVideoButton; id <= VideoPrefsPage::Id::videoPrefsCustomSettingButton;
         ++id)
      if (checked(*p.button(id))) return id;
    return -1;
  }
};

struct EnableRow {
  const char* name;
  Speed speed;
  // The package's limit; 0 sets no limit, as the HighSpeed row shows with every choice enabled.
  int limit;
  bool connected;
  bool loaded;
  bool videoFlag;
  const char* enabled;  // no video, very low, low, medium, high, very high, custom, Configure
};

class EnableTest : public VideoPageTest, public ::testing::WithParamInterface<EnableRow> {};

TEST_P(EnableTest, TheChoicesLeftBySpeedPackageAndConnection) {
  const EnableRow& row = GetParam();
  // Package, sign-in and library state are all set before the page opens, so the mask shows what
  // the page made of them at opening. The signIn call replaces the one made by the fixture's
  // constructor.
  setPackage(row.videoFlag ? 0xffffffffu : ~kVideo, row.limit);
  signIn(row.connected);
  VRQ::Net::Media::VideoDLL::instance().setLoaded(row.loaded);
  VideoPrefsPage* p = openPage(row.speed, 0);
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(row.enabled, enabledMask(*p));
  EXPECT_FALSE(enabled(p->receiveOnly_)) << "no video is chosen";
  EXPECT_FALSE(enabled(p->autoTransmit_) && row.connected && row.loaded && row.videoFlag);
  EXPECT_FALSE(p->isDirty());
}

// The limit rows come in pairs around each threshold: low needs 64, medium 192, high 512 and very
// high 768. The tighter of speed and limit wins: at Medium speed low would be left, but a limit of
// 63 removes it and gives "11000011". No video, very low, custom and Configure do not depend on
// either; they go off when the client is not connected or the library is not loaded.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnableTest,
    ::testing::Values(EnableRow{"HighSpeed", Speed::High, 0, true, true, true, "11111111"},
                      EnableRow{"MediumSpeed", Speed::Medium, 0, true, true, true, "11100011"},
                      EnableRow{"LowSpeed", Speed::Low, 0, true, true, true, "11000011"},
                      EnableRow{"Limit500", Speed::High, 500, true, true, true, "11110011"},
                      EnableRow{"Limit768", Speed::High, 768, true, true, true, "11111111"},
                      EnableRow{"Limit767", Speed::High, 767, true, true, true, "11111011"},
                      EnableRow{"Limit512", Speed::High, 512, true, true, true, "11111011"},
                      EnableRow{"Limit511", Speed::High, 511, true, true, true, "11110011"},
                      EnableRow{"Limit192", Speed::High, 192, true, true, true, "11110011"},
                      EnableRow{"Limit191", Speed::High, 191, true, true, true, "11100011"},
                      EnableRow{"Limit64", Speed::High, 64, true, true, true, "11100011"},
                      EnableRow{"Limit63", Speed::High, 63, true, true, true, "11000011"},
                      EnableRow{"Limit63AtMediumSpeed", Speed::Medium, 63, true, true, true, "11000011"},
                      EnableRow{"NotConnected", Speed::High, 0, false, true, true, "00000000"},
                      EnableRow{"LibraryNotLoaded", Speed::High, 0, true, false, true, "00000000"}),
    [](const ::testing::TestParamInfo<EnableRow>& info) { return std::string(info.param.name); });

// Low speed, a stored 4 and no connection would each change the page if the package had video: 4
// would drop to 1 and the mask would be all zeros. Here the page leaves its controls untouched,
// and settle() gives any queued lowering the chance to show.
TEST_F(VideoPageTest, APackageWithoutVideoChangesNothing) {
  setPackage(~kVideo);
  signIn(false);
  VideoPrefsPage* p = openPage(Speed::Low, 4);
  ASSERT_NE(nullptr, p);
  settle();
  EXPECT_EQ("11111111", enabledMask(*p)) << "the controls as made";
  EXPECT_EQ(VideoPrefsPage::Id::videoPrefsHiSpeedButton, checkedButton(*p)) << "the stored choice is not lowered";
  EXPECT_FALSE(p->isDirty());
}

struct LoweringRow {
  const char* name;
  Speed speed;
  // Configuration numbers are not in order of quality: 0 is no video, 1 to 4 run from very low to
  // high, 5 is custom and 6 is very high. A plain numeric comparison would therefore treat custom
  // wrongly.
  int stored;
  int config;  // after the page opened
  bool dirty;
};

class LoweringTest : public VideoPageTest, public ::testing::WithParamInterface<LoweringRow> {};

TEST_P(LoweringTest, TheSpeedLowersAStoredConfiguration) {
  const LoweringRow& row = GetParam();
  // The configurator gets its starting state before the page opens: 128 for the row that stores no
  // video, 0 for the others.
  configurator().load("state=" + std::to_string(row.stored == 0 ? 128 : 0), true);
  VideoPrefsPage* p = openPage(row.speed, row.stored);
  ASSERT_NE(nullptr, p);
  // Lowering goes through the configurator, so its result can be checked after the queue has run.
  settle();
  // The checked button, the page's own selection and the controller's configuration are held
  // separately and must agree after a lowering.
  EXPECT_EQ(VideoPrefsPage::buttonOfConfig(row.config), checkedButton(*p));
  EXPECT_EQ(VideoPrefsPage::buttonOfConfig(row.config), p->selectedId());
  EXPECT_EQ(row.config, controller()->getCurrentVideoConfig());
  // A lowering makes the page dirty without any click, so that OK stores the lowered value; a
  // configuration that stays leaves the page unchanged.
  EXPECT_EQ(row.dirty, p->isDirty());
  EXPECT_TRUE(p->isPageEnabled());
}

// Low speed brings 2, 4 and 6 down to 1, and Medium brings 3 and 6 down to 2. A value already at
// the cap stays, as 2 does at Medium, and no video (0) and custom (5) are left alone at Low
// although 5 is numerically above the cap.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoweringTest,
    ::testing::Values(LoweringRow{"LowHigh", Speed::Low, 4, 1, true},
                      LoweringRow{"LowVeryHigh", Speed::Low, 6, 1, true}, LoweringRow{"LowLow", Speed::Low, 2, 1, true},
                      LoweringRow{"LowCustomStays", Speed::Low, 5, 5, false}, LoweringRow{"LowNoVideoStays", Speed::Low, 0, 0, false},
                      LoweringRow{"MediumMedium", Speed::Medium, 3, 2, true},
                      LoweringRow{"MediumVeryHigh", Speed::Medium, 6, 2, true},
                      LoweringRow{"MediumLowStays", Speed::Medium, 2, 2, false},
                      LoweringRow{"HighVeryHighStays", Speed::High, 6, 6, false}),
    [](const ::testing::TestParamInfo<LoweringRow>& info) { return std::string(info.param.name); });

TEST_F(VideoPageTest, TheConnectionPagesSpeedLowersTheChoiceAtOnce) {
  configurator().load("state=2", true);
  VideoPrefsPage* p = openPage(Speed::High, 4);
  ASSERT_NE(nullptr, p);
  // The connection page belongs to the same open window, so its click reaches the video page
  // before anything is stored.
  auto* connection = page<VRQ::UI::ConnectionPrefsPage>(C::CONNECTION);
  ASSERT_NE(nullptr, connection);
  click(connection->mediumSpeed_);
  EXPECT_EQ(1u, takeBoxes().size()) << "the lowering question";
  settle();
  EXPECT_EQ(VideoPrefsPage::Id::videoPrefsLowSpeedButton, checkedButton(*p));
  EXPECT_EQ(2, controller()->getCurrentVideoConfig());
  // One OK stores both pages: the new speed and the configuration lowered from 4 to 2.
  ok();
  EXPECT_EQ(Speed::Medium, prefs().getConnectionPrefs().getConnectionSpeed());
  EXPECT_EQ(2, prefs().getVideoPrefs().getVideoConfig());
}

TEST_F(VideoPageTest, AChoiceStoresItsConfigurationWithTheConfiguratorsParameters) {
  const struct {
    int id;
    int config;
  } cases[] = {{VideoPrefsPage::Id::videoPrefsVeryHiSpeedButton, 6},
               {VideoPrefsPage::Id::videoPrefsCustomSettingButton, 5},
               {VideoPrefsPage::Id::videoPrefsMedSpeedButton, 3}};
  // Each round starts again from a stored 0 and closes the window with OK, so no choice carries
  // over to the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    VideoPrefsPage* p = openPage(Speed::High, 0);
    ASSERT_NE(nullptr, p);
    VideoListener listener;
    // Added after openPage has stored the starting configuration, so the count covers the click
    // and OK alone. The assertion that can leave the test early stands before this line; one
    // placed between add and remove would leave a dangling pointer in the list.
    prefs().getVideoPrefs().videoPrefsHandlers_.add(&listener);
    click(*p->button(c.id));
    // Looked at before settle(), while the selection is still queued. Both the page's flag and the
    // window itself must be off, so that no second choice can start meanwhile.
    EXPECT_FALSE(p->isPageEnabled()) << "while the configurator works";
    EXPECT_FALSE(p->IsWindowEnabled());
    settle();
    EXPECT_TRUE(p->isPageEnabled());
    EXPECT_TRUE(p->IsWindowEnabled());
    EXPECT_EQ(c.config, controller()->getCurrentVideoConfig());
    EXPECT_EQ(c.id, checkedButton(*p));
    // Taken before OK, as the value the stored parameters must equal; the configurator saves UTF-8
    // while the preferences hold wide text.
    const std::wstring params = VRQ::fromUtf8(configurator().save());
    ok();
    prefs().getVideoPrefs().videoPrefsHandlers_.remove(&listener);
    EXPECT_EQ(c.config, prefs().getVideoPrefs().getVideoConfig());
    EXPECT_EQ(params, prefs().getVideoPrefs().getVideoParams()) << "what the next call's video loads";
    EXPECT_EQ(1, listener.changes) << "the running client hears once";
  }
  // The two mappings return -1 for what has no counterpart: 7 is not a configuration with a
  // button, and Configure is a button that chooses no configuration.
  EXPECT_EQ(VideoPrefsPage::Id::videoPrefsVeryHiSpeedButton, VideoPrefsPage::buttonOfConfig(6));
  EXPECT_EQ(VideoPrefsPage::Id::videoPrefsCustomSettingButton, VideoPrefsPage::buttonOfConfig(5));
  EXPECT_EQ(-1, VideoPrefsPage::buttonOfConfig(7));
  EXPECT_EQ(-1, VideoPrefsPage::configOfButton(VideoPrefsPage::Id::videoPrefsConfigureButton));
}

struct BoxRow {
  const char* name;
  bool camera;
  bool converged;
  int stored;
  bool storedReceiveOnly;
  bool receiveOnlyEnabled;
  bool receiveOnlyChecked;
  bool autoTransmitEnabled;
};

class BoxTest : public VideoPageTest, public ::testing::WithParamInterface<BoxRow> {};

TEST_P(BoxTest, TheBoxesFollowTheCapabilitiesTheModeAndTheChoice) {
  const BoxRow& row = GetParam();
  // Camera, mode and stored box are set before opening, and the test never settles, so the checks
  // see the boxes as the opening leaves them.
  configurator().setCameraConnected(row.camera);
  if (row.converged) VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(VRQ::Data::TelvoxModeManager::Duoline);
  prefs().getVideoPrefs().setReceiveOnly(row.storedReceiveOnly);
  configurator().load("state=2", true);
  VideoPrefsPage* p = openPage(Speed::High, row.stored);
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(row.receiveOnlyEnabled, enabled(p->receiveOnly_));
  EXPECT_EQ(row.receiveOnlyChecked, p->receiveOnly_.isChecked());
  EXPECT_EQ(row.autoTransmitEnabled, enabled(p->autoTransmit_));
  EXPECT_EQ(!VRQ::isBuildSecure(), p->autoTransmit_.IsWindowVisible() != FALSE) << "hidden in the secure build";
}

// Without a camera receive-only is checked and locked, although false is stored. Auto-transmit
// needs a video choice, a camera, receive-only off and the mode not converged; the converged mode
// still lets the user choose receive-only. With no video chosen both boxes are disabled.
INSTANTIATE_TEST_SUITE_P(Cases, BoxTest,
                         ::testing::Values(BoxRow{"SendAndReceive", true, false, 4, false, true, false, true},
                                           BoxRow{"StoredReceiveOnly", true, false, 4, true, true, true, false},
                                           BoxRow{"NoCamera", false, false, 4, false, false, true, false},
                                           BoxRow{"Converged", true, true, 4, false, true, false, false},
                                           BoxRow{"NoVideoChosen", true, false, 0, false, false, false, false}),
                         [](const ::testing::TestParamInfo<BoxRow>& info) { return std::string(info.param.name); });

// The box takes effect on the network layer as soon as the configurator finishes, before OK; OK
// then stores it and leaves the configuration at 4.
TEST_F(VideoPageTest, ReceiveOnlyActsOnTheLiveVideoAndIsStoredAtOk) {
  configurator().load("state=2", true);
  VideoPrefsPage* p = openPage(Speed::High, 4);
  ASSERT_NE(nullptr, p);
  click(p->receiveOnly_);
  EXPECT_FALSE(p->isPageEnabled());
  settle();
  EXPECT_TRUE(VRQ::Net::INetwork::tvc_enableRecieveOnly()) << "the call video receives only";
  EXPECT_TRUE(p->receiveOnly_.isChecked());
  EXPECT_FALSE(enabled(p->autoTransmit_));
  ok();
  EXPECT_TRUE(prefs().getVideoPrefs().getReceiveOnly());
  EXPECT_EQ(4, prefs().getVideoPrefs().getVideoConfig());
}

TEST_F(VideoPageTest, NothingChangesDuringAVideoCall) {
  configurator().load("state=2", true);
  VideoPrefsPage* p = openPage(Speed::High, 4);
  ASSERT_NE(nullptr, p);
  // The call starts after the page is open, so the refusals come from the clicks and not from the
  // opening.
  configurator().videoStarted();
  click(*p->button(VideoPrefsPage::Id::videoPrefsLowSpeedButton));
  click(p->receiveOnly_);
  click(p->autoTransmit_);
  click(p->configure_);
  EXPECT_EQ((std::vector<std::wstring>{kInVideoCall, kInVideoCall, kInVideoCall, kInVideoCall}), takeBoxes());
  // The button shown as checked and the page's own selection are asked separately, since a refusal
  // must leave both on high.
  EXPECT_EQ(VideoPrefsPage::Id::videoPrefsHiSpeedButton, checkedButton(*p));
  EXPECT_EQ(VideoPrefsPage::Id::videoPrefsHiSpeedButton, p->selectedId());
  EXPECT_FALSE(p->receiveOnly_.isChecked());
  EXPECT_FALSE(p->autoTransmit_.isChecked());
  EXPECT_TRUE(p->isPageEnabled()) << "the configurator was not asked";
  EXPECT_FALSE(p->isDirty());
  // runAll returns how many entries it ran; zero shows that neither the opening nor the four
  // clicks queued anything.
  EXPECT_EQ(0u, configuratorQueue_.runAll());
}

TEST_F(VideoPageTest, CancelPutsBackTheConfigurationOfTheOpening) {
  configurator().load("state=0", true);  // low bandwidth
  VideoPrefsPage* p = openPage(Speed::High, 2);
  ASSERT_NE(nullptr, p);
  click(*p->button(VideoPrefsPage::Id::videoPrefsHiSpeedButton));
  // The page is disabled while a selection is pending, so the queue has to run before the next box
  // is clicked.
  settle();
  click(p->receiveOnly_);
  settle();
  click(p->autoTransmit_);
  EXPECT_EQ("state=2", configurator().save()) << "high in force";
  EXPECT_TRUE(VRQ::Net::INetwork::tvc_enableRecieveOnly());
  // No settle() follows: the opening state and the receive-only flag must be back by the time
  // cancel() returns. Configuration 4 had moved the configurator from state 0 to state 2, so both
  // parts of the live state have something to undo.
  cancel();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ("state=0", configurator().save());
  EXPECT_FALSE(VRQ::Net::INetwork::tvc_enableRecieveOnly());
  EXPECT_EQ(2, prefs().getVideoPrefs().getVideoConfig());
  EXPECT_EQ(L"state=0", prefs().getVideoPrefs().getVideoParams());
  EXPECT_FALSE(prefs().getVideoPrefs().getReceiveOnly());
  EXPECT_FALSE(prefs().getVideoPrefs().getAutoTransmit());
}

TEST_F(VideoPageTest, ABoxChangedWithNoButtonChosenKeepsTheStoredConfiguration) {
  // Configuration 9 has no button, so the page opens with nothing selected and selectedId() is -1.
  // OK must write 9 back and not the -1.
  VideoPrefsPage* p = openPage(Speed::High, 9);
  ASSERT_NE(nullptr, p);
  EXPECT_EQ(-1, p->selectedId());
  settle();
  // Without a selection the controller holds the stored value too.
  click(p->autoTransmit_);
  // Makes sure the box alone counts as a change; OK on an unchanged page would prove nothing about
  // the 9.
  ASSERT_TRUE(p->isDirty());
  ok();
  EXPECT_EQ(9, prefs().getVideoPrefs().getVideoConfig());
  EXPECT_TRUE(prefs().getVideoPrefs().getAutoTransmit());
}

TEST_F(VideoPageTest, ThePageIsDrawnAsItsReferencePictureAtHighAndLowSpeed) {
  const struct {
    Speed speed;
    const char* picture;
  } cases[] = {{Speed::High, "video-page-high-speed.png"}, {Speed::Low, "video-page-low-speed.png"}};
  for (const auto& c : cases) {
    configurator().load("state=4", true);
    // Created before the window opens and destroyed at the end of each round, so both pictures are
    // made under the same look.
    VRQTest::ReferenceLook look;
    VRQTest::useDefaultTheme(theme_);
    // Custom (5) is stored because Low speed does not lower it; both pictures show the same choice
    // and differ in which buttons are enabled.
    VideoPrefsPage* p = openPage(c.speed, 5);
    ASSERT_NE(nullptr, p);
    settle();
    // The focus goes to the category list so that no focus mark falls on the page's controls, and
    // pending painting is finished before the comparison.
    window()->categoryList_.SetFocus();
    window()->UpdateWindow();
    VRQTest::pumpUntilIdle();
    EXPECT_TRUE(look.drawnAsReference(window()->m_hWnd, QUENBY_UIPREFERENCES_DATA, c.picture));
    // Closes the window, so the next round opens a new one at its own speed.
    cancel();
  }
}

}  // namespace
}  // namespace videopagetest
