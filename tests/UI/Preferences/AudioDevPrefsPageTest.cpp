// The audio device page in the preferences window: the device lists from
// the voice engine's table, what a commit stores, the USB adapter rules, the
// desk phone's hold on the microphone, the Telvox modes, changes made
// elsewhere, the keypad, and the sound rows it shares with the sounds page.
#include <gtest/gtest.h>
#include <voiceengine/SoundDeviceTable.h>
#include <voiceengine/WavFile.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "PrefsPageFixture.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "UI/Preferences/AudioDevPrefsPage.h"
#include "UI/Preferences/WaveFiles.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/Sound.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/USBKeypadManager.h"
#include "vrqnetwork/DeviceGuid.h"
#include "vrqnetwork/SoundEffect.h"

namespace prefspagetest {
namespace {

using VRQ::UI::AudioDevPrefsPage;
using VRQ::UI::PreferencesPage;
using VRQ::UI::PreferencesWindow;
using VRQ::UI::SoundsPrefsPage;
namespace C = VRQ::UI::PrefsCategory;

std::wstring selected(const CComboBox& list) {
  const int index = list.GetCurSel();
  if (index < 0) return L"(none)";
  std::wstring text(static_cast<size_t>(list.GetLBTextLen(index)) + 1, L'\0');
  list.GetLBText(index, &text[0]);
  text.resize(text.size() - 1);
  return text;
}

std::vector<std::wstring> entries(const CComboBox& list) {
  std::vector<std::wstring> texts;
  for (int i = 0; i < list.GetCount(); ++i) {
    std::wstring text(static_cast<size_t>(list.GetLBTextLen(i)) + 1, L'\0');
    list.GetLBText(i, &text[0]);
    text.resize(text.size() - 1);
    texts.push_back(text);
  }
  return texts;
}

void choose(CWnd& page, CComboBox& list, int index) {
  list.SetCurSel(index);
  page.SendMessage(WM_COMMAND, MAKEWPARAM(list.GetDlgCtrlID(), CBN_SELENDOK),
                   reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
  VRQTest::pumpUntilIdle();
}

// The sounds page under a name of the test's choosing.
class NamedSoundsPage : public SoundsPrefsPage {
 public:
  NamedSoundsPage(VRQ::Controller::PreferencesController* controller, const VRQ::UI::PreferencesServices& services,
                  const std::wstring& name)
      : SoundsPrefsPage(controller, services) {
    name_ = name;
  }
};

class AudioDevPrefsPageTest : public PrefsPageFixture {
 protected:
  AudioDevPrefsPageTest() {
    auto& table = voiceengine::SoundDeviceTable::instance();
    table.reload();
    table.addToneRecordingDevice(440, 20.0, "Test headset microphone");
    const int speaker = table.addWavPlayoutDevice(folder_.file("speaker.wav"), "Test desk speaker");
    voiceengine::SoundDeviceInfo info;
    table.device(false, speaker, info);
    speakerGuid_ = VRQ::fromUtf8(info.guid.toString());
    VRQ::UI::USBKeypadHandler::instance().setActionQueue(&keypadQueue_);
  }
  ~AudioDevPrefsPageTest() override {
    closeWindowIfOpen();
    VRQ::UI::USBKeypadHandler::instance().stopUsingDevice();
    VRQ::UI::USBKeypadHandler::instance().setActionQueue(nullptr);
    for (const auto& adapter : VRQ::Data::USBKeypadManager::instance().enumerateUsbKeypadDevices())
      VRQ::Data::USBKeypadManager::instance().testAddAdapter(adapter.first, -1);
    voiceengine::SoundDeviceTable::instance().reload();
  }
  void closeWindowIfOpen() {
    views_->destroyAllViews();
    views_->destroyAllControllers();
    VRQTest::pumpUntilIdle();
  }
  AudioDevPrefsPage* openDevices(bool withSounds = false) {
    PreferencesWindow* opened = open(
        [this, withSounds](VRQ::Controller::PreferencesController* controller, const VRQ::UI::PreferencesServices& services,
                           std::vector<std::unique_ptr<PreferencesPage>>& pages) {
          std::vector<PreferencesWindow::PageSlot> slots;
          if (withSounds) {
            pages.push_back(std::make_unique<NamedSoundsPage>(controller, services, soundsName_));
            sounds_ = static_cast<SoundsPrefsPage*>(pages.back().get());
            slots.push_back({sounds_, C::SOUNDS, SoundsPrefsPage::Id::soundsPrefsPage});
          }
          pages.push_back(std::make_unique<AudioDevPrefsPage>(controller, services));
          page_ = static_cast<AudioDevPrefsPage*>(pages.back().get());
          slots.push_back({page_, C::AUDIO_DEVICES, AudioDevPrefsPage::Id::audioDevPrefsPage});
          return slots;
        },
        L"Audio Devices");
    return opened != nullptr ? page_ : nullptr;
  }

  std::wstring speakerGuid_;
  // The sounds page's name, which orders the window's commits.
  std::wstring soundsName_ = L"Sounds";
  VRQTest::ManualActionQueue keypadQueue_;
  AudioDevPrefsPage* page_ = nullptr;
  SoundsPrefsPage* sounds_ = nullptr;
};

TEST_F(AudioDevPrefsPageTest, TheListsHoldTheEnginesDevicesAndSelectTheStoredOnes) {
  audio().setAlertDevice(L"Test desk speaker", speakerGuid_);
  audio().setMicrophoneDevice(L"A microphone long gone", L"");
  AudioDevPrefsPage* page = openDevices();
  ASSERT_NE(nullptr, page);
  const std::vector<std::wstring> speakers = entries(page->alertDevices_);
  EXPECT_EQ(speakers, entries(page->speakerDevices_));
  EXPECT_NE(speakers.end(), std::find(speakers.begin(), speakers.end(), L"Test desk speaker"));
  const std::vector<std::wstring> microphones = entries(page->voiceDevices_);
  EXPECT_NE(microphones.end(), std::find(microphones.begin(), microphones.end(), L"Test headset microphone"));
  EXPECT_EQ(L"Test desk speaker", selected(page->alertDevices_));
  EXPECT_EQ(microphones.front(), selected(page->voiceDevices_)) << "a missing name chooses the first device";
  EXPECT_EQ(std::vector<std::wstring>{L"<none>"}, entries(page->usbAdapters_));
  EXPECT_EQ(L"(none)", selected(page->usbAdapters_)) << "no adapter reported, nothing selected";
  EXPECT_FALSE(page->useBacklight_.IsWindowEnabled());
}

TEST_F(AudioDevPrefsPageTest, ACommitStoresEachDeviceWithItsGuid) {
  AudioDevPrefsPage* page = openDevices();
  ASSERT_NE(nullptr, page);
  choose(*page, page->speakerDevices_, page->speakerDevices_.FindStringExact(-1, L"Test desk speaker"));
  choose(*page, page->voiceDevices_, page->voiceDevices_.FindStringExact(-1, L"Test headset microphone"));
  EXPECT_TRUE(page->isDirty());
  pressOk();
  EXPECT_EQ(nullptr, window());
  std::wstring guid;
  EXPECT_EQ(L"Test desk speaker", audio().getSpeakerHeadSetDevice(false, &guid));
  EXPECT_EQ(speakerGuid_, guid);
  EXPECT_EQ(L"Test headset microphone", audio().getMicrophoneDevice(false, &guid));
  EXPECT_FALSE(guid.empty());
  EXPECT_FALSE(audio().getUseKeypad()) << "\"<none>\" chooses no keypad";
}

TEST_F(AudioDevPrefsPageTest, AListWithoutADeviceStoresAnEmptyName) {
  audio().setMicrophoneDevice(L"Test headset microphone", L"");
  AudioDevPrefsPage* page = openDevices();
  ASSERT_NE(nullptr, page);
  // The engine always has its silent microphone: a list left empty stands
  // for a machine without one.
  page->voiceDevices_.removeAllItems();
  choose(*page, page->alertDevices_, 0);
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(L"", audio().getMicrophoneDevice(false));
}

TEST_F(AudioDevPrefsPageTest, TheAdapterRulesWarnEnableTheBacklightAndStoreTheWarningChoice) {
  auto& keypads = VRQ::Data::USBKeypadManager::instance();
  keypads.testAddAdapter(L"Plain adapter", 0);
  keypads.testAddAdapter(L"Lit adapter", 3);
  AudioDevPrefsPage* page = openDevices();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ((std::vector<std::wstring>{L"<none>", L"Lit adapter", L"Plain adapter"}), entries(page->usbAdapters_));
  EXPECT_EQ(L"<none>", selected(page->usbAdapters_));

  choose(*page, page->usbAdapters_, 1);
  EXPECT_TRUE(page->useBacklight_.IsWindowEnabled());
  EXPECT_TRUE(takeBoxes().empty());
  choose(*page, page->usbAdapters_, 0);
  EXPECT_FALSE(page->useBacklight_.IsWindowEnabled());

  choose(*page, page->usbAdapters_, 2);
  std::vector<std::wstring> boxes = takeBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(0u, boxes[0].find(L"The selected USB Headset is not officially supported but it may work."));
  EXPECT_FALSE(page->useBacklight_.IsWindowEnabled());
  tickNextBoxes_.push_back(true);
  choose(*page, page->usbAdapters_, 2);
  EXPECT_EQ(1u, takeBoxes().size());
  EXPECT_FALSE(page->checkSupport_);
  choose(*page, page->usbAdapters_, 2);
  EXPECT_TRUE(takeBoxes().empty()) << "no warning once the user said so";
  pressOk();
  EXPECT_FALSE(audio().getUsbHeadsetCheckSupport());
  EXPECT_EQ(L"Plain adapter", audio().getUSBKeypadDevice());
  EXPECT_TRUE(audio().getUseKeypad());
}

TEST_F(AudioDevPrefsPageTest, TheMicrophoneAndCallSoundsFollowTheDeskPhone) {
  AudioDevPrefsPage* page = openDevices();
  ASSERT_NE(nullptr, page);
  for (int state : {0, 3, 4, 5}) {
    SCOPED_TRACE(state);
    static_cast<VRQ::Controller::PreferencesController::IRefreshk700xPhone*>(page)->onPhoneStateChanged(state);
    const bool free = state == 5;
    EXPECT_EQ(free, page->voiceDevices_.IsWindowEnabled() != FALSE);
    EXPECT_EQ(free, page->rows_[SoundsPrefsPage::Ringin].edit.IsWindowEnabled() != FALSE);
    EXPECT_EQ(free, page->rows_[SoundsPrefsPage::CallWaiting].browse.IsWindowEnabled() != FALSE);
    EXPECT_TRUE(page->speakerDevices_.IsWindowEnabled());
    EXPECT_TRUE(page->rows_[SoundsPrefsPage::IncomingIM].edit.IsWindowEnabled());
  }
}

TEST_F(AudioDevPrefsPageTest, OnlyTheAlertListShowsInThePbxModesAndWithoutVoice) {
  struct Case {
    const char* what;
    int mode;
    bool voice;
  } cases[] = {{"mode 3", 3, true}, {"mode 2", 2, true}, {"no voice", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(c.mode);
    std::uint32_t features = 0xffffffffu;
    if (!c.voice) features &= ~static_cast<std::uint32_t>(VRQ::Data::ServicePackage::Calls);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(features, true));
    AudioDevPrefsPage* page = openDevices();
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->alertDevices_.IsWindowVisible());
    EXPECT_FALSE(page->voiceDevices_.IsWindowVisible());
    EXPECT_FALSE(page->speakerDevices_.IsWindowVisible());
    EXPECT_FALSE(page->usbContainer_.IsWindowVisible());
    closeWindowIfOpen();
  }
}

TEST_F(AudioDevPrefsPageTest, AChangeMadeElsewhereDiscardsAChoiceNotCommitted) {
  AudioDevPrefsPage* page = openDevices();
  ASSERT_NE(nullptr, page);
  choose(*page, page->alertDevices_, page->alertDevices_.FindStringExact(-1, L"Test desk speaker"));
  audio().setUseReducer(!audio().getUseReducer());
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(entries(page->alertDevices_).front(), selected(page->alertDevices_));
  EXPECT_EQ(entries(page->speakerDevices_), entries(page->alertDevices_)) << "filled once, not twice";
}

TEST_F(AudioDevPrefsPageTest, OkWithoutAChangeStopsTheKeypad) {
  AudioDevPrefsPage* page = openDevices();
  ASSERT_NE(nullptr, page);
  EXPECT_TRUE(VRQ::UI::USBKeypadHandler::instance().hasPendingPoll()) << "the keypad is in use while the window is";
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_FALSE(VRQ::UI::USBKeypadHandler::instance().hasPendingPoll());
}

// The two pages carry the same sound rows; whichever the window commits
// first, each stores the rows changed on it.
TEST_F(AudioDevPrefsPageTest, ARowChangedOnEachPageIsStoredFromBoth) {
  folder_.write("ringback.wav", "");
  const std::wstring ringback = VRQ::fromUtf8(folder_.file("ringback.wav"));
  const std::wstring done = VRQ::fromUtf8(folder_.file("done.wav"));
  folder_.write("done.wav", "");
  // The page names order the commits: "Audio Devices" before "Sounds", and
  // after "A sounds page".
  for (const wchar_t* name : {L"Sounds", L"A sounds page"}) {
    SCOPED_TRACE(VRQ::toUtf8(name));
    audio().setRingbackSoundPath(L"");
    audio().setCallDoneSoundPath(L"");
    soundsName_ = name;
    AudioDevPrefsPage* page = openDevices(true);
    ASSERT_NE(nullptr, page);
    ASSERT_NE(nullptr, sounds_);
    typeInto(sounds_->rows_[SoundsPrefsPage::Ringout].edit, ringback);
    typeInto(page->rows_[SoundsPrefsPage::CallDone].edit, done);
    choose(*page, page->alertDevices_, 0);
    pressOk();
    EXPECT_EQ(nullptr, window());
    EXPECT_EQ(ringback, audio().getRingbackSoundPath()) << "the sounds page's edit";
    EXPECT_EQ(done, audio().getCallDoneSoundPath()) << "the audio device page's edit";
    closeWindowIfOpen();
  }
}

// What a commit stores is what the client then uses: the devices by the
// GUIDs the engine finds them by, the ring-in file through the sound player
// the client installs for the preferences' sounds.
TEST_F(AudioDevPrefsPageTest, TheClientUsesTheCommittedDevicesAndRingTone) {
  const std::string ring = writeWave(folder_.file("ring-in.wav"));
  AudioDevPrefsPage* page = openDevices(true);
  ASSERT_NE(nullptr, page);
  choose(*page, page->speakerDevices_, page->speakerDevices_.FindStringExact(-1, L"Test desk speaker"));
  choose(*page, page->voiceDevices_, page->voiceDevices_.FindStringExact(-1, L"Test headset microphone"));
  choose(*page, page->alertDevices_, page->alertDevices_.FindStringExact(-1, L"Test desk speaker"));
  typeInto(sounds_->rows_[SoundsPrefsPage::Ringin].edit, VRQ::fromUtf8(ring));
  pressOk();
  ASSERT_EQ(nullptr, window());

  auto& table = voiceengine::SoundDeviceTable::instance();
  auto deviceOf = [&table](const std::wstring& guidText, bool& recording) {
    const GUID guid = VRQ::UI::deviceGuidFromText(guidText);
    return table.findByGuid(VRQ::Net::Media::fromGuid(guid), recording);
  };
  std::wstring guid;
  bool recording = false;
  audio().getMicrophoneDevice(true, &guid);
  voiceengine::SoundDeviceInfo info;
  ASSERT_TRUE(table.device(true, deviceOf(guid, recording), info));
  EXPECT_TRUE(recording);
  EXPECT_EQ("Test headset microphone", info.description);
  audio().getSpeakerHeadSetDevice(true, &guid);
  ASSERT_TRUE(table.device(false, deviceOf(guid, recording), info));
  EXPECT_FALSE(recording);
  EXPECT_EQ("Test desk speaker", info.description);

  VRQ::Data::Sound::setPlayer(VRQ::Net::Media::SoundEffect::dataSoundPlayer());
  audio().getRinginSound().play(false);
  VRQ::Data::Sound::setPlayer(nullptr);
  const std::vector<Play> plays = takePlays();
  ASSERT_EQ(1u, plays.size());
  EXPECT_EQ(VRQ::fromUtf8(ring), plays[0].file);
}

TEST_F(AudioDevPrefsPageTest, ThePageIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  VRQ::Data::USBKeypadManager::instance().testAddAdapter(L"Test headset adapter", 3);
  audio().setAlertDevice(L"Test desk speaker", speakerGuid_);
  AudioDevPrefsPage* page = openDevices();
  ASSERT_NE(nullptr, page);
  PreferencesWindow* w = window();
  w->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(w->m_hWnd, QUENBY_UIPREFERENCES_DATA, "audio-devices-page.png"));
}

}  // namespace
}  // namespace prefspagetest
