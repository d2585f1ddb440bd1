#pragma once
// A native group box whose background and caption colours come from the
// skin; its caption text and font are the common native-control properties.

#include <afxwin.h>

#include <string>

#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/SkinLeafControl.h"
#include "Skin/ManagedGdiObjects.h"

namespace VRQ {
namespace UI {

class SkinGroupBox : public SkinLeafControl<CButton> {
 public:
  SkinGroupBox();
  ~SkinGroupBox() override;

  // Throws CreateSkinGroupBoxException.
  virtual void create(CWnd* parent, int id);

  void setBackgroundColor(COLORREF color);
  COLORREF getTextColor() const { return textColor_; }

  // Skin::ISkinWindow
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  COLORREF getBackgroundColor() override;

 protected:
  afx_msg HBRUSH CtlColor(CDC* dc, UINT ctlColor);
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  SkinGroupBox(const SkinGroupBox&) = delete;
  SkinGroupBox& operator=(const SkinGroupBox&) = delete;

  void setTextColor(COLORREF color);

  DefaultControlPropertyHandler propertyHandler_;
  Skin::ManagedBrush backgroundBrush_;
  COLORREF backgroundColor_;
  COLORREF textColor_;
};

}  // namespace UI
}  // namespace VRQ
