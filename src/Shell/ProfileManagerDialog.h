#pragma once
// The profile manager: a small fixed-template dialog with the list of
// profiles, New, Rename, Delete, Exit and Launch, and a countdown that
// launches the last used profile when the user does nothing. It ends with
// the Launch control's id after a profile was launched, IDCANCEL otherwise.

#include <afxwin.h>

#include <string>

namespace VRQ {
namespace Controller {
class ProfileManagerController;
}
namespace Data {
class ProfilesManager;
}
namespace UI {

// The dialog's own window class, a copy of the system dialog class; running
// instances find the dialog by it. Registered once.
void registerProfileManagerClass(const wchar_t* className);

class ProfileManagerDialog : public CDialog {
 public:
  enum { IDD = 9 };
  enum : UINT {
    kProfileList = 1000,
    kNewButton = 1001,
    kRenameButton = 1002,
    kDeleteButton = 1003,
    kExitButton = 1004,
    kLaunchButton = 1005,
    kTextArea = 1011,
    kCountdownArea = 1014,
  };
  static const UINT_PTR kCountdownTimer = 1;

  // The profiles store tells which profile was used last.
  ProfileManagerDialog(Controller::ProfileManagerController* controller, Data::ProfilesManager& profiles,
                       CWnd* parent);

  // The countdown's current value (15 at first) and whether it runs.
  int countdownValue() const { return countdownValue_; }
  bool countdownRunning() const { return timerId_ != 0; }
  const std::wstring& explanatoryText() const { return explanatoryText_; }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void onNewButtonClicked();
  afx_msg void onRenameButtonClicked();
  afx_msg void onDeleteButtonClicked();
  afx_msg void onExitButtonClicked();
  afx_msg void onLaunchButtonClicked();
  afx_msg void onProfileSelChange();
  DECLARE_MESSAGE_MAP()

 private:
  bool populateProfileList();
  // Widens the list (and the dialog with it) so that long names show whole,
  // up to a limit.
  void widenListToNames();
  void startTimer();
  void stopTimer();
  void showCountdownTimer();
  void onLaunchDefaultProfile();
  void enableProfileButtons(bool enable);
  std::wstring getSelectedProfileName() const;
  void removeEntry(const std::wstring& name);
  void showProfileErrorBox(const wchar_t* titleKey, const wchar_t* messageKey, const std::wstring& name);
  CRect areaRect(UINT id) const;
  // The height of `text` word-wrapped to the width of the hidden area `area`.
  int textHeight(const std::wstring& text, UINT area);

  Controller::ProfileManagerController* controller_;
  Data::ProfilesManager& profiles_;
  UINT_PTR timerId_ = 0;
  CListBox profileList_;
  std::wstring explanatoryText_;
  std::wstring countdownCaption_;
  int countdownValue_ = 15;
  std::wstring countdownNumber_ = L"15";
};

}  // namespace UI
}  // namespace VRQ
