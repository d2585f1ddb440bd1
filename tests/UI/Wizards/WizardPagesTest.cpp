// The wizard's pages in the running configuration wizard: what each shows,
// what it refuses before the user may leave it, and what it saves.
#include "UI/Wizards/AudioTestPage.h"
#include "UI/Wizards/NetworkInfoPage.h"
#include "UI/Wizards/UserInfoPage.h"
#include "UI/Wizards/VideoTestPage.h"
#include "WizardFixture.h"
#include "support/ManualTimerClock.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/AccountNames.h"

namespace wizardtest {
namespace {

using VRQ::UI::AudioTestPage;
using VRQ::UI::ConnectionPage;
using VRQ::UI::NetworkInfoPage;
using VRQ::UI::UserInfoPage;
using VRQ::UI::VideoTestPage;

// Positions of the pages in the configuration wizard, used as indices into pages(). The welcome
// page at 0 and the page that ends the audio part at 5 have no name here, hence the gap before
// kVideo.
enum { kUser = 1, kNetwork = 2, kConnection = 3, kAudio = 4, kVideo = 6 };

// The cast checks that the index still leads to the expected type of page, so a page moved within
// the wizard shows up here. The reference points into the running dialog: use it inside the step,
// and copy out whatever is compared after walk() has returned.
template <class Page>
Page& page(ConfigWizardDialog& d, int index) {
  auto* p = dynamic_cast<Page*>(d.pages()[static_cast<size_t>(index)]);
  EXPECT_NE(nullptr, p);
  return *p;
}

// Moves forward by pressing Next, as a user would, so each page on the way makes its own checks.
// It does nothing when the wizard is already at `index` or past it.
void goTo(ConfigWizardDialog& d, int index) {
  while (d.currentPage() < index) {
    const int before = d.currentPage();
    click(d.nextButton_);
    // A page that refuses leaves the page number unchanged. Without this return the loop would
    // press Next on it forever.
    if (d.currentPage() == before) return;
  }
}

bool enabled(const CWnd& w) { return w.IsWindowEnabled() != FALSE; }

const wchar_t kBlankName[] = L"Username can not be left blank.";

class WizardPagesTest : public WizardTest {
 protected:
  // The wizard with a profile that passes every page, `step` acting on it;
  // cancelled afterwards unless the step ended it.
  int walk(const std::function<void(ConfigWizardDialog&)>& step) {
    return run(ConfigWizardDialog::Id::configWizardDialogID, [&](ConfigWizardDialog& d) {
      step(d);
      // A step that pressed Finish has already closed the dialog, and Cancel must then be left
      // alone so that the result stays Finished. In the other cases this click ends the modal
      // loop, also when a failed ASSERT has left the step early.
      if (::IsWindowVisible(d.m_hWnd)) click(d.cancelButton_);
    });
  }
};

// Each case opens a new wizard, types one name and tries to leave the page by one of the two
// buttons. A refusal shows one box and keeps the page; an accepted name leaves it without a box.
TEST_F(WizardPagesTest, TheUserNameIsCheckedOnBackAndNext) {
  giveAccount();
  // The limit is asked from the same function the product uses, so the expected text follows a
  // change of the maximum.
  const unsigned maximum = VRQ::getMaxUserNameLength();
  const std::wstring refused = L"Username must start with a letter or digit and can include the dash, underscore, or a "
                               L"period. It can have a maximum of " +
                               std::to_wstring(maximum) + L" characters.";
  const struct {
    const wchar_t* name;
    bool back;
    const std::wstring box;  // empty: the page may be left
  } cases[] = {
      {L"", false, kBlankName},
      {L"", true, kBlankName},
      {L"-ann", false, refused},
      {L"ann smith", true, refused},
      {L"ann.smith_2", false, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.name) + (c.back ? " back" : " next"));
    // The fixture collects box texts over the whole test, so they are dropped before each walk;
    // otherwise the count of one below would include earlier cases.
    boxes_.clear();
    int at = -1;
    walk([&](ConfigWizardDialog& d) {
      goTo(d, kUser);
      type(page<UserInfoPage>(d, kUser).userNameEdit_, c.name);
      click(c.back ? d.backButton_ : d.nextButton_);
      at = d.currentPage();
    });
    if (c.box.empty()) {
      EXPECT_TRUE(boxes_.empty());
      EXPECT_NE(kUser, at);
    } else {
      // An ASSERT, because the next line reads boxes_[0].
      ASSERT_EQ(1u, boxes_.size());
      EXPECT_NE(std::wstring::npos, boxes_[0].find(c.box)) << VRQ::toUtf8(boxes_[0]);
      EXPECT_EQ(kUser, at) << "kept on the page";
    }
  }
}

TEST_F(WizardPagesTest, TheUserNameEditTakesNoMoreThanTheLongestName) {
  giveAccount();
  LRESULT limit = 0;
  // No goTo() is needed: the page's edit exists and has its limit while the welcome page is still
  // showing.
  walk([&](ConfigWizardDialog& d) {
    limit = page<UserInfoPage>(d, kUser).userNameEdit_.SendMessage(EM_GETLIMITTEXT);
  });
  EXPECT_EQ(static_cast<LRESULT>(VRQ::getMaxUserNameLength()), limit);
}

TEST_F(WizardPagesTest, The3gppFieldsAreOfferedAndCheckedOnlyWhereTheIniAllowsThem) {
  giveAccount();
  const struct {
    const char* name;
    bool allowed;
    bool signaling;
    const wchar_t* pid;
    const wchar_t* key;
    const wchar_t* box;  // null: the page may be left
  } cases[] = {
      {"not allowed, fields empty", false, true, L"", L"", nullptr},
      {"allowed, signalling off", true, false, L"", L"", nullptr},
      {"both missing: the id first", true, true, L"", L"", L"Please provide your 3GPP private user id."},
      {"key missing", true, true, L"bea@ims.test", L"", L"Please provide your AKA encryption key."},
      {"complete", true, true, L"bea@ims.test", L"k3y", nullptr},
  };
  // Two switches act together: the ini decides whether the 3GPP part is shown at all, the stored
  // signalling flag whether its fields are enabled and required. The first case has the flag set
  // but the ini against it, and empty fields then pass.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ini(c.allowed ? "[Client]\nAllow3GPP=true\n" : "[Client]\nAllow3GPP=false\n");
    VRQ::Data::Settings3GPP stored;
    stored.use3gpp = c.signaling;
    // Stored before the wizard opens, since the page takes the state of its signalling box from
    // the preferences.
    prefs().getNetworkPrefs().set3GPPSettings(c.signaling, false, L"", VRQ::SelfCleanWString());
    boxes_.clear();
    bool shown = false, fieldsEnabled = false, boxEnabled = false, password = false;
    int at = -1;
    walk([&](ConfigWizardDialog& d) {
      goTo(d, kUser);
      UserInfoPage& p = page<UserInfoPage>(d, kUser);
      shown = p.collapsible3gpp_.IsWindowVisible() != FALSE;
      boxEnabled = enabled(p.signaling3gpp_);
      fieldsEnabled = enabled(p.privateUserId_) && enabled(p.encryptionKey_) && enabled(p.useAKA_);
      password = (p.encryptionKey_.GetStyle() & ES_PASSWORD) != 0;
      // Setting the text by program also works on a disabled edit, so the same lines serve the
      // cases in which the user could not type here.
      type(p.privateUserId_, c.pid);
      type(p.encryptionKey_, c.key);
      click(d.nextButton_);
      at = d.currentPage();
    });
    EXPECT_EQ(c.allowed, shown);
    EXPECT_EQ(c.allowed, boxEnabled);
    EXPECT_EQ(c.allowed && c.signaling, fieldsEnabled);
    EXPECT_TRUE(password) << "the key is typed unseen";
    if (c.box == nullptr) {
      EXPECT_TRUE(boxes_.empty());
      EXPECT_EQ(kNetwork, at);
    } else {
      // One box even when both fields are empty: the check stops at the missing id and does not go
      // on to the key.
      ASSERT_EQ(1u, boxes_.size());
      EXPECT_NE(std::wstring::npos, boxes_[0].find(c.box)) << VRQ::toUtf8(boxes_[0]);
      EXPECT_EQ(kUser, at);
    }
  }
}

TEST_F(WizardPagesTest, CheckingTheSignallingBoxEnablesTheFieldsAndTheRadiosExcludeEachOther) {
  giveAccount();
  ini("[Client]\nAllow3GPP=true\n");
  walk([&](ConfigWizardDialog& d) {
    UserInfoPage& p = page<UserInfoPage>(d, kUser);
    // The new profile has signalling off, so the fields start disabled although the ini allows
    // them.
    EXPECT_FALSE(enabled(p.privateUserId_));
    click(p.signaling3gpp_);
    EXPECT_TRUE(enabled(p.privateUserId_));
    EXPECT_TRUE(enabled(p.detectFirewall_));
    // Each radio is pressed in turn and both are read after each press, which shows the exclusion
    // in both directions.
    click(p.useAKA_);
    EXPECT_EQ(BST_CHECKED, p.useAKA_.GetCheck());
    EXPECT_EQ(BST_UNCHECKED, p.useUserPassword_.GetCheck());
    click(p.useUserPassword_);
    EXPECT_EQ(BST_UNCHECKED, p.useAKA_.GetCheck());
    EXPECT_EQ(BST_CHECKED, p.useUserPassword_.GetCheck());
  });
}

// The proxy is compared as typed, the domain without its outer blanks: \" demo.test \" is saved as
// \"demo.test\", and a domain of three blanks counts as missing.
TEST_F(WizardPagesTest, TheProxyAndDomainAreCheckedAsTypedAndTheDomainSavedTrimmed) {
  const struct {
    const char* name;
    bool fullEdit;
    const wchar_t* storedProxy;
    const wchar_t* typedProxy;  // null: as stored
    const wchar_t* typedDomain;
    const wchar_t* box;         // null: saved
    const wchar_t* savedDomain;
  } cases[] = {
      {"saved", true, L"", L"sip.demo.test", L" demo.test ", nullptr, L"demo.test"},
      {"bad proxy", true, L"", L"sip demo", L"demo.test", L"The proxy server address must be a valid IP address", L""},
      // Blanks around an address are not trimmed away: it is refused as typed.
      {"proxy with blanks", true, L"", L" sip.demo.test ", L"demo.test",
       L"The proxy server address must be a valid IP address", L""},
      {"no domain", true, L"", L"192.0.2.1", L"", L"Please provide the domain name", L""},
      {"a domain of blanks", true, L"", L"192.0.2.1", L"   ", L"Please provide the domain name", L""},
      // Locked edits still hold, and check, what is stored.
      {"locked, stored proxy bad", false, L"not a proxy!", nullptr, nullptr,
       L"The proxy server address must be a valid IP address", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ini(c.fullEdit ? "[Client]\nFullProxyEditEnabled=true\n" : "[Client]\nFullProxyEditEnabled=false\n");
    // Restores the account for each case, because a walk that ends with Finish writes its values
    // to the profile shared by all cases.
    giveAccount();
    // Replaces the proxy alone and keeps a good domain, so that a refusal can come from nothing
    // but the stored proxy.
    if (*c.storedProxy != L'\0') {
      VRQ::Data::NetworkConfig server;
      server.proxyAddress = c.storedProxy;
      server.domain = L"demo.test";
      prefs().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, false, false);
    }
    boxes_.clear();
    bool editable = false;
    int at = -1;
    const int result = walk([&](ConfigWizardDialog& d) {
      goTo(d, kNetwork);
      NetworkInfoPage& p = page<NetworkInfoPage>(d, kNetwork);
      editable = enabled(p.proxyEdit_) && enabled(p.domainEdit_);
      if (c.typedProxy != nullptr) type(p.proxyEdit_, c.typedProxy);
      if (c.typedDomain != nullptr) type(p.domainEdit_, c.typedDomain);
      click(d.nextButton_);
      at = d.currentPage();
      // Finishing is what saves, so an accepted page is followed through to the last one. After a
      // refusal the wizard stays here and walk() cancels it.
      if (at != kNetwork) {
        goTo(d, static_cast<int>(d.pages().size()) - 1);
        click(d.finishButton_);
      }
    });
    EXPECT_EQ(c.fullEdit, editable);
    if (c.box == nullptr) {
      EXPECT_EQ(ConfigWizardDialog::Finished, result);
      EXPECT_TRUE(boxes_.empty());
      const auto entries = prefs().getNetworkPrefs().getProxies();
      // The typed server takes the place of the account's proxy.demo.test instead of being added
      // after it, so one entry remains.
      ASSERT_EQ(1u, entries.size());
      EXPECT_EQ(c.typedProxy, entries[0].proxyAddress);
      EXPECT_EQ(c.savedDomain, entries[0].domain);
    } else {
      EXPECT_EQ(kNetwork, at);
      ASSERT_EQ(1u, boxes_.size());
      EXPECT_NE(std::wstring::npos, boxes_[0].find(c.box)) << VRQ::toUtf8(boxes_[0]);
    }
  }
}

// Speeds 0, 1 and 2 stand for the low, medium and high buttons. A stored 7 fits none of them: the
// page shows low and finishing saves 0. Without a local address the list holds the single entry
// \"No Connection\", which is saved as the address.
TEST_F(WizardPagesTest, TheConnectionPageListsTheAddressesAndSavesTheSpeed) {
  const struct {
    const char* name;
    std::vector<std::string> addresses;
    int storedSpeed;
    int shownId;
    int clickId;  // 0: none
    const wchar_t* savedAddress;
    int savedSpeed;
  } cases[] = {
      {"medium", {"192.0.2.10", "198.51.100.7"}, 1, ConnectionPage::MEDIUM_SPEED, 0, L"192.0.2.10", 1},
      {"chosen high", {"192.0.2.10"}, 1, ConnectionPage::MEDIUM_SPEED, ConnectionPage::HIGH_SPEED, L"192.0.2.10", 2},
      {"no address", {}, 2, ConnectionPage::HIGH_SPEED, 0, L"No Connection", 2},
      {"stored outside the three", {"192.0.2.10"}, 7, ConnectionPage::LOW_SPEED, 0, L"192.0.2.10", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    giveAccount();
    // The controller's address source reads this member whenever it is called, so it has to be set
    // before the wizard opens.
    addresses_ = c.addresses;
    prefs().getConnectionPrefs().setConnectionSpeed(static_cast<VRQ::Data::ConnectionSpeed::Enum>(c.storedSpeed));
    std::vector<int> checked;
    int listed = 0;
    const int result = walk([&](ConfigWizardDialog& d) {
      goTo(d, kConnection);
      ConnectionPage& p = page<ConnectionPage>(d, kConnection);
      listed = p.addressCombo_.GetCount();
      EXPECT_EQ(0, p.addressCombo_.GetCurSel());
      // Gathers the ids of all checked buttons rather than testing the expected one, so the
      // comparison below also fails when two are checked or none is.
      for (CButton* b : {static_cast<CButton*>(&p.lowSpeed_), static_cast<CButton*>(&p.mediumSpeed_),
                         static_cast<CButton*>(&p.highSpeed_)})
        if (b->GetCheck() == BST_CHECKED) checked.push_back(b->GetDlgCtrlID());
      // Sends the page the notification a button gives its parent: the control id in the low word,
      // BN_CLICKED in the high word.
      if (c.clickId != 0) p.SendMessage(WM_COMMAND, MAKEWPARAM(c.clickId, BN_CLICKED));
      goTo(d, static_cast<int>(d.pages().size()) - 1);
      click(d.finishButton_);
    });
    EXPECT_EQ(ConfigWizardDialog::Finished, result);
    // An empty address list still gives one row, hence the lower bound of 1.
    EXPECT_EQ(std::max<size_t>(1, c.addresses.size()), static_cast<size_t>(listed));
    EXPECT_EQ(std::vector<int>{c.shownId}, checked);
    EXPECT_EQ(c.savedAddress, user().getActiveIPAddr());
    EXPECT_EQ(c.savedSpeed, prefs().getConnectionPrefs().getStoredConnectionSpeed());
  }
}

// The bar is 2.5 ln(reading) - 9, cut to a whole number and kept within 0 to 16; the text is
// bar/16 as a whole percentage. For 1000 that is 17.27 - 9 = 8.27, so bar 8 and 50%. The pairs
// 54/55 and 22026/22027 lie on either side of the first and the last step. Zero and negative
// readings, which have no logarithm, show 0.
TEST_F(WizardPagesTest, TheBarsShowTheReadingsOnALogarithmicScale) {
  giveAccount();
  const struct {
    int reading;
    int bar;
    const wchar_t* text;
  } cases[] = {{-5, 0, L"0%"},    {0, 0, L"0%"},       {54, 0, L"0%"},      {55, 1, L"6%"},
               {1000, 8, L"50%"}, {22026, 15, L"93%"}, {22027, 16, L"100%"}, {32767, 16, L"100%"}};
  walk([&](ConfigWizardDialog& d) {
    goTo(d, kAudio);
    AudioTestPage& p = page<AudioTestPage>(d, kAudio);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.reading);
      // The receive reading stays at 55 while the other changes, so its bar must stay at 1: the
      // two channels do not mix.
      p.onAudioActivityValuesChanged(c.reading, 55);
      EXPECT_EQ(c.bar, p.transmitBar_.getPos());
      EXPECT_EQ(c.text, textOf(p.transmitText_));
      EXPECT_EQ(1, p.receiveBar_.getPos());
      EXPECT_EQ(L"6%", textOf(p.receiveText_));
    }
  });
}

TEST_F(WizardPagesTest, LeavingTheAudioTestStopsItAndComingBackFindsItIdle) {
  giveAccount();
  auto& media = VRQ::Net::Media::MediaManager::instance();
  walk([&](ConfigWizardDialog& d) {
    goTo(d, kAudio);
    AudioTestPage& p = page<AudioTestPage>(d, kAudio);
    EXPECT_TRUE(enabled(p.startButton_));
    EXPECT_FALSE(enabled(p.stopButton_));
    click(p.startButton_);
    // A failed ASSERT returns from the step alone; walk() still cancels the dialog, so the test
    // does not hang in the modal loop.
    ASSERT_TRUE(media.isAudioConfigurationRunning());
    EXPECT_FALSE(enabled(p.startButton_));
    EXPECT_TRUE(enabled(p.stopButton_));
    // Raises the bars above zero first. Otherwise the zeros checked after coming back would prove
    // nothing.
    p.onAudioActivityValuesChanged(1000, 1000);
    click(d.nextButton_);
    EXPECT_EQ(kAudio + 1, d.currentPage());
    // Next has to stop the test in the media manager and in the controller's own state; the two
    // are asked separately.
    EXPECT_FALSE(media.isAudioConfigurationRunning());
    EXPECT_FALSE(controller_->isAudioConfigRunning());
    click(d.backButton_);
    EXPECT_TRUE(enabled(p.startButton_));
    EXPECT_FALSE(enabled(p.stopButton_));
    EXPECT_EQ(0, p.transmitBar_.getPos());
    EXPECT_EQ(L"0%", textOf(p.transmitText_));
    EXPECT_EQ(L"0%", textOf(p.receiveText_));
  });
}

// The tone microphone played back: each reading, every 185 ms on the
// manual clock, lights both bars.
TEST_F(WizardPagesTest, TheToneMicrophoneLightsBothBars) {
  giveAccount();
  // Two clocks are moved by hand in this test: this one drives the timer that takes the readings,
  // the media manager's own drives the sound.
  VRQTest::ManualTimerClock clock;
  auto& table = voiceengine::SoundDeviceTable::instance();
  // The device has to be in the table before setDevices() chooses it by name.
  table.addToneRecordingDevice(1000, 6.0, "Test tone");
  auto& media = VRQ::Net::Media::MediaManager::instance();
  media.setDevices(L"", L"Test tone", L"", L"");
  int transmit = 0, receive = 0;
  std::wstring transmitText;
  walk([&](ConfigWizardDialog& d) {
    goTo(d, kAudio);
    AudioTestPage& p = page<AudioTestPage>(d, kAudio);
    click(p.startButton_);
    ASSERT_TRUE(media.isAudioConfigurationRunning());
    // Sound first, then the timer: the second of tone has to have passed through before the
    // reading is taken, or there is no level to report.
    media.advanceClock(1000);
    clock.advance(ACE_Time_Value(0, 185000));
    // The reading arrives as a functor in the queue given to the controller. It reaches the bars
    // when runAll() calls it on this thread, so the wait comes first.
    ASSERT_TRUE(host_.queue.waitForFunctors(1));
    host_.queue.runAll();
    // Read while the test is running, because stopping it may change what the page shows.
    transmit = p.transmitBar_.getPos();
    receive = p.receiveBar_.getPos();
    transmitText = textOf(p.transmitText_);
    click(p.stopButton_);
  });
  // The device choice and the table belong to process-wide instances, so both are put back for the
  // tests that follow.
  media.setDevices(L"", L"", L"", L"");
  table.reload();
  // A peak of half the full scale and more: 2.5 ln(16384) - 9 is 15.2.
  EXPECT_EQ(15, transmit);
  // The played-back level is held to a lower bound, not an exact bar. On the page's scale, bar 12
  // begins at a reading of about 4450.
  EXPECT_GE(receive, 12);
  EXPECT_EQ(L"93%", transmitText);
}

TEST_F(WizardPagesTest, StartDuringACallShowsItsBoxAndLeavesStartEnabled) {
  giveAccount();
  // Read by the controller through its active call source when Start is pressed.
  callUp_ = true;
  walk([&](ConfigWizardDialog& d) {
    goTo(d, kAudio);
    AudioTestPage& p = page<AudioTestPage>(d, kAudio);
    click(p.startButton_);
    EXPECT_TRUE(enabled(p.startButton_));
    EXPECT_FALSE(enabled(p.stopButton_));
  });
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_NE(std::wstring::npos, boxes_[0].find(L"Audio testing is not available while in a call."));
}

TEST_F(WizardPagesTest, TheCameraTestTellsSuccessOrFailureAndOffersAnotherTry) {
  giveAccount();
  // Taken from the loaded resources, so a reworded message does not break the test.
  const std::wstring success = VRQ::Data::ResourcesManager::instance().getString(L"CONFIGWIZARD_VIDEOTESTSUCCESSMSG");
  const std::wstring failure = VRQ::Data::ResourcesManager::instance().getString(L"CONFIGWIZARD_VIDEOTESTFAILUREMSG");
  walk([&](ConfigWizardDialog& d) {
    goTo(d, kVideo);
    VideoTestPage& p = page<VideoTestPage>(d, kVideo);
    EXPECT_EQ(L"", textOf(p.resultText_));
    // Changed while the page is already up: the camera is looked for at each press of Start. With
    // no callback queue and no delay set by the fixture, the result is there when click() returns.
    configurator().setCameraConnected(false);
    // Twice, to show that a failure leaves the page ready for a further attempt, not just a first
    // one.
    for (int attempt = 0; attempt < 2; ++attempt) {
      click(p.startButton_);
      EXPECT_EQ(failure, textOf(p.resultText_));
      EXPECT_TRUE(enabled(p.startButton_)) << "another try";
    }
    configurator().setCameraConnected(true);
    click(p.startButton_);
    EXPECT_EQ(success, textOf(p.resultText_));
    // Success ends the attempts: unlike after a failure, Start stays disabled.
    EXPECT_FALSE(enabled(p.startButton_));
  });
}

TEST_F(WizardPagesTest, BackWhileTheCameraIsConfiguredIsAllowedAndTheResultReachesTheHiddenPage) {
  giveAccount();
  VRQTest::ManualActionQueue later;
  // Holds the configurator's callback back until runAll(), which keeps the camera in the middle of
  // its configuration while the user presses Back.
  configurator().setCallbackQueue(&later);
  walk([&](ConfigWizardDialog& d) {
    goTo(d, kVideo);
    VideoTestPage& p = page<VideoTestPage>(d, kVideo);
    click(p.startButton_);
    EXPECT_FALSE(enabled(p.startButton_));
    click(d.backButton_);
    EXPECT_EQ(kVideo - 1, d.currentPage());
    // Has to run while the dialog is up, since the callback writes to a page that belongs to it.
    // The page is hidden by now but still takes the text.
    later.runAll();
    EXPECT_EQ(VRQ::Data::ResourcesManager::instance().getString(L"CONFIGWIZARD_VIDEOTESTSUCCESSMSG"),
              textOf(p.resultText_));
  });
  // The configurator outlives this test and `later` does not, so the pointer to it is taken back
  // here.
  configurator().setCallbackQueue(nullptr);
}

}  // namespace
}  // namespace wizardtest
