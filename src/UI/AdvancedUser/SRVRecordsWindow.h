/*
 * Declares a frame window that holds its controls as direct members and reaches its controller
 * through the ManagedWindow base. The constructor creates the window, OnCreate builds the controls
 * and initUI loads them, so the control accessors refer to live controls once construction has
 * succeeded.
 */
#pragma once
// Whether the sign-in looks up DNS SRV records, and at which name server: a
// small modeless window of the advanced-user tools, one at a time.

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinStatic.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class SRVRecordsController;
}
namespace UI {

class SRVRecordsWindow : public ManagedWindow<SkinFrameWnd, Controller::SRVRecordsController> {
 public:
  using Id = Skin::ControlId;

  explicit SRVRecordsWindow(Controller::SRVRecordsController* controller);
  ~SRVRecordsWindow() override;

  bool showView(int showState) override;

  // The accessors return references into this window, so they must not be kept beyond its life.
  SkinButton& okButton() { return okButton_; }
  SkinCheckbox& useRecordsCheckBox() { return useRecordsCheckBox_; }
  SkinStatic& ipAddrStatic() { return ipAddrStatic_; }
  SkinEdit& ipAddrEdit() { return ipAddrEdit_; }
  SkinButton& defaultButton() { return defaultButton_; }

  afx_msg void OnOKButtonClicked();
  afx_msg void OnCancelButtonClicked();
  afx_msg void OnUseRecordsButtonClicked();
  afx_msg void OnDefaultButtonClicked();
  afx_msg void OnClose();

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  // Called from initUI and on each click of the check box, which keeps the address controls in
  // step with it.
  void enableAddress(bool enable);

  SkinButton okButton_;
  SkinButton cancelButton_;
  SkinCheckbox useRecordsCheckBox_;
  SkinStatic ipAddrStatic_;
  SkinEdit ipAddrEdit_;
  SkinButton defaultButton_;
};

}  // namespace UI
}  // namespace VRQ
