#pragma once
// A native group box whose background and caption colours come from the
// skin; its caption text and font are the common native-control properties.

#include <afxwin.h>

#include <string>

#include "Skin/ISkinWindow.h"
#include "Skin/ManagedGdiObjects.h"
#include "Controls/DefaultControlPropertyHandler.h"

namespace VRQ {
namespace UI {

class SkinGroupBox : public CButton, public Skin::ISkinWindow {
 public:
  SkinGroupBox();
  ~SkinGroupBox() override;

  // Throws CreateSkinGroupBoxException.
  virtual void create(CWnd* parent, int id);

  void setBackgroundColor(COLORREF color);
  COLORREF getTextColor() const { return textColor_; }

  // Skin::ISkinWindow
  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void setLayoutProperty(const std::wstring& name, const std::wstring& value, int childID) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  void getBounds(int& x, int& y, int& width, int& height) override;
  COLORREF getBackgroundColor() override;
  int getID() override;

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
