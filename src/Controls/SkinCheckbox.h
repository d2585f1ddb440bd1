#pragma once
// The skinned check box: a native automatic check box (the system toggles
// it and reports BN_CLICKED) whose colours, transparency, text and font come
// from the skin. With visual styles it paints the theme's glyph and its own
// text layout; without them the system paints it in the colours the check
// box answers to the reflected WM_CTLCOLOR.

#include <afxwin.h>

#include <string>

#include "Controls/ButtonColours.h"
#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/SkinLeafControl.h"

struct NMCUSTOMDRAW;

namespace VRQ {
namespace UI {

// Theme part and states of check boxes (the checked ones are these plus 4).
const int BP_CHECKBOX = 3;
const int CBS_UNCHECKEDNORMAL = 1;
const int CBS_UNCHECKEDHOT = 2;
const int CBS_UNCHECKEDPRESSED = 3;
const int CBS_UNCHECKEDDISABLED = 4;
const int CBS_CHECKEDNORMAL = 5;
const int CBS_CHECKEDDISABLED = 8;

class SkinCheckbox : public SkinLeafControl<CButton> {
 public:
  SkinCheckbox();
  ~SkinCheckbox() override;

  // Throws CreateSkinCheckboxException when there is no parent or no window.
  void create(CWnd* parent, int id);
  void setChecked(bool checked);
  bool isChecked();

  // Skin::ISkinWindow
  // bgcolor, textcolor, transparent; the rest to the default handler.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  // No colour (0xFFFFFFFF) while transparent.
  COLORREF getBackgroundColor() override;

  // The theme state (CBS_*) for a custom-draw item state.
  static int themeStateFor(UINT itemState, bool checked);
  // How many lines a text takes in a rectangle `width` wide, given its
  // single-line width and how many line feeds it holds.
  static int lineCount(int measuredWidth, int width, int lineFeeds);

 protected:
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  // Paints the check box with the theme; false leaves it to the system.
  bool drawTheme(NMCUSTOMDRAW* record);

 private:
  ButtonColours colours_;
  DefaultControlPropertyHandler propertyHandler_;
};

}  // namespace UI
}  // namespace VRQ
