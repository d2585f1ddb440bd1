#pragma once
// The two windows the call dock shows video in besides its own video area:
// the slide-out that shows the remote video beside the dock or as a free
// window, and the preview of the own camera. The dock knows them by these
// faces; the windows themselves live with the view manager.

#include <windows.h>

#include <string>

namespace VRQ {
namespace UI {

class IVideoSlideOut {
 public:
  // The side with room beside the dock (0 none, 1 left, 2 right); rect is
  // written only when a side is found.
  virtual int findDockedRect(RECT& rect) = 0;
  virtual void showAttached(int side, const RECT& rect) = 0;
  virtual void showResizeable() = 0;
  // resetPosition forgets the side it was attached to.
  virtual void hide(bool resetPosition) = 0;
  // The remote picture's size; 0 when unknown.
  virtual void setVideoSize(int width, int height) = 0;
  virtual void updateVideoSizeButtonText(const std::wstring& text) = 0;
  // The window the remote video is drawn into.
  virtual HWND videoImageWindow() = 0;
  virtual bool isShown() = 0;

 protected:
  virtual ~IVideoSlideOut() = default;
};

class IPreviewVideo {
 public:
  // The window the own camera picture is drawn into, inside window().
  virtual HWND videoImageWindow() = 0;
  virtual HWND window() = 0;

 protected:
  virtual ~IPreviewVideo() = default;
};

}  // namespace UI
}  // namespace VRQ
