#pragma once
// The desk-phone page: whether an IP desk phone carries the voice of calls,
// and which: a Quorbel stimulus phone by its MAC address and port, or one of
// the user's SIP phones (or all of them), which a TR/87 test call can ring.

#include <string>
#include <vector>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinMaskedEdit.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqnetwork/SipPhones.h"

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(Createk700xPrefsPageException, VRQ::VRQException);

class k700xPrefsPage : public PreferencesPage,
                       public Controller::PreferencesController::IRefreshTR87TestCall,
                       public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener,
                       public Controller::PreferencesController::IRefreshk700xPhone,
                       public Data::ITelvoxModeEventHandler {
 public:
  using Id = Skin::ControlId;
  enum PhoneType { NoPhone = 0, QuorbelPhone = 1, SipPhone = 2 };

  k700xPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void showPage(bool show) override;
  void commitChanges() override;
  void updateDirty() override;
  void collectConflictingPreferences(ConflictSet& conflicts) override;
  bool validateData(ConflictSet& conflicts) override;

  // 0 to 6, from the controls and the test call's progress.
  int determinePageState();
  void updateUI();

  void onStateChanged(const int& state) override;
  void onFailed(const int& value) override;
  void onEnabledFeaturesChanged() override;
  void onPhoneStateChanged(const int& state) override;
  void onk700xPrefsChanged() override;
  void onSipInstanceContactsUpdated(const std::vector<Net::RegContact>& contacts) override;
  void onMultipleModesAvailable() override;
  void onTelvoxModeChanged() override;

  afx_msg void onUsePhoneClicked();
  afx_msg void onCheckBoxesChanged();
  afx_msg void onPhoneTypeChanged();
  afx_msg void onSIPPhoneContactChanged();
  afx_msg void onRingPhoneButton();
  afx_msg void onRingPhoneCancelButton();

  SkinCheckbox usePhone_;
  SkinMaskedEdit macAddress_;
  SkinEdit port_;
  SkinCheckbox networkControls_;
  SkinCheckbox routeVoice_;
  SkinComboBox phoneTypes_;
  SkinComboBox sipPhones_;
  SkinButton ringPhone_;
  SkinButton stopRing_;
  SkinContainer quorbelGroup_;
  SkinContainer sipGroup_;

  bool stopPressed_ = false;
  bool ringPressed_ = false;
  unsigned cachedFeatures_ = 0;
  unsigned cachedModes_ = 0;
  bool initialized_ = false;
  std::vector<Net::RegContact> contacts_;
  int deskPhoneState_ = 5;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  void onChanged();
  std::wstring sipPhoneText() const;

  // Cleared with the window, which goes before its controller.
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
