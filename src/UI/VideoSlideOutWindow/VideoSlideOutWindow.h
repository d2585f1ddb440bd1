#pragma once
// The remote video of the call dock's video call outside the dock. Attached,
// it is a frameless tool window 8 pixels beside the dock, left or right,
// that slides out from under it and follows the main window; resizable, it
// is a framed window sized to the picture times the configured
// magnification. The dock chooses the face.

#include <vector>

#include "Controls/SkinButton.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinDynamicMenu.h"
#include "Controls/SkinFileImage.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/CallDock/IDockVideoWindows.h"
#include "UI/MainWindow/MainWindow.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class VideoSlideOutController;
}
namespace UI {

class CallDock;
class ViewManager;

class VideoSlideOutWindow : public ManagedWindow<SkinFrameWnd, Controller::VideoSlideOutController>,
                            public MainWindow::IMainWindowListener,
                            public IVideoSlideOut {
 public:
  using Id = Skin::ControlId;
  // The gap between the dock and the attached window.
  static constexpr int kGap = 8;
  static constexpr int kAnimationStep = 16;

  // The side with room beside dock in the work area for a window of
  // attached's size: the current side first, then right, then left (left
  // measured from the screen's edge). 0 when none; out written otherwise.
  static int findDockedSide(const RECT& dock, const RECT& workArea, SIZE attached, int currentSide, RECT& out);
  // The video area of the resizable face: the picture magnified, with 4x
  // falling back to 2x and then 1x when the window would not fit.
  static SIZE resizableSize(SIZE picture, int doubling, SIZE chrome, SIZE workArea);
  // The pixels revealed at each frame of the slide of a window `width` wide.
  static std::vector<int> slideOffsets(int width);
  // One frame of the slide into dc, `size` big: the saved backdrop where the
  // window has not come yet, and the strip of the window's picture revealed
  // at `offset`, clipped to `box` (the window's region). The window on side
  // 1 (left of the dock) comes out leftwards, on side 2 rightwards; false
  // for any other side, nothing drawn.
  static bool paintSlideFrame(HDC dc, HDC backdrop, HDC picture, SIZE size, int offset, const RECT& box, int side);

  VideoSlideOutWindow(Controller::VideoSlideOutController* controller, CallDock* callDock);
  ~VideoSlideOutWindow() override;

  // ---- IVideoSlideOut ----
  int findDockedRect(RECT& rect) override;
  void showAttached(int side, const RECT& rect) override;
  void showResizeable() override;
  void hide(bool resetPosition) override;
  void setVideoSize(int width, int height) override;
  void updateVideoSizeButtonText(const std::wstring& text) override;
  HWND videoImageWindow() override { return videoImage_.GetSafeHwnd(); }
  bool isShown() override { return IsWindowVisible() != FALSE; }

  // ---- IManagedView, ISkinWindow ----
  bool showView(int showState) override;
  void doneSkinning() override;
  void setBounds(int x, int y, int width, int height) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  // ---- IMainWindowListener ----
  void onMainWindowPositionChanged(const RECT& windowRect) override;
  void onMainWindowActivated(bool active) override;
  void onMainWindowShown(bool shown) override;

  void updateVideoWindowSize();
  SkinFileImage& getVideoImage() { return videoImage_; }
  bool isVideoActive();
  int getMode();
  int dockPosition() const { return dockPosition_; }
  SIZE attachedSize() const { return attachedSize_; }
  SIZE resizableVideoSize() const { return resizableVideoSize_; }
  // The offsets of the last slide's frames.
  const std::vector<int>& animationFrames() const { return animationFrames_; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnClose();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnSettingChange(UINT flags, LPCTSTR section);
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg void onCloseButton();
  afx_msg void onVideoSizeButton();
  afx_msg void onRemoteVideoCloseButton();
  DECLARE_MESSAGE_MAP()

 private:
  static LRESULT CALLBACK fakeWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void paintFrame(HDC dc);
  void changeStyles(bool framed, bool normal);
  void computeResizableSize();
  bool fitsInWorkArea(int width, int height);
  void animate(const RECT& rect);

  SkinButton sizeButton_;
  SkinButton closeButton_;
  SkinFileImage videoImage_;
  SkinDynamicMenu sizeMenu_;
  SmartCollapsible<SkinContainer> topContainer_;
  SmartCollapsible<SkinContainer> bottomContainer_;
  CallDock* callDock_;
  MainWindow* mainWindow_ = nullptr;
  int dockPosition_ = 0;
  SIZE videoSize_{0, 0};
  SIZE attachedSize_{0, 0};
  SIZE chromeSize_{0, 0};
  SIZE lastVideoSize_{0, 0};
  int defDoubling_ = 0;
  SIZE resizableVideoSize_{0, 0};
  HWND fakeWindow_ = nullptr;
  HDC backgroundDC_ = nullptr;
  HDC windowImageDC_ = nullptr;
  int animationOffset_ = 0;
  SIZE animationSize_{0, 0};
  RECT regionBox_{0, 0, 0, 0};
  std::vector<int> animationFrames_;
};

void registerVideoSlideOutView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
