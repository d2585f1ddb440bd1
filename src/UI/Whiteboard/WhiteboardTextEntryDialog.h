#pragma once
// The small dialog in which the user types the text of a new text shape:
// one field of at most 50 characters, OK and Cancel, opened where the mouse is.

#include <string>

#include "Controls/SkinButton.h"
#include "Controls/SkinDialog.h"
#include "Controls/SkinEdit.h"

namespace VRQ {
namespace UI {

class ViewManager;

class WhiteboardTextEntryDialog : public SkinDialog {
 public:
  enum { VIEW_ID = 5794, EDIT_ID = 5795, OK_ID = 1, CANCEL_ID = 2 };
  static constexpr int kMaxTextLength = 50;

  // Skinned from the theme's description when `views` is given and the theme
  // has one; laid out by hand otherwise.
  explicit WhiteboardTextEntryDialog(CWnd* parent, ViewManager* views = nullptr);
  ~WhiteboardTextEntryDialog() override;

  // Runs where it was placed, at the mouse, not centred as other dialogs are.
  int showModal() override;

  // Empty unless the dialog ended with OK.
  const std::wstring& getText() const { return text_; }
  SkinEdit& editField() { return edit_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void onOK();
  afx_msg void onCancel();
  afx_msg LRESULT onPlaceAtMouse(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  POINT place_ = {0, 0};
  std::wstring text_;
  SkinButton ok_;
  SkinButton cancel_;
  SkinEdit edit_;
};

}  // namespace UI
}  // namespace VRQ
