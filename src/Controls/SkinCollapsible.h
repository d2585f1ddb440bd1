#pragma once
// A layout container with a title bar above its client area: a text (or a
// groove when there is none) and a small button at the right end that
// collapses the container. The bar and the button live in the non-client
// area, so the children keep the whole client area. The container never
// expands itself; its owner does so with uncollapse.

#include <string>

#include "ImageEngine/AlignRect.h"
#include "ImageEngine/ManagedImage.h"
#include "Skin/ManagedGdiObjects.h"
#include "Controls/CollapsibleImpl.h"
#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/SkinContainer.h"

namespace VRQ {
namespace UI {

class SkinCollapsible : public SkinContainer, public CollapsibleImpl<SkinCollapsible> {
 public:
  enum ButtonState { BUTTON_NORMAL = 0, BUTTON_MOUSEOVER = 1, BUTTON_PRESSED = 2, BUTTON_DISABLED = 3 };
  // Posted to itself when the mouse enters and leaves the button.
  static const UINT WM_BUTTON_ENTER = WM_APP + 4;
  static const UINT WM_BUTTON_LEAVE = WM_APP + 5;

  explicit SkinCollapsible(bool startCollapsed = false);
  ~SkinCollapsible() override;

  // Throws CreateSkinCollapsibleException when the window cannot be made.
  void create(CWnd* parent, int id) override;

  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void doneSkinning() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  void setButtonState(int state);
  void setButtonSize(int width, int height);
  void drawText(CDC* dc, const RECT& rect);

  // Read-outs of the bar's layout, in window coordinates.
  int getButtonState() const { return buttonState_; }
  const RECT& getButtonRect() const { return buttonRect_; }
  const RECT& getGrooveRect() const { return grooveRect_; }
  const RECT& getClientRectInWindow() const { return clientInWindow_; }
  const std::wstring& getText() const { return text_; }

  using CollapsibleImpl<SkinCollapsible>::collapse;

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg LRESULT OnNcHitTest(CPoint point);
  afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
  afx_msg void OnNcPaint();
  afx_msg LRESULT onButtonEnter(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT onButtonLeave(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT onSetFont(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void layoutBar(UINT type, int cx);
  void recalcFrame();
  void drawButton(CDC* dc);
  POINT toWindow(CPoint client) const;
  void setDefaults();

  DefaultControlPropertyHandler propertyHandler_;
  VRQ::Skin::ManagedFont barFont_;
  int borderLeft_;
  int borderRight_;
  int borderTop_;
  int borderBottom_;
  ManagedImage image_;
  ManagedImage mouseOverImage_;
  ManagedImage clickedImage_;
  ManagedImage disabledImage_;
  COLORREF barColor_;
  unsigned int barHeight_;
  int buttonWidth_;
  int buttonHeight_;
  std::wstring text_;
  COLORREF textColor_;
  AlignmentPair textAlignment_;
  int buttonState_;
  bool hovering_;
  bool pressed_;
  RECT buttonRect_;
  RECT grooveRect_;
  RECT clientInWindow_;
  int collapseTypeToRestore_;
};

}  // namespace UI
}  // namespace VRQ
