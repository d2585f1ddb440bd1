#pragma once
// The presence page: automatic inactive presence with its timer, presence
// on the phone, presence watch authorization, how the authorization request
// window opens, and the warning on permanent presence states. The service
// package and the client ini decide which of them the user may change.

#include <string>

#include "Controls/SkinCheckbox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinRadioButton.h"
#include "Controls/SkinStatic.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/ProvisioningHandlers.h"

namespace VRQ {
namespace UI {

class PresencePrefsPage : public PreferencesPage, public Data::IServicePackageUpdateHandler {
 public:
  using Id = Skin::ControlId;
  // The longest inactivity time, in minutes.
  static constexpr int kMaxInactiveTimer = 600;

  PresencePrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);
  ~PresencePrefsPage() override;

  void showPage(bool show) override;
  void commitChanges() override;
  void updateDirty() override;
  bool validateData(ConflictSet& conflicts) override;
  void onServicePackageUpdated() override;

  afx_msg void onReportInactive();
  afx_msg void onReportOnPhone();
  afx_msg void onEnhancedAuthorization();
  afx_msg void onDisplayNotificationOnScreen();
  afx_msg void onDisplayNotificationMinimizedInTaskbar();
  afx_msg void onWarnWhenSelectingPermanentStates();

  SkinCheckbox reportInactiveCheckBox_;
  SkinStatic timerStatic_;
  SkinEdit timerEdit_;
  SkinCheckbox reportPhoneCheckBox_;
  SmartCollapsible<SkinContainer> enhancedAuthSection_;
  SkinCheckbox enhancedAuthCheckBox_;
  SkinContainer notificationContainer_;
  SkinRadioButton onScreenRadio_;
  SkinRadioButton minimizedRadio_;
  SkinCheckbox nearSysTrayCheckBox_;
  SmartCollapsible<SkinContainer> permanentStatesSection_;
  SkinCheckbox warnCheckBox_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  void enableTimerControl();
  // The timer text as a number; false when it holds none.
  static bool readTimer(const std::wstring& text, int& minutes);

  bool reportInactive_ = false;
  bool reportOnPhone_ = false;
  std::wstring timerText_;
  bool enhancedAuthorization_ = false;
  bool warnOnPermanentStates_ = false;
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
