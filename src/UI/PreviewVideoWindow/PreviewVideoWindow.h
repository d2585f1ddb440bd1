#pragma once
// The preview of the own camera in the docked skin mode: a small window of
// its own around the image the video component draws the camera into. The
// call dock hands that image to the call and sizes the window to the
// picture; closing the window turns the preview off.

#include "Controls/SkinFileImage.h"
#include "Controls/SkinFrameWnd.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/CallDock/IDockVideoWindows.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class PreviewVideoController;
}
namespace UI {

class CallDock;
class ViewManager;

class PreviewVideoWindow : public ManagedWindow<SkinFrameWnd, Controller::PreviewVideoController>,
                           public IPreviewVideo {
 public:
  using Id = Skin::ControlId;
  enum {
    kViewId = 6283,
  };

  // Registers itself with the dock once its window exists.
  PreviewVideoWindow(Controller::PreviewVideoController* controller, CallDock* callDock);
  ~PreviewVideoWindow() override;

  SkinFileImage& getVideoImage() { return videoImage_; }
  bool showView(int showState) override;

  // ---- IPreviewVideo ----
  HWND videoImageWindow() override { return videoImage_.GetSafeHwnd(); }
  HWND window() override { return GetSafeHwnd(); }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnClose();
  afx_msg void OnSysCommand(UINT id, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  SkinFileImage videoImage_;
  CallDock* callDock_;
};

void registerPreviewVideoView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
