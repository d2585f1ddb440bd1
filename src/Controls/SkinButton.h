#pragma once
// The skinned push button: a native button that skin descriptions configure
// through look properties. It starts as a native push button; the first
// colour or normal image makes it owner-drawn, when it paints itself and
// follows the mouse through its four visual states. Clicks reach the parent
// as BN_CLICKED, the native way.

#include <afxwin.h>
#include <com/oleauto.h>

#include <string>

#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/SkinLeafControl.h"
#include "ImageEngine/ManagedImage.h"

class CMenu;
struct NMCUSTOMDRAW;

namespace VRQ {
class IImage;

namespace UI {

// The button's mouse-enter message to itself.
const UINT WM_SKINBUTTON_MOUSEENTER = WM_APP + 2;

class SkinButton : public SkinLeafControl<CButton> {
 public:
  // Visual states.
  enum { STATE_NORMAL = 0, STATE_HOVER = 1, STATE_PRESSED = 2, STATE_DISABLED = 3 };

  SkinButton();
  ~SkinButton() override;

  // ISkinWindow
  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  COLORREF getBackgroundColor() override;
  void doneSkinning() override;

  // Creates the button window as child `id` of `parent`; throws
  // CreateSkinButtonException when it cannot.
  virtual void create(CWnd* parent, int id);

  void setText(const std::wstring& text);
  // The full text, never the shortened one.
  std::wstring getText() const;
  void setButtonState(int state);
  int getButtonState() const { return state_; }
  void setCheck(bool checked);
  bool getCheck() const { return checked_; }
  void setMenu(CMenu* menu) { menu_ = menu; }
  CMenu* getMenu() const { return menu_; }
  // Opens the menu at the corner the skin chose; returns when it closes.
  void showMenu(CWnd* owner);
  // Returns the previous value.
  bool setTracked(bool tracked);
  // `point` in screen coordinates.
  bool isCursorOver(POINT point);
  // The character after the last '&' of the text equals `key` exactly.
  bool isMnemonic(UINT key) const;
  // Narrows the button to its text plus 4 pixels within its bounds.
  void sizeToText();
  bool isOwnerDrawn() const;

  // The accessible name of the button itself: accname, else the text, else
  // the tool tip; S_FALSE with no name when all three are empty.
  HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // Paints a native button with the theme; false leaves it to the system.
  bool drawXpTheme(NMCUSTOMDRAW* record);
  // Lays out and draws the picture (or icon) and the text in the client area.
  void drawImageAndText(CDC* dc, VRQ::IImage* image, int style, const std::wstring& text);
  // `font` drawn narrower, so that `text` (`width` wide in it) fits `room`;
  // null when it fits already or cannot be made to.
  HFONT narrowedFont(CDC* dc, HFONT font, const std::wstring& text, int room, int width);

  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnMouseEnter(WPARAM wParam, LPARAM lParam);
  afx_msg void OnMouseLeave();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

  // Makes the button owner-drawn (the colour and normal-image properties).
  void makeOwnerDrawn();
  void replaceButtonType(DWORD type);
  // The transparent look, unless it is the hovered entry of a menu bar.
  bool paintsTransparent() const;
  bool wearsFlatDisabledFace();
  // The background under the content: the parent's brush or a colour.
  void paintBackground(CDC* dc, const RECT& rect);
  void shortenText(const std::wstring& text);
  const std::wstring& shownText() const;

  DefaultControlPropertyHandler propertyHandler_;
  CMenu* menu_ = nullptr;
  int state_ = STATE_NORMAL;
  bool leaveTrackingRequested_ = false;
  TRACKMOUSEEVENT leaveTracking_;
  ManagedImage image_;
  ManagedImage hoverImage_;
  ManagedImage pressedImage_;
  ManagedImage disabledImage_;
  AlignmentPair imageAlignment_ = {2, 2};
  int imageAnchor_ = 0;
  std::wstring text_;
  std::wstring shortenedText_;
  AlignmentPair textAlignment_ = {2, 2};
  COLORREF textColor_;
  COLORREF hoverTextColor_;
  COLORREF pressedTextColor_;
  std::wstring accName_;
  bool border_ = false;
  bool autoSize_ = false;
  RECT bounds_ = {0, 0, 0, 0};
  COLORREF bgColor_;
  COLORREF hoverBgColor_;
  COLORREF pressedBgColor_;
  bool transparent_ = false;
  bool textRectGiven_ = false;
  RECT textRect_ = {0, 0, 0, 0};
  bool hoverTextColorGiven_ = false;
  bool pressedTextColorGiven_ = false;
  bool hoverBgColorGiven_ = false;
  bool pressedBgColorGiven_ = false;
  int menuCorner_ = 0;
  bool fitImageToButton_ = false;
  bool wordEllipsis_ = false;
  // The narrowed font of the latest label that did not fit, and what it was
  // made for: a paint makes it again only when one of these changes.
  CFont narrowed_;
  HFONT narrowedFrom_ = nullptr;
  std::wstring narrowedText_;
  int narrowedRoom_ = 0;
  bool checked_ = false;
  bool tracked_ = false;
};

}  // namespace UI
}  // namespace VRQ
