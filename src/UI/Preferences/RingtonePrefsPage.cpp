#include "UI/Preferences/RingtonePrefsPage.h"

#include <afxdlgs.h>

#include <vector>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/Texts.h"
#include "Skin/SkinManager.h"
#include "UI/Preferences/EditableRows.h"
#include "UI/Preferences/WaveFiles.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/MiscPaths.h"

namespace VRQ {
namespace UI {

namespace {

using Data::AudioPrefs;

struct Event {
  const wchar_t* labelKey;
  std::wstring (AudioPrefs::*inForce)() const;
  void (AudioPrefs::*setInForce)(const std::wstring&);
  std::wstring (AudioPrefs::*custom)() const;
  void (AudioPrefs::*setCustom)(const std::wstring&);
  void (AudioPrefs::*setTheme)(const std::wstring&);
  const wchar_t* themeFile;
  bool call;  // listed only while voice calls are in the service package
};

#define VRQ_EVENT(key, Event, file, call)                                                                     \
  {                                                                                                           \
    key, &AudioPrefs::get##Event##SoundPath, &AudioPrefs::set##Event##SoundPath,                               \
        &AudioPrefs::getCustom##Event##SoundPath, &AudioPrefs::setCustom##Event##SoundPath,                    \
        &AudioPrefs::set##Event##SoundThemePath, file, call                                                    \
  }
const Event kEvents[] = {
    VRQ_EVENT(L"PREFERENCES_RINGTONES_RINGIN", Ringin, L"ringin.wav", true),
    VRQ_EVENT(L"PREFERENCES_RINGTONES_RINGOUT", Ringback, L"ringout.wav", true),
    VRQ_EVENT(L"PREFERENCES_RINGTONES_BUSYTONE", BusyTone, L"busyTone.wav", true),
    VRQ_EVENT(L"PREFERENCES_RINGTONES_CALLDONE", CallDone, L"clearBack.wav", true),
    VRQ_EVENT(L"PREFERENCES_RINGTONES_CWT", CWTone, L"cWT.wav", true),
    VRQ_EVENT(L"PREFERENCES_RINGTONES_INCOMINGIM", IncomingIM, L"msgin.wav", false),
    VRQ_EVENT(L"PREFERENCES_RINGTONES_STARTUP", Startup, L"HHstartup1.wav", false),
    VRQ_EVENT(L"PREFERENCES_RINGTONES_INCOMINGSHARING", IncomingSharing, L"sharing.wav", false),
    VRQ_EVENT(L"PREFERENCES_RINGTONES_XFERRECEIVED", XferReceived, L"done.wav", false),
};
#undef VRQ_EVENT

const wchar_t* const kDefaultEntry = L"Default";
const wchar_t* const kCustom = L"Custom";

std::wstring themeFile(const Event& event, const Data::KeswinIni& ini) {
  // The call-waiting tone may be a single buzz.
  if (event.setTheme == &AudioPrefs::setCWToneSoundThemePath && ini.getUseSingleBuzzCwt())
    return L"cWTBuzz.wav";
  return event.themeFile;
}

bool voiceCallsOffered(const Data::ProvisioningManager& provisioning) {
  const auto package = provisioning.getServicePackage();
  return package != nullptr && package->haveSoftphone();
}

// This platform's separator, as the sounds page keeps its paths.
std::wstring platformPath(std::wstring path) { return normalizeFilePath(path, PathNormalizer::Slash); }

}  // namespace

BEGIN_MESSAGE_MAP(RingtonePrefsPage, PreferencesPage)
ON_WM_CREATE()
ON_NOTIFY(LVN_ITEMCHANGED, RingtonePrefsPage::Id::ringtonePrefRingToneList,
          &RingtonePrefsPage::onRingtoneListItemChanged)
ON_CBN_SELCHANGE(RingtonePrefsPage::Id::ringtonePrefThemeComboBox, &RingtonePrefsPage::onLocaleSelChange)
END_MESSAGE_MAP()

RingtonePrefsPage::RingtonePrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_RINGTONES_TITLE") {
  VRQ_TRACE_FUNCTION();
  listening_.listen(services_.data.provisioning.servicePackageUpdateHandlers_, this);
}

RingtonePrefsPage::~RingtonePrefsPage() { VRQ_TRACE_FUNCTION(); }

AudioPrefs& RingtonePrefsPage::audio() const { return controller_->getAudioPrefs(); }

int RingtonePrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (CWnd::OnCreate(cs) == -1) return -1;
  createControlsOrFail<RingtonePrefsPageException, std::exception>("Ringtone Prefs Page creation failed.", [this] {
    createChildren(this, child(playButton_, Id::ringtonePrefPlayButton).onClick(&RingtonePrefsPage::onPlayClicked),
                   child(browseButton_, Id::ringtonePrefBrowseButton).onClick(&RingtonePrefsPage::onBrowseClicked),
                   child(resetButton_, Id::ringtonePrefResetButton).onClick(&RingtonePrefsPage::onResetClicked));
    themeComboBox_.changeStyle(CBS_DROPDOWN, CBS_DROPDOWNLIST);
    createChildren(this, child(themeComboBox_, Id::ringtonePrefThemeComboBox),
                   child(ringtoneList_, Id::ringtonePrefRingToneList, 3, true));
  });
  saveOriginalSettings();
  initUI();
  return 0;
}

void RingtonePrefsPage::saveOriginalSettings() { savedSettings_ = audio().getRingtoneSettings(); }

void RingtonePrefsPage::initUI() {
  saveOriginalSettings();
  enableControls();
  populateTheme();
  populateList();
}

void RingtonePrefsPage::populateTheme() {
  AudioPrefs& prefs = audio();
  const std::vector<std::wstring> themes = prefs.getRingtoneSoundThemes();
  const std::wstring current = prefs.getRingtoneThemeName();
  themeComboBox_.ResetContent();
  themeComboBox_.AddString(kDefaultEntry);
  bool themeNamedCustom = false;
  for (const std::wstring& theme : themes) {
    themeComboBox_.AddString(theme.c_str());
    if (theme == kCustom) themeNamedCustom = true;
  }
  auto isTheme = [&themes](const std::wstring& text) {
    for (const std::wstring& theme : themes)
      if (theme == text) return true;
    return false;
  };
  if (!current.empty() && current.find(kCustom) != std::wstring::npos && themeNamedCustom) {
    customLabel_ = current;
  } else if (themeNamedCustom) {
    for (int n = 0;; ++n) {
      customLabel_ = kCustom + std::to_wstring(n);
      if (!isTheme(customLabel_)) break;
    }
  } else {
    customLabel_ = kCustom;
  }
  themeComboBox_.AddString(customLabel_.c_str());
  int selected = current.empty() ? 0 : themeComboBox_.FindStringExact(-1, current.c_str());
  if (selected < 0) selected = 0;
  themeComboBox_.SetCurSel(selected);
  onLocaleSelChange();
  dirty_ = false;
}

std::wstring RingtonePrefsPage::comboText() const {
  return comboItemText(themeComboBox_, themeComboBox_.GetCurSel());
}

void RingtonePrefsPage::onLocaleSelChange() {
  AudioPrefs& prefs = audio();
  const std::wstring text = comboText();
  if (prefs.validateTheme(text)) {
    prefs.setRingtoneThemeName(text);
    const std::wstring folder = platformPath(prefs.getRingtoneThemesFolder() + text);
    for (const Event& event : kEvents) (prefs.*event.setTheme)(folder + L"/" + themeFile(event, services_.data.ini));
  } else if (text == customLabel_) {
    prefs.setRingtoneThemeName(text);
    for (const Event& event : kEvents) (prefs.*event.setTheme)((prefs.*event.custom)());
  } else {
    prefs.setRingtoneThemeName(L"");
    for (const Event& event : kEvents) (prefs.*event.setTheme)(L"");
  }
  populateList();
  enableControls();
}

void RingtonePrefsPage::populateList() {
  const bool calls = voiceCallsOffered(services_.data.provisioning);
  AudioPrefs& prefs = audio();
  ringtoneList_.clear();
  for (const Event& event : kEvents) {
    if (event.call && !calls) continue;
    const std::wstring path = (prefs.*event.inForce)();
    // In column order: the label, the file, its path.
    SkinGrid::Item* row = appendRow(ringtoneList_, {Data::text(event.labelKey), getFileFromPath(path), path});
    // The event is left out; its sound stays as it is.
    VRQ_ASSERT_MSG(row != nullptr, "Null SkinGrid::Item pointer");
  }
}

SkinGrid::Item* RingtonePrefsPage::selectedRow() const { return ringtoneList_.getSelectedItem(); }

void RingtonePrefsPage::enableControls() {
  const BOOL rowSelected = ringtoneList_.GetSafeHwnd() != nullptr && selectedRow() != nullptr ? TRUE : FALSE;
  browseButton_.EnableWindow(rowSelected);
  playButton_.EnableWindow(rowSelected);
  resetButton_.EnableWindow(TRUE);
}

void RingtonePrefsPage::onRingtoneListItemChanged(NMHDR*, LRESULT*) { enableControls(); }

void RingtonePrefsPage::onPlayClicked() {
  VRQ_TRACE_FUNCTION();
  const SkinGrid::Item* row = selectedRow();
  if (row != nullptr) {
    std::wstring guid;
    audio().getAlertDevice(&guid);
    previewWaveFile(player_, row->getSubItem(PATH_COLUMN)->getText(), deviceGuidFromText(guid));
  }
  dirty_ = true;
}

void RingtonePrefsPage::onBrowseClicked() {
  VRQ_TRACE_FUNCTION();
  const SkinGrid::Item* row = selectedRow();
  if (row != nullptr) {
    const std::wstring current = platformPath(row->getSubItem(PATH_COLUMN)->getText());
    const std::wstring folder = current.find(L'/') != std::wstring::npos ? getPathFromPath(current) : std::wstring();
    const std::wstring file = getFileFromPath(current);
    CFileDialog dialog(TRUE, L"wav", file.c_str(), OFN_FILEMUSTEXIST, L"*.wav|*.wav||", this);
    dialog.m_ofn.lpstrInitialDir = folder.c_str();
    if (dialog.DoModal() == IDOK) {
      if ((dialog.m_ofn.Flags & OFN_EXTENSIONDIFFERENT) != 0) {
        messageBox(controller_, L"PREFERENCES_WAVE_ONLY_MSG", L"PREFERENCES_WAVE_ONLY_TITLE", kOk, kErrorIcon);
        return;
      }
      const std::wstring chosen = dialog.GetPathName().c_str();
      if (chosen != current) {
        const std::wstring label = row->getSubItem(LABEL_COLUMN)->getText();
        AudioPrefs& prefs = audio();
        for (const Event& event : kEvents)
          if (Data::text(event.labelKey) == label) (prefs.*event.setCustom)(chosen);
        themeComboBox_.SetCurSel(themeComboBox_.FindStringExact(-1, customLabel_.c_str()));
        onLocaleSelChange();
      }
    }
  }
  dirty_ = true;
  enableControls();
}

void RingtonePrefsPage::onResetClicked() {
  VRQ_TRACE_FUNCTION();
  AudioPrefs& prefs = audio();
  prefs.setRingtoneThemeName(L"");
  for (const Event& event : kEvents) {
    (prefs.*event.setTheme)(L"");
    (prefs.*event.setInForce)(L"");
  }
  themeComboBox_.SetCurSel(0);
  onLocaleSelChange();
  dirty_ = true;
}

void RingtonePrefsPage::onServicePackageUpdated() {
  if (GetSafeHwnd() != nullptr) populateList();
}

bool RingtonePrefsPage::validateWaveFile(const std::wstring& path) { return UI::validateWaveFile(controller_, path); }

bool RingtonePrefsPage::validateData(ConflictSet&) {
  // A theme without this page's skin does not use it.
  if (!fileExists(services_.skins.resolveFilePath(L"\\ringtonePrefPage.xml"))) return true;
  const AudioPrefs& prefs = audio();
  const std::wstring paths[] = {
      prefs.getRinginSoundPath(),     prefs.getCallPickupSoundPath(), prefs.getRingbackSoundPath(),
      prefs.getBusyToneSoundPath(),   prefs.getCallDoneSoundPath(),   prefs.getIncomingIMSoundPath(),
      prefs.getStartupSoundPath(),    prefs.getCWToneSoundPath(),     prefs.getIncomingSharingSoundPath(),
      prefs.getXferReceivedSoundPath()};
  for (const std::wstring& path : paths)
    if (!validateWaveFile(path)) return false;
  return true;
}

void RingtonePrefsPage::commitChanges() {
  if (dirty_) audio().setIsModified(true);
}

void RingtonePrefsPage::updateDirty() {}

void RingtonePrefsPage::cancelChanges() {
  // Everything the page wrote, the theme and in-force paths included: else
  // the sounds in force after a close are neither the old ones nor the
  // chosen ones.
  audio().setRingtoneSettings(savedSettings_);
}

}  // namespace UI
}  // namespace VRQ
