#pragma once
// The video page: the video configuration (none, five bandwidth classes or
// a custom one), the codec configuration, receive-only and automatic video
// on every call. A choice acts at once on the live video configurator
// through the controller, which saved the configuration when the page was
// made and puts it back when the window is cancelled. The connection speed
// chosen on the connection page lowers the choice as it comes.

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinRadioButton.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/ProvisioningHandlers.h"
#include "vrqdata/TelvoxModeManager.h"

namespace VRQ {
namespace UI {

class VideoPrefsPage : public PreferencesPage,
                       public Controller::PreferencesController::IConnectionSpeedChangedHandler,
                       public Controller::PreferencesController::IEnableVideoPrefs,
                       public Controller::PreferencesController::IRefreshVideoPrefs,
                       public Data::ITelvoxModeEventHandler,
                       public Data::IServicePackageUpdateHandler {
 public:
  using Id = Skin::ControlId;

  VideoPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  // The configuration of a button and the button of a configuration; -1
  // for anything else.
  static int configOfButton(int id);
  static int buttonOfConfig(int config);

  void showPage(bool show) override;
  void commitChanges() override;
  void cancelChanges() override;

  void onConnectionSpeedChanged(const Data::ConnectionSpeed::Enum& speed) override;
  void onEnableVideoPrefs(const bool& enable) override;
  void onRefreshVideoPrefs() override;
  void onMultipleModesAvailable() override {}
  void onTelvoxModeChanged() override;
  void onServicePackageUpdated() override;

  int selectedId() const { return selectedId_; }
  bool isPageEnabled() const { return enabled_; }
  // The button of a control id of the range.
  SkinRadioButton* button(int id);

  SkinRadioButton noVideo_;
  SkinRadioButton veryLow_;
  SkinRadioButton low_;
  SkinRadioButton medium_;
  SkinRadioButton high_;
  SkinRadioButton veryHigh_;
  SkinRadioButton custom_;
  SkinButton configure_;
  SkinCheckbox receiveOnly_;
  SkinCheckbox autoTransmit_;

  afx_msg void onRadioButtonClicked(UINT id);
  afx_msg void onConfigure();
  afx_msg void onReceiveOnlyChanged();
  afx_msg void onAutoTransmitChanged();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  void updateUI();
  bool refuseWhileInVideoCall();
  // Video can only be received: no camera, or the call video's switch.
  bool receiveOnlyForced() const;

  int selectedId_ = -1;
  // The configuration stored when the window opened (Cancel puts it back).
  int openedConfig_ = -1;
  bool enabled_ = true;
  bool converged_ = false;
  bool focus_ = false;
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
