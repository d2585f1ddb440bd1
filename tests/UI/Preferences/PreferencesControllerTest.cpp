// The preferences controller's own decisions: removing a server entry, the
// video configuration round trips through the configurator, the video
// capabilities and the location choice; and the configurator stand-in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controller/SignIn/LoginRequest.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Runtime.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/ManualActionQueue.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/LocalAddresses.h"
#include "vrqnetwork/LocationInfo.h"
#include "vrqnetwork/VideoDLL.h"

namespace prefscontrollertest {
namespace {

using VRQ::Controller::PreferencesController;
using VRQ::Data::PreferencesManager;
using VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator;

// Answers each box from a list and notes what was asked.
struct RecordingDialogs : PreferencesController::IDialogs {
  // Gives 0 whatever is asked and keeps only the text. The title is dropped, so two boxes with the
  // same text and different titles look alike in the list.
  int messageBox(const std::wstring& text, const std::wstring&, int, int) override {
    asked.push_back(text);
    return 0;
  }
  // Gives back what the test put in answer and ticked beforehand. Both stay set after the call, so
  // a second box in the same test would get the same reply.
  std::pair<int, bool> messageBoxWithCheck(const std::wstring& text, const std::wstring&, int, int,
                                           const std::wstring&) override {
    asked.push_back(text);
    return {answer, ticked};
  }
  // Dialogs go into the same list as the boxes, written as "dialog 5310" for view 5310, so one
  // comparison shows both kinds in the order they were asked for. The hook runs before the return,
  // which lets a test change the data while the controller is still inside its call.
  int showModalDialog(unsigned long viewId, void* data) override {
    asked.push_back(L"dialog " + std::to_wstring(viewId));
    if (onDialog) onDialog(data);
    return 0;
  }
  std::vector<std::wstring> asked;
  // In the removal rows 2 is the reply that lets an entry go and 3 the one that keeps it, so a
  // test that sets nothing agrees.
  int answer = 2;
  bool ticked = false;
  std::function<void(void*)> onDialog;
};

// Listens to both notifications at once. The values are kept in order and not just the last one,
// because the tests compare whole sequences such as false then true: the page disabled, then
// enabled again.
struct VideoListener : PreferencesController::IEnableVideoPrefs, PreferencesController::IRefreshVideoPrefs {
  void onEnableVideoPrefs(const bool& enable) override { enabled.push_back(enable); }
  void onRefreshVideoPrefs() override { ++refreshed; }
  std::vector<bool> enabled;
  int refreshed = 0;
};

// Gives each test a controller over a new profile in a scratch folder, with boxes, video
// notifications and the configurator's callbacks in the test's hands. The resources manager,
// preferences manager and configurator are reached through instance(), so what a test sets there
// is shared with the controller.
class ControllerTest : public ::testing::Test {
 protected:
  // The texts and the profile are loaded before the controller is made, and the queue is set
  // before anything can be selected. The two handlers are added last, so video_ hears only what
  // happens after the controller exists.
  ControllerTest() {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    EXPECT_TRUE(PreferencesManager::instance().loadPrefs(folder_.wfile("profile"), false));
    // With this queue a selection's completion waits until the test calls queue_.runAll(). That
    // gives a test a moment between the start and the end of a selection in which to look at the
    // state.
    configurator().setCallbackQueue(&queue_);
    controller_ = std::make_unique<PreferencesController>(nullptr, nullptr);
    controller_->setDialogs(&dialogs_);
    controller_->enableVideoPrefsHandlers_.add(&video_);
    controller_->refreshVideoPrefsHandlers_.add(&video_);
  }
  // The order matters: the handlers are taken off while the controller still exists, then the
  // controller goes, then whatever is still queued is run. The queue is unhooked last, because it
  // is a member of this fixture and the configurator must not keep the address of a queue that is
  // about to be destroyed.
  ~ControllerTest() override {
    controller_->enableVideoPrefsHandlers_.remove(&video_);
    controller_->refreshVideoPrefsHandlers_.remove(&video_);
    controller_.reset();
    queue_.runAll();
    configurator().setCallbackQueue(nullptr);
  }
  static TessalyVideoConfigurator& configurator() { return TessalyVideoConfigurator::instance(); }

  VRQTest::ScratchFolder folder_;
  // The fixture's own run, its profile open in it: it ends, and the profile
  // with it, before the folder goes.
  VRQ::Misc::Runtime run_;
  VRQTest::ManualActionQueue queue_;
  RecordingDialogs dialogs_;
  VideoListener video_;
  // Held by pointer so that it can be made in the constructor's body, after the profile is loaded,
  // and dropped in the destructor's body before the queue is drained.
  std::unique_ptr<PreferencesController> controller_;
};

VRQ::Data::NetworkConfig entry(const wchar_t* address, bool isDefault) {
  VRQ::Data::NetworkConfig config;
  config.proxyAddress = address;
  config.isDefault = isDefault;
  return config;
}

// One removal: the entry and the state it is tried in, then the result, the boxes shown and the
// warning setting left behind. The stored entries are the same three for every row.
struct RemovalRow {
  const char* name;
  const wchar_t* address;
  // Handed to removeNetworkConfig as it stands and not taken from the stored entries. The row
  // TheLastOne passes 1 while three entries are stored, and is refused for that number.
  int count;
  bool connected;
  bool warningsOff;
  int answer;
  bool ticked;
  bool expected;
  std::vector<std::wstring> asked;
  bool warningsOffAfter;
};

class RemovalTest : public ControllerTest, public ::testing::WithParamInterface<RemovalRow> {};

// Runs one removal and checks three things together: the result, the texts asked and the setting
// afterwards. Where warnings end up off, a second removal shows that the setting is really obeyed.
TEST_P(RemovalTest, DecidesWhetherTheEntryMayGo) {
  const RemovalRow& row = GetParam();
  auto& network = PreferencesManager::instance().getNetworkPrefs();
  // The 1 picks the active entry counting from 0, so it is active.test. The default entry is
  // another one, which lets the rows tell the rule for the default from the rule for the active
  // entry.
  network.setNetworkPrefsValues(
      {entry(L"default.test", true), entry(L"active.test", false), entry(L"other.test", false)}, 1, {}, false, false);
  if (row.connected)
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
  auto& ui = PreferencesManager::instance().getUserIntfPrefs();
  ui.setDontWarnOnRemoveNetworkConfig(row.warningsOff);
  dialogs_.answer = row.answer;
  dialogs_.ticked = row.ticked;
  EXPECT_EQ(row.expected, controller_->removeNetworkConfig(row.address, row.count));
  EXPECT_EQ(row.asked, dialogs_.asked);
  EXPECT_EQ(row.warningsOffAfter, ui.getDontWarnOnRemoveNetworkConfigValue());
  // TickedAndNo shows why this step is here: the answer 3 keeps the entry, yet the tick is stored.
  // The second removal then goes through without a box, although the answer is still 3.
  if (row.warningsOffAfter) {
    // Without this the box from the first removal would still be in the list and the check for
    // silence would fail.
    dialogs_.asked.clear();
    EXPECT_TRUE(controller_->removeNetworkConfig(L"other.test", 3)) << "a second removal";
    EXPECT_TRUE(dialogs_.asked.empty()) << "asks nothing";
  }
}

const std::wstring kConfirmOther = L"Are you sure you want to remove the other.test network configuration?";

// The rows fix which rule wins. The default entry is refused even with warnings off, the active
// one is refused only while connected, and a count of 1 is refused without a confirmation. Past
// those, warnings on means a question and warnings off means the entry goes at once.
INSTANTIATE_TEST_SUITE_P(
    Removals, RemovalTest,
    ::testing::Values(
        RemovalRow{"TheDefaultEvenWithWarningsOff",
                   L"default.test",
                   3,
                   false,
                   true,
                   2,
                   false,
                   false,
                   {L"REMOVE_NETWORK_CONFIG_ERROR2"},
                   true},
        RemovalRow{"TheActiveOneWhileConnected",
                   L"active.test",
                   3,
                   true,
                   false,
                   2,
                   false,
                   false,
                   {L"You are currently registered with active.test Please logout first and then change your "
                    L"network selection."},
                   false},
        RemovalRow{"TheActiveOneSignedOutIsAsked",
                   L"active.test",
                   3,
                   false,
                   false,
                   2,
                   false,
                   true,
                   {L"Are you sure you want to remove the active.test network configuration?"},
                   false},
        RemovalRow{
            "TheLastOne", L"other.test", 1, false, false, 2, false, false, {L"REMOVE_NETWORK_CONFIG_ERROR3"}, false},
        RemovalRow{"WarningsOnYes", L"other.test", 3, false, false, 2, false, true, {kConfirmOther}, false},
        RemovalRow{"WarningsOnNo", L"other.test", 3, false, false, 3, false, false, {kConfirmOther}, false},
        RemovalRow{"TickedAndNo", L"other.test", 3, false, false, 3, true, false, {kConfirmOther}, true},
        RemovalRow{"WarningsOffAsksNothing", L"other.test", 3, false, true, 3, false, true, {}, true}),
    [](const ::testing::TestParamInfo<RemovalRow>& info) { return std::string(info.param.name); });

// Loads states into the configurator as text and lets postVideoConfig turn each into the
// controller's configuration. Three groups are checked: 0 to 31, decided by the state modulo 8;
// states that leave the configuration as it was; and 128 and 256, which set it to 0.
TEST_F(ControllerTest, PostVideoConfigReadsTheStateBackAsTheConfiguration) {
  // Indexed by the state modulo 8. A -1 marks a state that has no configuration of its own and
  // leaves the current one alone.
  const int kMapped[8] = {2, 3, 4, 1, 5, 6, -1, -1};
  for (int state = 0; state <= 31; ++state) {
    // State 128 puts the configuration back to 0 before each try. Otherwise a state that changes
    // nothing would show the result of the pass before it.
    configurator().load("state=128", true);
    controller_->postVideoConfig();
    ASSERT_EQ(0, controller_->getCurrentVideoConfig());
    configurator().load("state=" + std::to_string(state), true);
    controller_->postVideoConfig();
    // State 9 gives 9 % 8 = 1, so 3 is expected. State 14 gives 14 % 8 = 6, whose -1 means
    // unchanged, so the 0 from the reset is expected.
    EXPECT_EQ(kMapped[state % 8] < 0 ? 0 : kMapped[state % 8], controller_->getCurrentVideoConfig()) << state;
  }
  // These start from 3 and not from 0, so that keeping the configuration can be told from setting
  // it to 0. State 40 would be 0 modulo 8 and so give 2 if the modulo applied to it; it lies above
  // 31 and changes nothing.
  for (int state : {6, 40, 300, -1}) {
    configurator().load("state=9", true);
    controller_->postVideoConfig();
    ASSERT_EQ(3, controller_->getCurrentVideoConfig()) << "9 gives 3";
    configurator().load("state=" + std::to_string(state), true);
    controller_->postVideoConfig();
    EXPECT_EQ(3, controller_->getCurrentVideoConfig()) << state << " keeps the configuration";
  }
  for (int state : {128, 256}) {
    configurator().load("state=9", true);
    controller_->postVideoConfig();
    configurator().load("state=" + std::to_string(state), true);
    controller_->postVideoConfig();
    EXPECT_EQ(0, controller_->getCurrentVideoConfig()) << state;
  }
  // The last value heard must be true, and each enabling must have come with one refresh. The
  // equal counts cover all the posts made above.
  EXPECT_EQ(true, video_.enabled.back());
  EXPECT_EQ(static_cast<int>(video_.enabled.size()), video_.refreshed);
}

// Configurations 0 to 5 convert to the same number and 6 converts to 12. A number outside the
// range gives 0 and an error line that names it.
TEST_F(ControllerTest, ConvertConfigGivesTheConfiguratorsTypeAndLogsAnInvalidOne) {
  // Set up before the loop, so that the valid configurations are shown to log nothing before the
  // invalid one is tried.
  VRQTest::ScopedCapture capture("ERROR");
  const int expected[] = {0, 1, 2, 3, 4, 5, 12};
  for (int config = 0; config <= 6; ++config) EXPECT_EQ(expected[config], VRQ::Controller::ConvertConfig(config));
  EXPECT_TRUE(capture.logger().lines().empty());
  EXPECT_EQ(0, VRQ::Controller::ConvertConfig(9));
  EXPECT_TRUE(capture.logger().contains("Invalid VideoConfig: 9"));
}

// Follows one listener through three selections without clearing it, so each comparison holds the
// whole history. A completed selection adds false and then true; one without a completion adds
// only false.
TEST_F(ControllerTest, ASelectionDisablesTheVideoPageUntilItCompletes) {
  controller_->selectVideoConfig(4, false);
  EXPECT_EQ(std::vector<bool>{false}, video_.enabled);
  // The queue has not run yet, so the configurator is still busy here and the new configuration
  // has not been taken over.
  EXPECT_TRUE(configurator().configuringVideo());
  queue_.runAll();
  EXPECT_FALSE(configurator().configuringVideo());
  EXPECT_EQ((std::vector<bool>{false, true}), video_.enabled);
  EXPECT_EQ(4, controller_->getCurrentVideoConfig());

  // With true as the second argument nothing comes back to the controller: after the queue has
  // run, the page is still disabled and the configuration is still the 4 from before.
  controller_->selectVideoConfig(2, true);
  queue_.runAll();
  EXPECT_EQ((std::vector<bool>{false, true, false}), video_.enabled) << "no completion: still disabled";
  EXPECT_EQ(4, controller_->getCurrentVideoConfig());
  // The page was left disabled, so this selection adds a second false in a row before its true.
  // The configuration moves from 4 to 6 only through this completion.
  controller_->selectVideoConfig(6, false);
  queue_.runAll();
  EXPECT_EQ((std::vector<bool>{false, true, false, false, true}), video_.enabled);
  EXPECT_EQ(6, controller_->getCurrentVideoConfig());
}

// Both receive-only settings disable the page and enable it again once the queue runs. The codec
// change only enables it at the end. None of them may move the configuration away from 3.
TEST_F(ControllerTest, ReceiveOnlyAndTheCodecKeepTheConfigurationAndEnableThePageAgain) {
  controller_->selectVideoConfig(3, false);
  queue_.runAll();
  for (bool on : {true, false}) {
    video_.enabled.clear();
    controller_->setRecieveOnly(on);
    EXPECT_EQ(std::vector<bool>{false}, video_.enabled) << on;
    queue_.runAll();
    EXPECT_EQ((std::vector<bool>{false, true}), video_.enabled) << on;
    EXPECT_EQ(3, controller_->getCurrentVideoConfig()) << on;
  }
  video_.enabled.clear();
  controller_->configureVideoCodec(true);
  EXPECT_TRUE(video_.enabled.empty()) << "the page is not disabled first";
  queue_.runAll();
  EXPECT_EQ(std::vector<bool>{true}, video_.enabled);
  EXPECT_EQ(3, controller_->getCurrentVideoConfig());
}

// While the speed handlers are being called, isInVideoCall() must read false although a call is
// running, and it must read true again once setConnectionSpeed has returned.
TEST_F(ControllerTest, NoVideoCallIsReportedWhileTheSpeedIsBeingTold) {
  // Asks the controller from inside the notification, because the value under test exists only for
  // that moment.
  struct Speed : PreferencesController::IConnectionSpeedChangedHandler {
    void onConnectionSpeedChanged(const VRQ::Data::ConnectionSpeed::Enum&) override {
      inVideoCall.push_back(controller->isInVideoCall());
    }
    PreferencesController* controller = nullptr;
    std::vector<bool> inVideoCall;
  } speed;
  speed.controller = controller_.get();
  controller_->connectionSpeedChangedHandlers_.add(&speed);
  configurator().videoStarted();
  EXPECT_TRUE(controller_->isInVideoCall());
  controller_->setConnectionSpeed(VRQ::Data::ConnectionSpeed::High);
  EXPECT_EQ(std::vector<bool>{false}, speed.inVideoCall);
  EXPECT_TRUE(controller_->isInVideoCall());
  EXPECT_EQ(VRQ::Data::ConnectionSpeed::High, controller_->getConnectionSpeed());
  configurator().videoStopped();
  // speed is a local and the controller outlives this test body, so the handler has to be taken
  // off before its address goes stale.
  controller_->connectionSpeedChangedHandlers_.remove(&speed);
}

struct CapabilityRow {
  const char* name;
  bool package;
  // Read only when package is true; without a package the row's value has no effect.
  bool videoFlag;
  bool loaded;
  bool camera;
  // 2 stands with a camera, 1 with receiving only, and 0 when the package or the library rules
  // video out.
  int expected;
};

class CapabilityTest : public ControllerTest, public ::testing::WithParamInterface<CapabilityRow> {};

TEST_P(CapabilityTest, ByThePackageTheLibraryAndTheDirection) {
  const CapabilityRow& row = GetParam();
  // When the row has no package nothing is set at all, and the expected 2 shows that a package not
  // yet there does not hold video back. One that is there without the video flag does.
  if (row.package)
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(row.videoFlag ? VRQ::Data::ServicePackage::Video : 0u, true));
  VRQ::Net::Media::VideoDLL::instance().setLoaded(row.loaded);
  configurator().setCameraConnected(row.camera);
  EXPECT_EQ(row.expected, controller_->getVideoCapabilities());
}

INSTANTIATE_TEST_SUITE_P(Capabilities, CapabilityTest,
                         ::testing::Values(CapabilityRow{"NoPackageYet", false, false, true, true, 2},
                                           CapabilityRow{"PackageWithVideo", true, true, true, true, 2},
                                           CapabilityRow{"PackageWithoutVideo", true, false, true, true, 0},
                                           CapabilityRow{"LibraryNotLoaded", true, true, false, true, 0},
                                           CapabilityRow{"NoCameraReceiveOnly", true, true, true, false, 1}),
                         [](const ::testing::TestParamInfo<CapabilityRow>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ControllerTest, AddingAndRemovingServerEntriesFollowsTheIni) {
  EXPECT_TRUE(controller_->isAddRemoveProxyAllowed());
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nAddRemoveProxyAllowed=0\n");
  EXPECT_FALSE(controller_->isAddRemoveProxyAllowed());
}

TEST_F(ControllerTest, TheMachinesAddressesAreTheMiscLibrarysList) {
  // Compared with the library's own answer and not with fixed text, since the addresses depend on
  // the machine that runs the test.
  EXPECT_EQ(VRQ::getLocalAddresses(), controller_->getAllIPAddr());
}

// Goes through three stages on the same controller: the flag off, where nothing is shown; the flag
// on without locations, where a message is shown; and the flag on with a list, where the dialog
// opens and its choice is stored.
TEST_F(ControllerTest, TheLocationChoiceFollowsTheIniAndTheLocationList) {
  auto& network = PreferencesManager::instance().getNetworkPrefs();
  VRQ::Data::NetworkConfig server = entry(L"proxy.example.test", true);
  server.domain = L"example.test";
  network.setNetworkPrefsValues({server}, 0, {}, false, false);
  VRQ::Net::Opi::LocationInfo locations;
  locations.addLocation(7, VRQ::Net::Opi::LocationInfo::kNoParent, "Lab");
  locations.addLocation(9, VRQ::Net::Opi::LocationInfo::kNoParent, "Office");

  controller_->launchSelectLocationDialog();
  EXPECT_TRUE(dialogs_.asked.empty()) << "the ini's location flag off";

  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nUseLocation=1\n");
  controller_->launchSelectLocationDialog();
  EXPECT_EQ(std::vector<std::wstring>{L"LOCATION_NOINFO_MSG"}, dialogs_.asked);

  // The list and the active id 7 are set only after the message stage, since that stage needs a
  // profile without locations.
  network.setActiveCachedLocationInfo(locations);
  network.setActiveLocationId(7, L"Lab");
  dialogs_.asked.clear();
  std::uint32_t offered = 0;
  // Plays the person in the dialog. The data pointer is the controller's LoginRequest, so reading
  // locationId shows what was preselected, here 7, and writing 9 makes the choice.
  dialogs_.onDialog = [&offered](void* data) {
    auto* request = static_cast<VRQ::Controller::LoginRequest*>(data);
    offered = request->locationId;
    request->locationId = 9;
  };
  controller_->launchSelectLocationDialog();
  EXPECT_EQ(std::vector<std::wstring>{L"dialog 5310"}, dialogs_.asked);
  EXPECT_EQ(7u, offered);
  // The dialog wrote only the id. The name Office must therefore have been looked up in the cached
  // list, which holds it under 9.
  EXPECT_EQ(9u, network.getActiveLocationId());
  EXPECT_EQ(L"Office", network.getActiveLocationString());
}

// Checks how the dialog's end is turned into a result: adding or editing gives true for 0 and
// false for -1, while the audio and dictionary calls hand back the number itself.
TEST_F(ControllerTest, TheDialogsRunModallyAndAConfirmedEndIsZero) {
  int record = 0;
  // Records through the base and then ends with a number the test can change between calls, which
  // the base's fixed 0 does not allow.
  struct Ending : RecordingDialogs {
    int showModalDialog(unsigned long viewId, void* data) override {
      RecordingDialogs::showModalDialog(viewId, data);
      return end;
    }
    int end = 0;
  } ending;
  controller_->setDialogs(&ending);
  EXPECT_TRUE(controller_->addEditNetworkConfig(&record));
  EXPECT_TRUE(controller_->editDisplayLDAPSchemaMapConfig(&record));
  ending.end = -1;  // the view manager could not make it
  EXPECT_FALSE(controller_->addEditNetworkConfig(&record));
  EXPECT_FALSE(controller_->editDisplayLDAPSchemaMapConfig(&record));
  ending.end = 1;
  EXPECT_EQ(1, controller_->launchAudioAdvancedOptions(&record));
  EXPECT_EQ(1, controller_->launchDictionaryOptionsDialog());
  controller_->launchAudioWizard();
  controller_->launchSelectIdentityDialog();
  // The first two ids come twice, because the attempts that ended with -1 still asked for the
  // dialog. The order is the order of the calls above.
  EXPECT_EQ((std::vector<std::wstring>{L"dialog 6174", L"dialog 6185", L"dialog 6174", L"dialog 6185", L"dialog 5568",
                                       L"dialog 6450", L"dialog 6134", L"dialog 5323"}),
            ending.asked);
}

// ---- The configurator stand-in ----

TEST_F(ControllerTest, EverySelectionReportsItsOwnConfigurationBack) {
  // Each configuration goes out through ConvertConfig and must come back as itself: 6 is selected
  // as 12 and read back as 6. The functor is empty, so the controller hears of nothing until
  // postVideoConfig is called.
  for (int config = 0; config <= 6; ++config) {
    configurator().selectConfiguration(VRQ::Controller::ConvertConfig(config), VRQ::Functor());
    EXPECT_TRUE(configurator().configuringVideo()) << "configuring during the selection";
    queue_.runAll();
    EXPECT_FALSE(configurator().configuringVideo());
    controller_->postVideoConfig();
    EXPECT_EQ(config, controller_->getCurrentVideoConfig());
  }
}

// Keeps two configurations in two ways: 3 in the configurator's backup and 5 as saved text.
// Restoring must bring back 3, and loading the text afterwards must bring back 5.
TEST_F(ControllerTest, TheConfiguratorBacksUpRestoresAndSavesWhatLoadTakes) {
  configurator().selectConfiguration(3, VRQ::Functor());
  queue_.runAll();
  configurator().backupVideoConfig();
  configurator().selectConfiguration(5, VRQ::Functor());
  queue_.runAll();
  // Taken before the restore, because save() gives the configuration in force and that is about to
  // become 3 again.
  const std::string five = configurator().save();
  configurator().restoreVideoConfig();
  controller_->postVideoConfig();
  EXPECT_EQ(3, controller_->getCurrentVideoConfig());
  configurator().load(five, true);
  controller_->postVideoConfig();
  EXPECT_EQ(5, controller_->getCurrentVideoConfig());
  EXPECT_EQ(VRQ::fromUtf8(five), controller_->getVideoParams());
}

// The configurator's own direction number goes from 2 to 3 when the camera is gone. This is not
// the controller's numbering, where the same state counts as capability 1.
TEST_F(ControllerTest, TheCameraTakenAwayLeavesReceiveOnly) {
  EXPECT_TRUE(configurator().isCameraConnected());
  EXPECT_EQ(2, configurator().getSupportedVideoDirection());
  configurator().setCameraConnected(false);
  EXPECT_FALSE(configurator().isCameraConnected());
  EXPECT_EQ(3, configurator().getSupportedVideoDirection());
}

}  // namespace
}  // namespace prefscontrollertest
