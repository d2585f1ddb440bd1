#pragma once
// The top-level frame that hosts a dock client while it is undocked. It fits
// the client to its client area, keeps the client's minimum and maximum
// sizes, hands caption drags to the client (which may dock it), relays its
// size, move, activation and visibility changes to listeners, turns a close
// request into the client's closeWindow and moves the keyboard among the
// client's controls. The dock client creates and destroys its window.

#include <afxwin.h>

#include "Misc/HandlerList.h"
#include "Controls/PreTranslateHelper.h"

namespace VRQ {
namespace UI {

class SkinDockClient;

class UndockFrame : public CWnd {
 public:
  class IUndockUIUpdate {
   public:
    virtual void onUndockUIUpdate(UINT message, WPARAM wParam, LPARAM lParam) = 0;

   protected:
    virtual ~IUndockUIUpdate() = default;
  };

  UndockFrame();
  ~UndockFrame() override;

  void setDockClient(SkinDockClient* client) { dockClient_ = client; }
  SkinDockClient* getDockClient() const { return dockClient_; }
  // Sizes of the client area; -1 keeps a dimension.
  void setMinSize(SIZE size);
  void setMaxSize(SIZE size);
  SIZE getMinSize() const { return SIZE{minWidth_, minHeight_}; }
  SIZE getMaxSize() const { return SIZE{maxWidth_, maxHeight_}; }
  void setMaxWidthSizeSkinDefined(bool defined) { maxWidthSkinDefined_ = defined; }
  void setMaxHeightSizeSkinDefined(bool defined) { maxHeightSkinDefined_ = defined; }
  bool isMaxWidthSizeSkinDefined() const { return maxWidthSkinDefined_; }
  bool isMaxHeightSizeSkinDefined() const { return maxHeightSkinDefined_; }
  // The system's track sizes again; neither maximum skin-defined.
  void resetMinMaxSize();
  // The client reaches from where it is to the right and bottom edges.
  void fitClient();
  // All four 0: nothing; -1 keeps the position (x, y) or the size.
  void setPlacement(int x, int y, int width, int height);
  // The normal rectangle, pulled back onto the screen.
  void getPlacement(int& x, int& y, int& width, int& height);
  bool isDragging() const { return dragging_; }

  HandlerList<IUndockUIUpdate>& uiUpdateHandlers() { return listeners_; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  afx_msg void OnClose();
  afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg LRESULT OnDisplayChange(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  DECLARE_MESSAGE_MAP()

 private:
  void relay(UINT message, WPARAM wParam, LPARAM lParam);
  bool isMaximized() const;

  bool dragging_;
  SkinDockClient* dockClient_;
  int minWidth_;
  int minHeight_;
  int maxWidth_;
  int maxHeight_;
  HWND lastFocus_;
  bool maxWidthSkinDefined_;
  bool maxHeightSkinDefined_;
  HandlerList<IUndockUIUpdate> listeners_;
  PreTranslateHelper keyboard_;
};

}  // namespace UI
}  // namespace VRQ
