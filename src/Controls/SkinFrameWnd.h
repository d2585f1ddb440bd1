#pragma once
// The skinned top-level window most feature windows are built on. Beside
// what every top-level window does it is a component itself (the skin gives
// it a title, colours, sizes and its move, resize and maximise areas), makes
// three caption buttons the skin can dress, cuts a colour key out of its
// region, runs the default button on Enter and grows or shrinks when its
// controls ask for it.

#include <vector>

#include "Skin/ISkinWindow.h"
#include "Controls/FrameHitRect.h"
#include "Controls/PreTranslateHelper.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinTopLevelWindowImpl.h"

namespace VRQ {
namespace UI {

class SkinFrameWnd : public SkinTopLevelWindowImpl, public VRQ::Skin::ISkinWindow {
 public:
  enum { CLOSE_BUTTON_ID = 6394, MINIMIZE_BUTTON_ID = 6395, MAXIMIZE_BUTTON_ID = 6396 };

  SkinFrameWnd();
  ~SkinFrameWnd() override;

  // ISkinTopLevelWindow: an overlapped window without a parent.
  void create() override;

  // ISkinWindow: the window's own look and layout.
  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void setLayoutProperty(const std::wstring& name, const std::wstring& value, int childID) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  void getBounds(int& x, int& y, int& width, int& height) override;
  COLORREF getBackgroundColor() override;
  int getID() override;
  void doneSkinning() override;

  // Calls setBounds with the client area in screen coordinates.
  virtual void reLayout();
  // Runs the default button when the focus is inside and does not want
  // Enter itself; true when it ran.
  virtual bool doDefaultAction();

  BOOL PreTranslateMessage(MSG* pMsg) override;

  // Read-outs of the limits and rectangles the skin gave.
  SIZE getMinSize() const { return minSize_; }
  SIZE getMaxSize() const { return maxSize_; }
  bool isMaxWidthFromSkin() const { return maxWidthFromSkin_; }
  bool isMaxHeightFromSkin() const { return maxHeightFromSkin_; }
  const std::vector<FrameHitRect>& getResizeRects() const { return resizeRects_; }
  int getDefaultId() const { return defaultId_; }
  bool isMaximized() const;

 protected:
  void getMainContainerInitialSize(int& width, int& height) override;
  void setClientSize(int width, int height);
  // Retitles the frame and the caption its skin draws: a skin that draws the
  // title shows it in a static of its own, which the title alone leaves as it was.
  void retitle(const std::wstring& title);
  // A window that asks for something typed (a dialog) gives the keyboard,
  // when it first comes up, to its first field rather than its first button.
  virtual bool opensOnFirstField() const { return false; }
  // Subclasses route WM_CREATE here: makes the caption buttons.
  int OnCreate(LPCREATESTRUCT lpCreateStruct);

  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnEnterMenuLoop(BOOL bIsTrackPopupMenu);
  afx_msg void OnExitMenuLoop(BOOL bIsTrackPopupMenu);
  afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
  afx_msg LRESULT OnEnterSizeMove(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT onSetDefId(WPARAM wParam, LPARAM lParam);
  afx_msg void onCloseButton();
  afx_msg void onMinimizeButton();
  afx_msg void onMaximizeButton();
  DECLARE_MESSAGE_MAP()

 private:
  void handleSize(UINT type);
  void readSystemTrackSizes();
  MINMAXINFO queryTrackingSizes();
  bool colorKeyRegionApplies() const;
  void applyColorKeyRegion();
  void hideCaptionButtons();
  void showCaptionButtons();
  bool isOnMainWindowMonitor(POINT point) const;
  void growLimit(LONG& maximum, LONG minimum) { if (maximum < minimum) maximum = minimum; }
  // Mouse side of the skin rectangles.
  void updateCursor(POINT client);
  void dragStep(POINT client);
  static void drawOutline(const RECT& outline);

  bool maxWidthFromSkin_;
  bool maxHeightFromSkin_;
  SIZE minSize_;
  SIZE maxSize_;
  SIZE sysMinTrackSize_;
  SIZE sysMaxTrackSize_;
  bool inSizeMove_;
  RECT sizeMoveStartRect_;
  SIZE initialSize_;
  int defaultId_;
  COLORREF bgColor_;
  COLORREF colorKey_;
  bool hasColorKey_;
  bool dragging_;
  POINT lastDragPoint_;
  unsigned activeResizeRect_;
  bool maxRectHit_;
  RECT dragWindowRect_;
  RECT dragOutline_;
  int gripOffsets_[4];
  bool disableMenu_;
  bool frameChangePending_;
  SkinButton closeButton_;
  SkinButton minimizeButton_;
  SkinButton maximizeButton_;
  std::vector<FrameHitRect> resizeRects_;
  HWND savedFocus_;
  PreTranslateHelper keyboard_;
};

}  // namespace UI
}  // namespace VRQ
