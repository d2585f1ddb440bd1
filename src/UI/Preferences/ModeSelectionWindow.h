#pragma once
// The choice of the Telvox mode when the service offers several: the modes
// in a list and whether to take the choice without asking next time. OK
// stores the choice and switches (0); the frame's close, or a mode change
// while the dialog is up, ends it with nothing stored (1). Modal only,
// through the view manager.

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinDialog.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/TelvoxModeManager.h"

namespace VRQ {
namespace Controller {
class ModeSelectionController;
}
namespace UI {

class ViewManager;

class ModeSelectionWindow : public ManagedWindow<SkinDialog, Controller::ModeSelectionController>,
                            public Data::ITelvoxModeEventHandler {
 public:
  using Id = Skin::ControlId;

  ModeSelectionWindow(Controller::ModeSelectionController* controller, Data::TelvoxModeManager& modes, CWnd* parent,
                      ViewManager* views);
  ~ModeSelectionWindow() override;

  bool showView(int showState) override;
  int showModal() override;
  void doneSkinning() override;
  void onMultipleModesAvailable() override;
  void onTelvoxModeChanged() override;

  SkinButton okButton_;
  SkinComboBox availableModes_;
  SkinCheckbox remember_;

  afx_msg void onOK();
  afx_msg void onRemember();
  afx_msg void onTelvoxModeSelectionChanged();
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  Data::TelvoxModeManager& modes_;
  ViewManager* views_;
  HandlerRegistrations listening_;
};

// The view manager's row for the dialog and its controller.
void registerModeSelectionView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
