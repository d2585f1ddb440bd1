#pragma once
// The skinned radio button: the platform's automatic radio button (the
// system checks it and clears the others of its group) whose colours, text
// and font come from the skin. The first button of a group is made with
// WS_GROUP; the buttons that continue the group are not.

#include <afxwin.h>

#include <string>

#include "Controls/ButtonColours.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/SkinLeafControl.h"

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(CreateSkinRadioButtonException, ComponentException);

class SkinRadioButton : public SkinLeafControl<CButton> {
 public:
  SkinRadioButton();
  ~SkinRadioButton() override;

  // `continuesGroup` false starts a new group. Throws
  // CreateSkinRadioButtonException for a null parent or a window that
  // cannot be made.
  void create(CWnd* parentWnd, UINT id, bool continuesGroup);

  // ---- ISkinWindow ----
  // bgcolor, textcolor, transparent; the rest to the default handler.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  // No colour (0xFFFFFFFF) while transparent.
  COLORREF getBackgroundColor() override;

 protected:
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  DefaultControlPropertyHandler propertyHandler_;
  ButtonColours colours_;
};

}  // namespace UI
}  // namespace VRQ
