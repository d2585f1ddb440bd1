// The sounds page in the preferences window: the wave-file checks, the
// file chooser, the preview on the stored alert device, the voice rows by
// the service package, the reminder ring and what an OK stores.
#include <afxdlgs.h>
#include <gtest/gtest.h>
#include <voiceengine/SoundDeviceTable.h>
#include <voiceengine/WavFile.h>

#include <string>
#include <vector>

#include "Misc/FileUtils.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "PrefsPageFixture.h"
#include "Skin/SkinManager.h"
#include "UI/Preferences/SoundsPrefsPage.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace prefspagetest {
namespace {

using VRQ::UI::PreferencesPage;
using VRQ::UI::PreferencesWindow;
using VRQ::UI::SoundsPrefsPage;
using Row = SoundsPrefsPage::Row;

class SoundsPrefsPageTest : public PrefsPageFixture {
 protected:
  SoundsPrefsPage* openSounds() {
    PreferencesWindow* opened = open(
        [this](VRQ::Controller::PreferencesController* controller, const VRQ::UI::PreferencesServices& services,
               std::vector<std::unique_ptr<PreferencesPage>>& pages) {
          pages.push_back(std::make_unique<SoundsPrefsPage>(controller, services));
          page_ = static_cast<SoundsPrefsPage*>(pages.back().get());
          return std::vector<PreferencesWindow::PageSlot>{
              {page_, VRQ::UI::PrefsCategory::SOUNDS, SoundsPrefsPage::Id::soundsPrefsPage}};
        },
        L"Sounds");
    return opened != nullptr ? page_ : nullptr;
  }
  VRQ::UI::SkinEdit& edit(Row row) { return page_->rows_[row].edit; }
  std::wstring wfile(const std::string& name) { return VRQ::fromUtf8(folder_.file(name)); }

  SoundsPrefsPage* page_ = nullptr;
};

TEST_F(SoundsPrefsPageTest, TheWaveFileChecksTellTheFirstBadRowOnly) {
  writeWave(folder_.file("ring.WAV"));
  folder_.write("song.mp3", "not a wave");
  const std::wstring missing = wfile("missing.wav");
  // The one text of that key, which the contact form's sound check shares.
  const std::wstring notExist = VRQ::formatString(VRQ::Data::text(L"PREFERENCES_WAVE_NOTEXIST_MSG"), missing.c_str());
  ASSERT_EQ(L"The file \"" + missing + L"\" does not exist.\nPlease add it manually or pick a replacement file.",
            notExist);
  struct Case {
    const char* what;
    std::vector<std::pair<Row, std::wstring>> rows;
    bool valid;
    std::vector<std::wstring> boxes;
  } cases[] = {
      {"all empty", {}, true, {}},
      {"missing", {{SoundsPrefsPage::CallDone, missing}}, false, {notExist}},
      {"another extension", {{SoundsPrefsPage::Ringin, wfile("song.mp3")}}, false, {L"Only Wave files are supported."}},
      {"upper-case extension", {{SoundsPrefsPage::XferReceived, wfile("ring.WAV")}}, true, {}},
      {"two bad rows",
       {{SoundsPrefsPage::IncomingSharing, wfile("song.mp3")}, {SoundsPrefsPage::CallPickup, missing}},
       false,
       {notExist}},
  };
  SoundsPrefsPage* page = openSounds();
  ASSERT_NE(nullptr, page);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < SoundsPrefsPage::kRows; ++i) page->rows_[i].edit.SetWindowText(L"");
    for (const auto& row : c.rows) edit(row.first).SetWindowText(row.second.c_str());
    PreferencesPage::ConflictSet conflicts;
    EXPECT_EQ(c.valid, page->validateData(conflicts));
    EXPECT_EQ(c.boxes, takeBoxes());
  }
}

TEST_F(SoundsPrefsPageTest, AThemeThatCarriesTheRingTonePageChecksNothingHere) {
  SoundsPrefsPage* page = openSounds();
  ASSERT_NE(nullptr, page);
  folder_.write("ringtones/ringtonePrefPage.xml", "<skindefinition/>");
  // The scratch folder as one more folder of the theme.
  std::wstring up;
  const std::wstring themePath = VRQ::Skin::SkinManager::instance().getThemePath();
  for (wchar_t c : themePath)
    if (c == L'/') up += L"../";
  VRQ::Skin::SkinManager::instance().setThemeSearchPaths({L"default", up + wfile("ringtones").substr(1)});
  edit(SoundsPrefsPage::Ringin).SetWindowText(wfile("missing.wav").c_str());
  PreferencesPage::ConflictSet conflicts;
  EXPECT_TRUE(page->validateData(conflicts));
  EXPECT_TRUE(takeBoxes().empty());
  VRQ::Skin::SkinManager::instance().setThemeSearchPaths({L"default"});
}

TEST_F(SoundsPrefsPageTest, BrowsingTakesAWaveFileWithItsFullPathAndRefusesAnyOther) {
  writeWave(folder_.file("chosen.wav"));
  folder_.write("song.mp3", "not a wave");
  SoundsPrefsPage* page = openSounds();
  ASSERT_NE(nullptr, page);
  edit(SoundsPrefsPage::CallWaiting).SetWindowText(wfile("old.wav").c_str());
  auto choose = [this](const std::wstring& name) {
    steps_.push_back([name](HWND dialog) {
      ::SetWindowTextW(::GetDlgItem(dialog, edt1), name.c_str());
      ::SendMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
  };

  choose(L"song.mp3");
  page->browsePath(SoundsPrefsPage::CallWaiting);
  EXPECT_EQ(std::vector<std::wstring>{L"Only Wave files are supported."}, takeBoxes());
  EXPECT_EQ(wfile("old.wav"), textOf(edit(SoundsPrefsPage::CallWaiting)));
  EXPECT_FALSE(page->isDirty());

  steps_.push_back([](HWND dialog) { ::SendMessageW(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0); });
  page->browsePath(SoundsPrefsPage::CallWaiting);
  EXPECT_EQ(wfile("old.wav"), textOf(edit(SoundsPrefsPage::CallWaiting)));
  EXPECT_FALSE(page->isDirty());

  choose(L"chosen.wav");
  clickButton(*page, page->rowIds(SoundsPrefsPage::CallWaiting).browse);
  EXPECT_EQ(wfile("chosen.wav"), textOf(edit(SoundsPrefsPage::CallWaiting)));
  EXPECT_TRUE(page->isDirty());
  EXPECT_TRUE(takeBoxes().empty());
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(wfile("chosen.wav"), audio().getCWToneSoundPath());
}

TEST_F(SoundsPrefsPageTest, APreviewPlaysTheTextOnTheStoredAlertDeviceOnly) {
  auto& table = voiceengine::SoundDeviceTable::instance();
  const int speaker = table.addWavPlayoutDevice(folder_.file("alert-out.wav"), "Test alert speaker");
  voiceengine::SoundDeviceInfo info;
  ASSERT_TRUE(table.device(false, speaker, info));
  const std::wstring ring = VRQ::fromUtf8(writeWave(folder_.file("ring.wav")));
  SoundsPrefsPage* page = openSounds();
  ASSERT_NE(nullptr, page);

  clickButton(*page, page->rowIds(SoundsPrefsPage::Ringin).preview);
  edit(SoundsPrefsPage::Ringin).SetWindowText(ring.c_str());
  clickButton(*page, page->rowIds(SoundsPrefsPage::Ringin).preview);
  EXPECT_TRUE(takePlays().empty()) << "an empty path, then no alert device stored";

  audio().setAlertDevice(L"Test alert speaker", VRQ::fromUtf8(info.guid.toString()));
  clickButton(*page, page->rowIds(SoundsPrefsPage::Ringin).preview);
  const std::vector<Play> plays = takePlays();
  ASSERT_EQ(1u, plays.size());
  EXPECT_EQ(ring, plays[0].file);
  EXPECT_EQ(info.guid.toString(), plays[0].device);
  EXPECT_TRUE(takeBoxes().empty());
  table.reload();
}

TEST_F(SoundsPrefsPageTest, TheVoiceRowsCloseWithoutVoiceCallsAndTheOthersStay) {
  SoundsPrefsPage* page = openSounds();
  ASSERT_NE(nullptr, page);
  EXPECT_TRUE(page->voiceContainer_.IsWindowEnabled());
  VRQ::Data::ProvisioningManager::instance().setServicePackage(std::make_shared<VRQ::Data::ServicePackage>(
      0xffffffffu & ~static_cast<std::uint32_t>(VRQ::Data::ServicePackage::Calls), true));
  page->showPage(true);
  EXPECT_FALSE(page->voiceContainer_.IsWindowEnabled());
  EXPECT_NE(0, page->voiceContainer_.getCollapsedState());
  EXPECT_TRUE(edit(SoundsPrefsPage::IncomingIM).IsWindowEnabled());
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(0xffffffffu, true));
  page->showPage(true);
  EXPECT_TRUE(page->voiceContainer_.IsWindowEnabled());
  EXPECT_EQ(0, page->voiceContainer_.getCollapsedState());
}

TEST_F(SoundsPrefsPageTest, TheReminderRingIsShownAndStoredInverted) {
  audio().setReminderRingState(false);
  SoundsPrefsPage* page = openSounds();
  ASSERT_NE(nullptr, page);
  EXPECT_TRUE(page->reminderRingCheckBox_.isChecked());
  EXPECT_TRUE(page->reminderRingCheckBox_.IsWindowEnabled());
  page->reminderRingCheckBox_.SendMessage(BM_CLICK, 0, 0);
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(page->reminderRingCheckBox_.isChecked());
  EXPECT_TRUE(page->isDirty());
  pressOk();
  EXPECT_TRUE(audio().getReminderRingState());
}

TEST_F(SoundsPrefsPageTest, PathsAreShownAndStoredWithThisSystemsSeparator) {
  folder_.write("tones/readme.txt", "");
  const std::string wave = writeWave(folder_.file("tones/in.wav"));
  std::wstring backslashed = VRQ::fromUtf8(wave);
  for (wchar_t& c : backslashed)
    if (c == L'/') c = L'\\';
  audio().setRinginSoundPath(backslashed);
  SoundsPrefsPage* page = openSounds();
  ASSERT_NE(nullptr, page);
  EXPECT_EQ(VRQ::fromUtf8(wave), textOf(edit(SoundsPrefsPage::Ringin)));
  typeInto(edit(SoundsPrefsPage::Ringout), backslashed);
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(VRQ::fromUtf8(wave), audio().getRingbackSoundPath());
  EXPECT_EQ(backslashed, audio().getRinginSoundPath()) << "a row left alone is not written";
}

TEST_F(SoundsPrefsPageTest, OkWithoutAChangeWritesNothingAndAnEmptyPathIsStoredEmpty) {
  audio().setIncomingIMSoundPath(L"/stored/im.wav");
  audio().setCallDoneSoundPath(L"/stored/done.wav");
  SoundsPrefsPage* page = openSounds();
  ASSERT_NE(nullptr, page);
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(L"/stored/im.wav", audio().getIncomingIMSoundPath());

  page = openSounds();
  ASSERT_NE(nullptr, page);
  edit(SoundsPrefsPage::IncomingIM).SendMessage(EM_SETSEL, 0, -1);
  edit(SoundsPrefsPage::IncomingIM).SendMessage(WM_CHAR, VK_BACK, 1);
  EXPECT_EQ(L"", textOf(edit(SoundsPrefsPage::IncomingIM)));
  // The untouched row's file is missing, and it is still checked.
  pressOk();
  EXPECT_NE(nullptr, window());
  EXPECT_EQ(1u, takeBoxes().size());
  edit(SoundsPrefsPage::CallDone).SetWindowText(L"");
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(L"", audio().getIncomingIMSoundPath());
  EXPECT_EQ(L"/stored/done.wav", audio().getCallDoneSoundPath());
}

// An event with no file of the user's plays the ring-tone theme's: its row
// shows that file (one the theme lacks leaves the row empty), and an OK
// that changes nothing stores none of them as the user's choice.
TEST_F(SoundsPrefsPageTest, ARowWithNoFileChosenShowsTheThemesFileThatPlays) {
  // The theme's folder is the program's: put back as it was found.
  struct KeptThemes {
    std::wstring root = audio().getRingtoneThemePathRoot();
    std::wstring folder = audio().getRingtoneThemeFolder();
    ~KeptThemes() {
      audio().setRingtoneThemePathRoot(root);
      audio().useRingtoneThemeFolder(folder);
    }
  } kept;
  const std::string theme = "themes/" + VRQ::toUtf8(audio().getRingtoneTheme()) + "/";
  folder_.write(theme + "readme.txt", "");
  for (const char* name : {"Ringin", "CallPickup", "Ringback", "CallDone", "IncomingIM", "CWTone", "IncomingSharing"})
    writeWave(folder_.file(theme + name + ".wav"));
  audio().setRingtoneThemePathRoot(wfile("themes"));
  audio().applyThemes();
  folder_.write("own/readme.txt", "");
  const std::wstring own = VRQ::fromUtf8(writeWave(folder_.file("own/done.wav")));
  audio().setCallDoneSoundPath(own);
  SoundsPrefsPage* page = openSounds();
  ASSERT_NE(nullptr, page);
  const std::wstring played = wfile(theme);
  const struct {
    Row row;
    std::wstring shown;
  } rows[] = {
      {SoundsPrefsPage::Ringin, played + L"Ringin.wav"},
      {SoundsPrefsPage::CallPickup, played + L"CallPickup.wav"},
      {SoundsPrefsPage::Ringout, played + L"Ringback.wav"},
      {SoundsPrefsPage::CallDone, own},
      {SoundsPrefsPage::IncomingIM, played + L"IncomingIM.wav"},
      {SoundsPrefsPage::CallWaiting, played + L"CWTone.wav"},
      {SoundsPrefsPage::IncomingSharing, played + L"IncomingSharing.wav"},
      {SoundsPrefsPage::XferReceived, L""},
  };
  for (const auto& r : rows) EXPECT_EQ(r.shown, textOf(edit(r.row))) << r.row;
  pressOk();
  EXPECT_EQ(nullptr, window());
  EXPECT_TRUE(takeBoxes().empty());
  EXPECT_EQ(L"", audio().getRinginSoundPath());
  EXPECT_EQ(L"", audio().getCWToneSoundPath());
  EXPECT_EQ(own, audio().getCallDoneSoundPath());
}

TEST_F(SoundsPrefsPageTest, ThePageIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  audio().setRinginSoundPath(L"/home/ann/sounds/ring-in.wav");
  audio().setIncomingIMSoundPath(L"/home/ann/sounds/message.wav");
  SoundsPrefsPage* page = openSounds();
  ASSERT_NE(nullptr, page);
  PreferencesWindow* w = window();
  w->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(w->m_hWnd, QUENBY_UIPREFERENCES_DATA, "sounds-page.png"));
}

}  // namespace
}  // namespace prefspagetest
