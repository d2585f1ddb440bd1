#pragma once
// The system trackbar made skinnable: ticks, orientation, a background
// colour or the parent container's background, a tool tip and an accessible
// name. Range and position are the trackbar's own.

#include <afxcmn.h>
#include <afxwin.h>
#include <com/oleauto.h>

#include <string>

#include "Controls/ComponentExceptions.h"
#include "Controls/SkinLeafControl.h"
#include "Skin/ManagedGdiObjects.h"

namespace VRQ {
namespace UI {

VRQ_DECLARE_EXCEPTION(CreateSkinSliderException, ComponentException);

class SkinSlider : public SkinLeafControl<CSliderCtrl> {
 public:
  SkinSlider();
  ~SkinSlider() override;

  // Throws CreateSkinSliderException for a null parent or a window that
  // cannot be made.
  void create(CWnd* parentWnd, int id);

  // ---- ISkinWindow ----
  // "tooltip" answers the tooltip text; other names answer nothing.
  void getProperty(const std::wstring& name, std::wstring& value) override;
  // ticks, orientation, tooltip, bgcolor, transparent, accname; any other
  // name throws InvalidPropertyNameException.
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  // The tooltip stays.
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  // 0xFFFFFFFF while transparent; else the skin's colour, else 3D face.
  COLORREF getBackgroundColor() override;

  // The accessible name of the control itself: accname, else the tooltip,
  // else the framework's answer.
  HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;

 protected:
  afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  DECLARE_MESSAGE_MAP()

 private:
  void setBackgroundColour(COLORREF colour);

  std::wstring toolTip_;
  VRQ::Skin::ManagedBrush backgroundBrush_;
  COLORREF backgroundColour_;
  bool transparent_;
  std::wstring accName_;
};

}  // namespace UI
}  // namespace VRQ
