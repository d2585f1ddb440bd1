#pragma once
// The advanced audio options: automatic gain control, the microphone boost
// and the echo reducer, each in a group whose box is disabled when the
// account or the client ini does not offer it. OK ends with 0 when a value
// changed, otherwise 1; Cancel and the close box end with 1. Modal only.

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinDialog.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class AdvancedAudioOptionsController;
}
namespace UI {

class ViewManager;

VRQ_DECLARE_EXCEPTION(AdvancedAudioOptionsWindowException, VRQ::VRQException);

class AdvancedAudioOptionsWindow : public ManagedWindow<SkinDialog, Controller::AdvancedAudioOptionsController> {
 public:
  using Id = Skin::ControlId;

  AdvancedAudioOptionsWindow(Controller::AdvancedAudioOptionsController* controller, CWnd* parent);
  ~AdvancedAudioOptionsWindow() override;

  // Shown only by its modal run: any other showing is logged.
  bool showView(int showState) override;
  void doneSkinning() override;

  SkinContainer agcContainer_;
  SkinContainer micBoostContainer_;
  SkinContainer echoReducerContainer_;
  SkinCheckbox agcOnOff_;
  SkinCheckbox micBoostOnOff_;
  SkinCheckbox useEchoReducer_;
  SkinButton okButton_;
  SkinButton cancelButton_;

  afx_msg void onOK();
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

// The view manager's row for the dialog: its controller takes the caller's
// AdvancedAudioOptions record.
void registerAdvancedAudioOptionsView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
