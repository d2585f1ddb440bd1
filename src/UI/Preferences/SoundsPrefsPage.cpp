/*
 * Fills eight sound rows and the reminder ring box from AudioPrefs, lets the user play or replace
 * the files, and writes back what changed. A row's index ties together its controls, its command
 * ids and its entry in kRowPrefs, so initUI() and commitChanges() are plain loops. Two flags mark
 * a changed row: the edit's own modify flag for typing, and browsed for a file taken from the
 * dialog. Typed text raises dirty_ in updateDirty(), which therefore has to run before
 * commitChanges() tests it.
 */
#include "UI/Preferences/SoundsPrefsPage.h"

#include <afxdlgs.h>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Skin/SkinManager.h"
#include "UI/Preferences/WaveFiles.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/MiscPaths.h"

namespace VRQ {
namespace UI {

namespace {

// Member pointers of AudioPrefs for one row, so that the loops can read and write a row's
// preference without a switch over the events.
struct RowPrefs {
  std::wstring (Data::AudioPrefs::*get)() const;
  void (Data::AudioPrefs::*set)(const std::wstring&);
  // The sound the event plays: the chosen file, else the ring-tone theme's.
  Data::Sound (Data::AudioPrefs::*played)() const;
};

// Indexed by Row, so the order must be that of the enum: Ringout is 2 and finds the ringback
// entry. A Row added without an entry here would leave null member pointers, which shownPath()
// would then call through.
const RowPrefs kRowPrefs[SoundsPrefsPage::kRows] = {
    {&Data::AudioPrefs::getRinginSoundPath, &Data::AudioPrefs::setRinginSoundPath, &Data::AudioPrefs::getRinginSound},
    {&Data::AudioPrefs::getCallPickupSoundPath, &Data::AudioPrefs::setCallPickupSoundPath,
     &Data::AudioPrefs::getCallPickupSound},
    {&Data::AudioPrefs::getRingbackSoundPath, &Data::AudioPrefs::setRingbackSoundPath,
     &Data::AudioPrefs::getRingbackSound},
    {&Data::AudioPrefs::getCallDoneSoundPath, &Data::AudioPrefs::setCallDoneSoundPath,
     &Data::AudioPrefs::getCallDoneSound},
    {&Data::AudioPrefs::getIncomingIMSoundPath, &Data::AudioPrefs::setIncomingIMSoundPath,
     &Data::AudioPrefs::getIncomingIMSound},
    {&Data::AudioPrefs::getCWToneSoundPath, &Data::AudioPrefs::setCWToneSoundPath, &Data::AudioPrefs::getCWToneSound},
    {&Data::AudioPrefs::getIncomingSharingSoundPath, &Data::AudioPrefs::setIncomingSharingSoundPath,
     &Data::AudioPrefs::getIncomingSharingSound},
    {&Data::AudioPrefs::getXferReceivedSoundPath, &Data::AudioPrefs::setXferReceivedSoundPath,
     &Data::AudioPrefs::getXferReceivedSound},
};

// What a row shows: the file chosen for the event, or where none is, the
// theme's file that plays instead (while it is there to play). Only a row
// the user changes is stored, so the theme's file is never written as a
// choice of the user's.
std::wstring shownPath(const Data::AudioPrefs& prefs, const RowPrefs& row) {
  const std::wstring chosen = (prefs.*row.get)();
  if (!chosen.empty()) return chosen;
  const std::wstring played = (prefs.*row.played)().getFile();
  return !played.empty() && fileExists(played) ? played : std::wstring();
}

// This platform's separator: a path another system stored with "\" is shown
// and stored with "/".
std::wstring normalized(std::wstring path) { return normalizeFilePath(path, PathNormalizer::Slash); }

}  // namespace

// Button clicks are not mapped here: their ids come from the virtual rowIds(), which a static
// table cannot ask. OnCommand() compares them at run time instead.
BEGIN_MESSAGE_MAP(SoundsPrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

SoundsPrefsPage::SoundsPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services,
                                 const wchar_t* nameKey)
    : PreferencesPage(controller, services, nameKey) {
  // Registered before the window exists, so an update can arrive early; onServicePackageUpdated()
  // checks for that.
  listening_.listen(services_.data.provisioning.servicePackageUpdateHandlers_, this);
}

Data::AudioPrefs& SoundsPrefsPage::audio() const { return controller_->getAudioPrefs(); }

SoundsPrefsPage::RowIds SoundsPrefsPage::rowIds(Row row) const {
  // Three consecutive ids a row: CallDone is row 3, so its edit is 5539, its browse button 5540
  // and its play button 5541. The last row, 7, ends at 5553. A new row takes the three ids after
  // that.
  const int first = 5530 + 3 * static_cast<int>(row);
  return {first, first + 1, first + 2};
}

int SoundsPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // The controls must exist before initUI() writes into them. createControls() is virtual, and
  // here, after construction, a derived page's override is the one that runs.
  createControlsOrFail<CreateSoundsPrefsPageException, std::exception>("Sounds Prefs Page creation failed.", [this] {
    createControls();
    initUI();
  });
  return 0;
}

void SoundsPrefsPage::createControls() {
  for (int i = 0; i < kRows; ++i) {
    const RowIds ids = rowIds(static_cast<Row>(i));
    rows_[i].edit.create(this, ids.edit);
    rows_[i].browse.create(this, ids.browse);
    rows_[i].preview.create(this, ids.preview);
  }
  reminderRingCheckBox_.create(this, Id::soundsReminderRingCheckBox);
  // A placeholder state: the box stays disabled until initUI() has the stored value to show.
  reminderRingCheckBox_.setChecked(true);
  reminderRingCheckBox_.EnableWindow(FALSE);
  voiceContainer_.create(this, Id::soundsPrefsVoiceContainer);
}

void SoundsPrefsPage::initUI() {
  Data::AudioPrefs& prefs = audio();
  for (int i = 0; i < kRows; ++i) {
    rows_[i].edit.SetWindowText(normalized(shownPath(prefs, kRowPrefs[i])).c_str());
    // Clears the mark so that text filled in here does not count as the user's edit; otherwise a
    // theme's file shown in the row could be stored as a choice.
    rows_[i].edit.SetModify(FALSE);
    rows_[i].browsed = false;
  }
  reminderRingCheckBox_.EnableWindow(TRUE);
  // The box shows the opposite of the stored state: a stored true leaves it unchecked.
  // commitChanges() turns it round again.
  reminderRingCheckBox_.setChecked(!prefs.getReminderRingState());
  reminderRingClicked_ = false;
}

BOOL SoundsPrefsPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Other notifications, such as those an edit sends while text is typed, carry another code and
  // go on to the base class.
  if (HIWORD(wParam) == BN_CLICKED) {
    const int id = LOWORD(wParam);
    if (id == Id::soundsReminderRingCheckBox) {
      onReminderRingClicked();
      return TRUE;
    }
    for (int i = 0; i < kRows; ++i) {
      // Asked through the virtual function, so a derived page with its own ids needs no handler of
      // its own for these buttons.
      const RowIds ids = rowIds(static_cast<Row>(i));
      if (id == ids.browse) {
        browsePath(static_cast<Row>(i));
        return TRUE;
      }
      if (id == ids.preview) {
        previewSound(static_cast<Row>(i));
        return TRUE;
      }
    }
  }
  return PreferencesPage::OnCommand(wParam, lParam);
}

void SoundsPrefsPage::onReminderRingClicked() {
  reminderRingClicked_ = true;
  dirty_ = true;
}

bool SoundsPrefsPage::isVoiceDenied() const {
  const auto package = services_.data.provisioning.getServicePackage();
  // Denied only by a package that has been received and lacks the softphone. With no package, or
  // one not yet received, the answer is false and the voice container stays enabled.
  return package != nullptr && package->isReceived() && !package->haveSoftphone();
}

void SoundsPrefsPage::onServicePackageUpdated() {
  if (GetSafeHwnd() == nullptr || voiceContainer_.GetSafeHwnd() == nullptr) return;
  voiceContainer_.enable(!isVoiceDenied());
}

void SoundsPrefsPage::showPage(bool show) {
  // Brings the voice container up to date before the page becomes visible.
  if (show) onServicePackageUpdated();
  PreferencesPage::showPage(show);
}

void SoundsPrefsPage::browsePath(Row row) {
  SkinEdit& edit = rows_[row].edit;
  const std::wstring current = normalized(windowTextOf(edit));
  // The separator searched for is "/", which is why the text is normalized first. A bare
  // "ring.wav" has none, so it gives an empty folder and serves as the file name alone.
  const std::wstring folder = current.find(L'/') != std::wstring::npos ? getPathFromPath(current) : std::wstring();
  const std::wstring file = getFileFromPath(current);
  CFileDialog dialog(TRUE, L"wav", file.c_str(), OFN_FILEMUSTEXIST, L"*.wav|*.wav||", this);
  // The dialog structure keeps just the pointer, so folder must live until DoModal() returns; a
  // temporary string here would dangle.
  dialog.m_ofn.lpstrInitialDir = folder.c_str();
  if (dialog.DoModal() != IDOK) return;
  // Set when the name the user gave has an extension other than the default "wav". The row then
  // keeps its old text and is not marked.
  if ((dialog.m_ofn.Flags & OFN_EXTENSIONDIFFERENT) != 0) {
    messageBox(controller_, L"PREFERENCES_WAVE_ONLY_MSG", L"PREFERENCES_WAVE_ONLY_TITLE", kOk, kErrorIcon);
    return;
  }
  edit.SetWindowText(dialog.GetPathName().c_str());
  // Text set from code does not raise the edit's modify flag, so without this mark rowChanged()
  // would miss the new file.
  rows_[row].browsed = true;
  dirty_ = true;
}

GUID SoundsPrefsPage::getSoundDevice() {
  std::wstring guid;
  audio().getAlertDevice(&guid);
  return deviceGuidFromText(guid);
}

void SoundsPrefsPage::previewSound(Row row) {
  // As typed: a path that cannot play is the player's to report.
  previewWaveFile(preview_, windowTextOf(rows_[row].edit), getSoundDevice());
}

// The UI:: prefix reaches the free function; the bare name would find this member and call itself
// or fail to compile.
bool SoundsPrefsPage::validateWaveFile(const std::wstring& path) { return UI::validateWaveFile(controller_, path); }

bool SoundsPrefsPage::rowChanged(Row row) { return rows_[row].browsed || rows_[row].edit.GetModify() != FALSE; }

void SoundsPrefsPage::updateDirty() {
  // Raises dirty_ but never lowers it, so a browsed file or a clicked box stays noted. Rows
  // without a window, on a page not yet created, are passed over.
  for (int i = 0; i < kRows; ++i)
    if (rows_[i].edit.GetSafeHwnd() != nullptr && rows_[i].edit.GetModify()) dirty_ = true;
}

bool SoundsPrefsPage::validateData(ConflictSet&) {
  // A theme that carries the ring-tone page checks the files there.
  if (fileExists(services_.skins.resolveFilePath(L"\\ringtonePrefPage.xml"))) return true;
  // Checks the rows whether changed or not and stops at the first one refused.
  for (int i = 0; i < kRows; ++i)
    if (!validateWaveFile(windowTextOf(rows_[i].edit))) return false;
  return true;
}

void SoundsPrefsPage::commitChanges() {
  if (!dirty_) return;
  // Only what the user changed here: the audio device page carries the same
  // rows, and a stale copy of one page must not undo an edit on the other.
  Data::AudioPrefs& prefs = audio();
  for (int i = 0; i < kRows; ++i)
    if (rows_[i].edit.GetSafeHwnd() != nullptr && rowChanged(static_cast<Row>(i)))
      (prefs.*kRowPrefs[i].set)(normalized(windowTextOf(rows_[i].edit)));
  // Written only after a click, and inverted as in initUI(): a checked box stores false.
  if (reminderRingClicked_) prefs.setReminderRingState(!reminderRingCheckBox_.isChecked());
}

}  // namespace UI
}  // namespace VRQ
