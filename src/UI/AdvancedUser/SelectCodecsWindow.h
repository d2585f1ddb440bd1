#pragma once
// The codec dialog of the advanced-user tools: which audio codecs the client
// offers and the audio packet time. Modal; refused while a call is live.

#include <functional>
#include <string>

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinRadioButton.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class SelectCodecsController;
}
namespace UI {

class SelectCodecsWindow : public ManagedWindow<SkinDialog, Controller::SelectCodecsController> {
 public:
  using Id = Skin::ControlId;
  enum : int {
    selectCodecsDialogID = 5019,
  };

  // `hasActiveCall` answers whether a call is live; the session routing's
  // answer when null.
  SelectCodecsWindow(Controller::SelectCodecsController* controller, CWnd* parent,
                     std::function<bool()> hasActiveCall = nullptr);
  ~SelectCodecsWindow() override;

  bool showView(int showState) override;

  SkinCheckbox& codecBox(int id);
  SkinRadioButton& packetTimeRadio(int id);
  const std::string& selectedCodecs() const { return selectedCodecs_; }
  int packetTime() const { return packetTime_; }
  int currentPacketTimeId() const { return currentPacketTimeId_; }

  afx_msg void OnOKButtonClicked();
  afx_msg void OnCancelButtonClicked();
  afx_msg void OnCodecSelected(UINT id);
  afx_msg void OnPacketTimeSelected(UINT id);
  afx_msg void OnClose();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();

  std::function<bool()> hasActiveCall_;
  SkinButton okButton_;
  SkinButton cancelButton_;
  SkinCheckbox g723Box_;
  SkinCheckbox g729Box_;
  SkinCheckbox gsmBox_;
  SkinCheckbox pcmaBox_;
  SkinCheckbox pcmuBox_;
  SkinRadioButton ptime10Radio_;
  SkinRadioButton ptime20Radio_;
  SkinRadioButton ptime30Radio_;
  SkinRadioButton ptime40Radio_;
  SkinRadioButton ptime60Radio_;
  int currentPacketTimeId_ = 0;
  int packetTime_ = 0;
  std::string selectedCodecs_;
};

}  // namespace UI
}  // namespace VRQ
