/*
 * Shows the stored receive folder and the two notification choices, and writes all three back in
 * one call. OnCreate makes the controls and then has initUI fill them. A click on a check box
 * marks the page dirty at once, while the folder edit only carries its own modify flag, which
 * updateDirty turns into dirty_. commitChanges looks at dirty_ alone, so updateDirty has to run
 * before it for a new folder to be stored.
 */
#include "UI/Preferences/FileExchangePrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/FileExchangePrefs.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQ {
namespace UI {

namespace {
constexpr int kTrayNotification = 1;
constexpr int kNoNotification = 0;
}  // namespace

BEGIN_MESSAGE_MAP(FileExchangePrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

FileExchangePrefsPage::FileExchangePrefsPage(Controller::PreferencesController* controller,
                                             const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_FILEEXCHANGE") {
  VRQ_TRACE_FUNCTION();
}

FileExchangePrefsPage::~FileExchangePrefsPage() { VRQ_TRACE_FUNCTION(); }

int FileExchangePrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateFileExchangePrefsPageException>("FileExchange Prefs Page creation failed.", [this] {
    createChildren(
        this, child(folderEdit_, FOLDER_EDIT),
        child(browseButton_, BROWSE_BUTTON).onClick(&FileExchangePrefsPage::onBrowse),
        child(sysTrayCheckBox_, SYSTRAY_CHECKBOX).onClick(&PreferencesPage::markDirty),
        child(soundCheckBox_, SOUND_CHECKBOX).onClick(&PreferencesPage::markDirty));
  });
  initUI();
  return 0;
}

void FileExchangePrefsPage::initUI() {
  VRQ_TRACE_FUNCTION();
  const Data::FileExchangePrefs& prefs = controller_->getFileExchPrefs();
  folderEdit_.SetWindowText(prefs.getFileExchPath().c_str());
  // The stored path just put in is not the user's change, so the flag updateDirty reads starts out
  // clear.
  folderEdit_.SetModify(FALSE);
  // A stored type other than 1 shows as unchecked, and the next commit writes it back as 0.
  sysTrayCheckBox_.setChecked(prefs.getFileNotificationType() == kTrayNotification);
  soundCheckBox_.setChecked(prefs.getSoundAlertOn());
}

void FileExchangePrefsPage::onBrowse() {
  VRQ_TRACE_FUNCTION();
  std::wstring start = windowTextOf(folderEdit_);
  // The edit may hold a half-typed path. The folder dialog then starts at the profile's incoming
  // folder, and the edit keeps its text if the user cancels.
  if (!dirExists(start)) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Incorrect path. Setting to default ...");
    start = services_.profiles.getIncomingPath();
  }
  std::wstring chosen;
  if (!browseFolder(GetSafeHwnd(), Data::text(L"PREFERENCES_FILEEXCHANGERECEIVEFOLDER"), start, chosen)) return;
  folderEdit_.SetWindowText(chosen.c_str());
  // Text set by the program does not count as typed, so the flag is set by hand for updateDirty to
  // find.
  folderEdit_.SetModify(TRUE);
}

void FileExchangePrefsPage::updateDirty() {
  if (folderEdit_.GetSafeHwnd() != nullptr && folderEdit_.GetModify()) dirty_ = true;
}

bool FileExchangePrefsPage::validateData(ConflictSet&) {
  VRQ_TRACE_FUNCTION();
  if (dirExists(windowTextOf(folderEdit_))) return true;
  messageBox(controller_, L"PREFERENCES_FILEEXCHANGEPATHERR_MSG", L"PREFERENCES_FILEEXCHANGEPATHERR_TITLE", kOk,
             kErrorIcon);
  return false;
}

void FileExchangePrefsPage::commitChanges() {
  VRQ_TRACE_FUNCTION();
  if (!dirty_) return;
  controller_->getFileExchPrefs().setFileExchangePrefsValues(
      windowTextOf(folderEdit_), sysTrayCheckBox_.isChecked() ? kTrayNotification : kNoNotification,
      soundCheckBox_.isChecked());
}

}  // namespace UI
}  // namespace VRQ
