#pragma once
// The seam between the call dock and the calls docked in it. The docked
// call view implements IDockedCall beside its IDockClient face and tells the
// dock what its row shows through IDockInfoChanged whenever its party,
// session or call status changes; the dock gives each call ICallDock, what
// the call asks of the dock that holds it.

#include <string>

class CWnd;

namespace VRQ {
namespace Controller {
class CallController;
}
namespace Net {
struct VideoWindows;
}
namespace UI {

class CallView;
class IDockClient;
class IDockedCall;
class IManagedView;

class IDockInfoChanged {
 public:
  virtual void onDockInfoChanged(IDockedCall* call, int callStatus, const std::wstring& displayName,
                                 bool conference) = 0;

 protected:
  virtual ~IDockInfoChanged() = default;
};

class ICallDock {
 public:
  // The dock's video windows, handed to the call's controller.
  virtual Net::VideoWindows* getVideoWindows() = 0;
  // Every call status change of a docked call (the call controller's values).
  virtual void onCallStatusChanged(IDockedCall* call, int status) = 0;
  virtual void refreshMultimediaButtons(bool multimedia) = 0;
  virtual void showDialpad() = 0;
  virtual void onBacktoMainCallListButton() = 0;
  virtual IDockedCall* getActiveDockableCall() = 0;
  // A docked call's transfer or conference panel opened or closed: the dock
  // folds away the room an active call keeps for them while both are closed.
  virtual void onCallPanelsChanged(IDockedCall*) {}
  // The dock's window, its managed-view and its dock-client faces.
  virtual CWnd* dockWindow() = 0;
  virtual IManagedView* dockView() = 0;
  virtual IDockClient* dockClient() = 0;
  // ---- Video ----
  // Every video status of a docked call (the call controller's values).
  virtual void onVideoStatusChanged(IDockedCall* call, int status) = 0;
  // Every video-stream status of a docked call, raw.
  virtual void updateVideoStatus(IDockedCall* call, int status) = 0;
  virtual void updateVideoSizeButtonText() = 0;
  // Shows the current video call's remote video beside the dock, or hides it.
  virtual void toggleRemoteVideoWindow(bool show) = 0;

 protected:
  virtual ~ICallDock() = default;
};

class IDockedCall {
 public:
  // False while the call is parked and must leave the dock.
  virtual bool keepInDock() = 0;
  virtual void setKeepInDock(bool keep) = 0;
  // 0 an ordinary call; 1 and 2 the two kinds of call offered for pickup.
  virtual int getPickupCallType() = 0;
  virtual bool isParkedCall() = 0;
  virtual bool getCurrentConferenceStatus() = 0;
  // The call status (the call controller's values).
  virtual int getCurrentDisplayStatus() = 0;
  virtual std::wstring getCurrentDisplayName() = 0;
  // The status text; may be empty.
  virtual std::wstring getCurrentStatus() = 0;
  // The call panel and its controller; either may be null.
  virtual CallView* getCallView() = 0;
  virtual Controller::CallController* getCallController() = 0;
  // The dock that holds the call, or null.
  virtual void setCallDock(ICallDock* dock) = 0;
  virtual void addDockInfoListener(IDockInfoChanged* listener) = 0;
  virtual void removeDockInfoListener(IDockInfoChanged* listener) = 0;
  virtual bool hasDockInfoListener(IDockInfoChanged* listener) = 0;
  // ---- Video, passed on to the call's controller ----
  virtual void setCallControllerWindows(Net::VideoWindows* windows) = 0;
  // A video window size of the network library (1 embedded ... 5 full screen).
  virtual void setVideoSize(int size) = 0;
  virtual void toggleCameraPreview() = 0;
  // The call panel's camera, as its start and stop commands offer it; a
  // call without a panel offers neither.
  virtual bool getCallViewStartCameraActive() { return false; }
  virtual bool getCallViewStopCameraActive() { return false; }
  virtual void startCallViewCamera() {}
  virtual void stopCallViewCamera() {}
  // SW_SHOW or SW_HIDE for the call's own preview button.
  virtual void showHideVideoPreviewButton(int /*showCommand*/) {}
  // The call panel's window (its commands are window messages), or null.
  virtual HWND callPanelWindow() = 0;
  // The call panel's pickup button.
  virtual void pickUpCall() = 0;

 protected:
  virtual ~IDockedCall() = default;
};

}  // namespace UI
}  // namespace VRQ
