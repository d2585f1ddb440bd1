#pragma once
// The calls page: whether dialing prefixes are used, the prefixes with
// their default (edited in place in a list whose first row adds one), how
// the window of a new incoming call comes up and whether a notification is
// shown near the tray.

#include <string>

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinListEdit.h"
#include "Controls/SkinRadioButton.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace Data {
class CallsPrefs;
}
namespace UI {

class CallsPrefsPage : public PreferencesPage {
 public:
  using Id = Skin::ControlId;
  // The user-interface skin mode in which calls live in the call dock.
  static constexpr int kDockedSkinMode = 1;

  CallsPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);
  ~CallsPrefsPage() override;

  void showPage(bool show) override;
  void commitChanges() override;
  void updateDirty() override;
  bool validateData(ConflictSet& conflicts) override;
  void doneSkinning() override;

  // Fills the controls from the calls preferences; the page is clean after.
  void initUI();
  // The list row of the default prefix (entries from row 1), -1 for none.
  int findDefaultPrefixRow() const;
  const std::wstring& defaultPrefix() const { return defaultPrefix_; }
  int defaultRow() const { return defaultRow_; }

  afx_msg void onUseDialingPrefixClicked();
  afx_msg void onRemoveButton();
  afx_msg void onMakeDefaultButton();
  afx_msg void onMinimizeCall();
  afx_msg void onMaximizeCall();

  SkinCheckbox useDialingPrefixCheckBox_;
  SkinListEdit dialingPrefixList_;
  SkinButton removeButton_;
  SkinButton makeDefaultButton_;
  SkinRadioButton minimizeRadio_;
  SkinRadioButton maximizeRadio_;

 private:
  std::wstring defaultPrefix_;
  int defaultRow_ = -1;

 public:
  SkinCheckbox sysTrayNotificationCheckBox_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  Data::CallsPrefs& calls() const;
  bool dockedSkinMode() const;
  void applyDefaultRow();
};

}  // namespace UI
}  // namespace VRQ
