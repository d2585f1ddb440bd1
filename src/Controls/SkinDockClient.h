#pragma once
// The base of every feature window that lives either docked inside a dock
// server's window or undocked in a frame of its own. While docked with its
// dock bar shown it keeps a 20-pixel strip across its top with the
// application icon, its title, grip lines and a close button; dragging the
// bar pulls the window out of the dock, and dragging the undocked frame's
// caption onto a dock server puts it back. Its UI-update listeners always
// hear about the window the user actually sees move: the server's window
// while docked, the undock frame while undocked.

#include <functional>
#include <string>

#include "Skin/ISkinWindow.h"
#include "Controls/DefaultControlPropertyHandler.h"
#include "Controls/IDockClient.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinTopLevelWindowImpl.h"
#include "Controls/UndockFrame.h"

namespace VRQ {
namespace UI {

class IDockServer;

class SkinDockClient : public SkinTopLevelWindowImpl,
                       public VRQ::Skin::ISkinWindow,
                       public IDockClient,
                       public SkinTopLevelWindowImpl::IUIUpdate,
                       public UndockFrame::IUndockUIUpdate {
 public:
  // The managed views' state for a view shown by something that came by
  // itself, not at the person's asking.
  static constexpr int kShowUnasked = 8;
  enum { CLOSE_BUTTON_ID = 100, DOCK_BAR_HEIGHT = 20 };

  // Shows a view by id in a view-manager show state. The view manager sits
  // above these windows and installs itself here at start-up.
  typedef std::function<void(int viewId, int showState)> ViewShower;
  static void setViewShower(ViewShower shower);

  // Creates the (hidden) undock frame; throws CreateSkinDockClientException
  // when it cannot be made.
  SkinDockClient(int windowID, IDockServer* dockServer);
  ~SkinDockClient() override;

  // ---- ISkinTopLevelWindow ----
  // The client window: an invisible child of the undock frame.
  void create() override;
  void resize(int width, int height) override;

  // ---- ISkinWindow ----
  void getProperty(const std::wstring& name, std::wstring& value) override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void setLayoutProperty(const std::wstring& name, const std::wstring& value, int childID) override;
  void resetProperties() override;
  void setBounds(int x, int y, int width, int height) override;
  void getBounds(int& x, int& y, int& width, int& height) override;
  COLORREF getBackgroundColor() override;
  int getID() override;
  void doneSkinning() override;

  // ---- IDockClient ----
  void dock(HWND container) override;
  void undock(int x, int y) override;
  void close() override;
  void showClientView(int showState) override;
  void getMinMaxSize(SIZE& minSize, SIZE& maxSize) override;
  bool isDocked() override { return docked_; }
  bool isClosed() override { return closed_; }
  bool isDockable() override { return allowDock_; }
  void setUndockedPlacement(int x, int y, int width, int height) override;
  int getDockBarHeight() override;
  // The bar kept across the top of the floating window, by which it is
  // dragged and docked again: 20 while it has a dock server to go back to,
  // may dock and shows its bar; else 0.
  int floatingBarHeight() const;
  void getUndockedPlacement(int& x, int& y, int& width, int& height) override;
  IDockServer* getDockServer() override { return dockServer_; }

  // ---- Listeners ----
  void onUIUpdate(UINT message, WPARAM wParam, LPARAM lParam) override;
  void onUndockUIUpdate(UINT message, WPARAM wParam, LPARAM lParam) override;

  // ---- From the undock frame's caption drag (screen points) ----
  void onUndockFrameNcLButtonDown(POINT point);
  void onUndockFrameMouseMove(POINT point);
  void onUndockFrameLButtonUp(POINT point);
  // The user closed the undocked window.
  virtual void closeWindow() = 0;

  UndockFrame& getUndockFrame() { return undockFrame_; }
  SkinButton& getCloseButton() { return closeButton_; }
  const std::wstring& getTitle() const { return title_; }
  bool isDragging() const { return dragging_; }
  bool isDockBarShown() const { return showDockBar_; }
  COLORREF getTextColor() const { return textColor_; }
  // The drag frame now drawn on the screen; all -1 when none.
  RECT getDragRect() const { return dragRect_; }

 protected:
  void getMainContainerInitialSize(int& width, int& height) override;
  // A managed view's show states (0 show and bring forward, 1 hide,
  // 2 minimise, 3 maximise, kShowUnasked shown as 0 but leaving another
  // active window of the program in front) applied to the view and, while it
  // floats, to its frame; true (an error) for any other state.
  bool showDockView(int showState);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnDestroy();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnClose();
  afx_msg void onCloseButton();
  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  afx_msg void OnEnable(BOOL bEnable);
  DECLARE_MESSAGE_MAP()

 private:
  void initProperties();
  void updateCloseButton();
  bool barShown() const;
  void placeCloseButton(int clientWidth, BOOL repaint);
  void registerWithServer(bool add);
  bool dropWouldDock(POINT point);
  void drawDragRect(POINT point);
  void eraseDragRect();
  // The rectangle's frame rectangle for the undock frame's style.
  RECT frameRectFor(RECT client);
  void notifyMove(int x, int y);
  void growBy(int dx, int dy);

  DefaultControlPropertyHandler propertyHandler_;
  UndockFrame undockFrame_;
  SkinButton closeButton_;
  int windowID_;
  bool docked_;
  bool dragging_;
  // A drag of the floating window by its bar.
  bool floatingDrag_;
  IDockServer* dockServer_;
  std::wstring title_;
  COLORREF barColor_;
  COLORREF textColor_;
  bool showDockBar_;
  bool showClose_;
  bool allowUndock_;
  bool allowDock_;
  bool closed_;
  HICON appIcon_;
  HICON closeIcon_;
  int initialWidth_;
  int initialHeight_;
  RECT dragRect_;
  POINT grabOffset_;
};

}  // namespace UI
}  // namespace VRQ
