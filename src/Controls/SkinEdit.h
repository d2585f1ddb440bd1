#pragma once
// The skinned single-line edit field: a native edit whose font and tool tip
// come from the skin, and which shows a cue text (a hint such as "Search")
// while it is empty and does not have the keyboard focus. The skinned combo
// box gives its edit part the same cue text through one of these.

#include <afxwin.h>

#include <string>

#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/SkinStyledControl.h"

namespace VRQ {
namespace UI {

class SkinEdit : public SkinStyledControl<CEdit> {
 public:
  SkinEdit();
  ~SkinEdit() override;

  // Skin::ISkinWindow
  // tiptext (a text key), tiptextcolor and tiptextstyle; everything else
  // goes to the default handler of native controls.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;

  // Throws CreateSkinEditException when there is no parent or no window.
  virtual void create(CWnd* parentWnd, int editID);
  // changeStyle before create: a password, digits-only or multi-line field.
  // No cue text, the window-text colour and no styles.
  void resetTipText();

  const std::wstring& getTipText() const { return tipText_; }
  COLORREF getTipTextColor() const { return tipTextColor_; }

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  // Draws the cue text over the field when it is empty and unfocused.
  void drawTipText();

  DefaultControlPropertyHandler propertyHandler_;
  std::wstring tipText_;
  COLORREF tipTextColor_;
  bool tipBold_ = false;
  bool tipItalic_ = false;
  bool tipUnderline_ = false;
  bool tipStrikeOut_ = false;
};

}  // namespace UI
}  // namespace VRQ
