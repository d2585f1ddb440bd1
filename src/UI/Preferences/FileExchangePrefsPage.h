#pragma once
// The file-exchange page: the folder received files are stored in, and
// whether a new file-exchange request is announced near the system tray and
// with a sound.

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinEdit.h"
#include "Misc/VRQException.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class FileExchangePrefsPage : public PreferencesPage {
 public:
  enum { VIEW_ID = 5616, FOLDER_EDIT = 5617, BROWSE_BUTTON = 5618, SYSTRAY_CHECKBOX = 5619, SOUND_CHECKBOX = 5620 };

  FileExchangePrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);
  ~FileExchangePrefsPage() override;

  // Writes the three values, all of them, when the page is dirty.
  void commitChanges() override;
  // A typed or browsed folder makes the page dirty.
  void updateDirty() override;
  // The folder must exist: checked only for a dirty page.
  bool validateData(ConflictSet& conflicts) override;

  afx_msg void onBrowse();

  SkinEdit folderEdit_;
  SkinButton browseButton_;
  SkinCheckbox sysTrayCheckBox_;
  SkinCheckbox soundCheckBox_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
};

}  // namespace UI
}  // namespace VRQ
