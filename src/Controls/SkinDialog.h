#pragma once
// The skinned frame made into a dialog: a pop-up with a dialog frame, owned
// by another window, shown modally with showModal and ended with endDialog.

#include "Controls/ModalDialogImpl.h"
#include "Controls/SkinFrameWnd.h"

namespace VRQ {
namespace UI {

class SkinDialog : public SkinFrameWnd, public ModalDialogImpl<SkinDialog> {
 public:
  explicit SkinDialog(int windowID);
  ~SkinDialog() override;

  // The overlapped window of the frame stays available.
  using SkinFrameWnd::create;
  // An invisible pop-up owned by `parent` (no owner when null). Throws
  // CreateSkinDialogException.
  virtual void create(CWnd* parent);
  // For a skin that draws the dialog's own title band: no system caption
  // and no dialog frame, a thin border around it.
  void dropSystemCaption();
  // Escape closes the dialog, as Cancel does, unless the focused control
  // takes the key itself.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  bool opensOnFirstField() const override { return true; }
};

}  // namespace UI
}  // namespace VRQ
