// The call dock's video: which window shows the current video call's remote
// video (the dock's own area, the slide-out beside the dock or free, the
// video component's full screen, or none) and the own preview, and the
// video component's notifications to the dock.

#include <afxwin.h>

#include "Controller/Session/InSessionController.h"
#include "Controls/ICollapsible.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "UI/CallDock/CallDock.h"
#include "UI/CallDock/CallDockViews.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/VideoStreamStatus.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQ {
namespace UI {

namespace {

// The network library's video window sizes.
constexpr int kSizeEmbedded = 1;
constexpr int kSizeFullScreen = 5;

const wchar_t* const kSizeTextKeys[] = {L"INSESSION_VIDEO_ATTACHED", L"INSESSION_VIDEO_RESIZABLE",
                                        L"INSESSION_VIDEO_FULLSCREEN"};

std::wstring sizeText(int index) { return formatString(Data::text(kSizeTextKeys[index])); }

}  // namespace

int CallDock::VideoWindowsLayout::defaultRemoteMode() {
  const int doubling = Net::Media::ZvVideo::TessalyVideoConfigurator::getDefDoubling();
  switch (doubling) {
    case 1:
    case 2:
    case 4: return VideoResizeble;
    case 5: return VideoAttached;
    case 6: return VideoFullScreen;
    default:
      VRQ_TRACE_ERROR("CallDock::VideoWindowsLayout::defaultRemoteMode: bad defDoubling in video configuration: "
                      << doubling);
      return VideoAttached;
  }
}

int CallDock::videoModeToDisplayIndex(int mode) {
  switch (mode) {
    case VideoEmbedded:
    case VideoAttached: return 0;
    case VideoResizeble: return 1;
    case VideoFullScreen: return 2;
    default: return -1;
  }
}

const CallDock::VideoWindowsLayout* CallDock::videoLayout(IDockedCall* call) const {
  auto it = videoLayouts_.find(call);
  return it != videoLayouts_.end() ? &it->second : nullptr;
}

void CallDock::setPreviewVideoWindow(IPreviewVideo* window) {
  previewVideoWindow_ = window;
  if (window != nullptr) videoWindows_.preview = window->videoImageWindow();
}

void CallDock::createVideoSlideOut() {
  if (videoSlideOutWindow_ != nullptr) return;
  // The new window registers itself through setVideoSlideOutWindow.
  Controller::ClientContext::current().callDockViews().createView(kVideoSlideOutView);
  if (videoSlideOutWindow_ == nullptr) {
    VRQ_ASSERT(videoSlideOutWindow_ != NULL);
    return;
  }
  if (getActiveDockableCall() == nullptr) VRQ_TRACE_ERROR("No dockable call");
  videoSlideOutWindow_->setVideoSize(remoteVideoSize_.cx, remoteVideoSize_.cy);
}

bool CallDock::hasRemoteVideo() {
  if (currentVideoCall_ == nullptr || currentVideoCall_ != getActiveDockableCall()) return false;
  const VideoWindowsLayout* layout = videoLayout(currentVideoCall_);
  return layout != nullptr && layout->hasRemote_;
}

int CallDock::getVideoMode() {
  const VideoWindowsLayout* layout = currentVideoCall_ != nullptr ? videoLayout(currentVideoCall_) : nullptr;
  return layout != nullptr ? layout->remoteMode_ : VideoWindowsLayout::defaultRemoteMode();
}

void CallDock::setVideoMode(int mode) {
  if (currentVideoCall_ == nullptr) {
    VRQ_TRACE_ERROR("CallDock::setVideoMode: no currentVideoCall_");
    return;
  }
  VideoWindowsLayout& windows = layoutOf(currentVideoCall_);
  VRQ_ASSERT(windows.hasRemote_);
  windows.remoteMode_ = mode;
  reconfigureVideoWindows(windows, false);
}

void CallDock::collapseVideoControls(bool collapse) {
  auto areaHeight = [this] {
    int x = 0, y = 0, width = 0, height = 0;
    if (videoContainer_.GetSafeHwnd() != nullptr) videoContainer_.getBounds(x, y, width, height);
    return height;
  };
  const int before = areaHeight();
  auto apply = [collapse](auto& control) { collapseIf(control, collapse); };
  apply(videoContainer_);
  apply(videoSizeButton_);
  apply(videoHideButton_);
  if (videoContainer_.GetSafeHwnd() == nullptr) return;
  // The video area has a height of its own between the call and the tool
  // row: laid out again, it takes that height (or gives it back), the rows
  // below it move, and the dock grows or shrinks by the difference.
  if (SkinContainer* main = getMainContainer()) main->updateLayout();
  const int change = areaHeight() - before;
  if (change != 0) resizeCallDock(0, change, nullptr);
}

// The preview window's outer size follows the picture so that its image
// shows the picture unscaled.
void CallDock::fitPreviewWindow() {
  VRQ_ASSERT(previewVideoSize_.cx != 0 && previewVideoSize_.cy != 0);
  const HWND window = previewVideoWindow_->window();
  const HWND image = previewVideoWindow_->videoImageWindow();
  RECT outer, client;
  if (window == nullptr || image == nullptr || !::GetWindowRect(window, &outer) || !::GetClientRect(image, &client))
    return;
  const int imageWidth = client.right - client.left, imageHeight = client.bottom - client.top;
  if (imageWidth == previewVideoSize_.cx && imageHeight == previewVideoSize_.cy) return;
  ::SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + previewVideoSize_.cx - imageWidth,
                 outer.bottom - outer.top + previewVideoSize_.cy - imageHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CallDock::reconfigureVideoWindows(VideoWindowsLayout& layout, bool previewOnly) {
  for (;;) {
    if (currentVideoCall_ == nullptr) {
      VRQ_ASSERT_MSG(false, "currentVideoCall_ is NULL");
      return;
    }
    if (layout.hasPreview_ && layout.showPreview_ && previewVideoWindow_ != nullptr) fitPreviewWindow();
    if (previewOnly) return;
    if (!layout.hasRemote_) {
      collapseVideoControls(true);
      if (videoSlideOutWindow_ != nullptr) {
        videoSlideOutWindow_->hide(true);
        videoWindows_.remote = dockVideoImage();
      }
      Controller::InSessionController::hideFullScreenVideo();
      return;
    }
    RECT docked{0, 0, 0, 0};
    switch (layout.remoteMode_) {
      case VideoEmbedded: {
        createVideoSlideOut();
        if (videoSlideOutWindow_ == nullptr) return;
        if (videoSlideOutWindow_->findDockedRect(docked) != 0) {
          layout.remoteMode_ = VideoAttached;
          continue;
        }
        videoSlideOutWindow_->hide(true);
        collapseVideoControls(false);
        videoWindows_.remote = dockVideoImage();
        break;
      }
      case VideoAttached: {
        createVideoSlideOut();
        if (videoSlideOutWindow_ == nullptr) return;
        const int side = videoSlideOutWindow_->findDockedRect(docked);
        if (side == 0) {
          layout.remoteMode_ = VideoEmbedded;
          continue;
        }
        videoSlideOutWindow_->hide(true);
        collapseVideoControls(true);
        videoSlideOutWindow_->showAttached(side, docked);
        // The slide-out found the room gone and put the video back in the dock.
        if (layout.remoteMode_ != VideoAttached) return;
        videoWindows_.remote = videoSlideOutWindow_->videoImageWindow();
        break;
      }
      case VideoResizeble:
        collapseVideoControls(true);
        createVideoSlideOut();
        if (videoSlideOutWindow_ == nullptr) return;
        videoSlideOutWindow_->showResizeable();
        videoWindows_.remote = videoSlideOutWindow_->videoImageWindow();
        break;
      case VideoFullScreen:
        collapseVideoControls(true);
        currentVideoCall_->setVideoSize(kSizeFullScreen);
        if (videoSlideOutWindow_ != nullptr) videoSlideOutWindow_->hide(true);
        return;
      case VideoHidden:
        collapseVideoControls(true);
        if (videoSlideOutWindow_ != nullptr) {
          videoSlideOutWindow_->hide(true);
          videoWindows_.remote = dockVideoImage();
        }
        return;
      default:
        VRQ_TRACE_ERROR("Bad remoteMode_: " << layout.remoteMode_);
        return;
    }
    currentVideoCall_->setCallControllerWindows(&videoWindows_);
    currentVideoCall_->setVideoSize(kSizeEmbedded);
    return;
  }
}

void CallDock::onVideoSizeChanged(unsigned index) {
  if (currentVideoCall_ == nullptr) return;
  VideoWindowsLayout& layout = layoutOf(currentVideoCall_);
  if (index <= 3)
    layout.remoteMode_ = static_cast<int>(index) + 1;
  else
    VRQ_TRACE_ERROR("Bad index: " << index);
  reconfigureVideoWindows(layout, false);
}

void CallDock::onRemoteVideoCloseButton() { onVideoSizeChanged(3); }

void CallDock::toggleRemoteVideoWindow(bool show) {
  if (currentVideoCall_ == nullptr) return;
  VideoWindowsLayout& layout = layoutOf(currentVideoCall_);
  layout.remoteMode_ = show ? VideoAttached : VideoHidden;
  reconfigureVideoWindows(layout, false);
}

void CallDock::toggleCameraPreview() {
  if (currentVideoCall_ == nullptr) return;
  VideoWindowsLayout& layout = layoutOf(currentVideoCall_);
  layout.showPreview_ = !layout.showPreview_;
  reconfigureVideoWindows(layout, true);
  currentVideoCall_->toggleCameraPreview();
}

void CallDock::startCamera() {
  IDockedCall* active = getActiveDockableCall();
  if (controller_ != nullptr && controller_->videoAllowed() && active != nullptr) active->startCallViewCamera();
}

void CallDock::stopCamera() {
  if (IDockedCall* active = getActiveDockableCall()) active->stopCallViewCamera();
}

CommandNode CallDock::getVideoMenuCommands() {
  IDockedCall* active = getActiveDockableCall();
  const bool canStart = active != nullptr && active->getCallViewStartCameraActive();
  const bool canStop = active != nullptr && active->getCallViewStopCameraActive();
  CommandNode root;
  root.defaultValues();
  auto add = [&root](int id, const wchar_t* key, bool enabled, Functor action) {
    CommandNode entry;
    entry.defaultValues();
    entry.id = id;
    entry.text = formatString(Data::text(key));
    entry.enabled = enabled;
    entry.action = action;
    root.addChild(entry);
  };
  add(0, L"MAKECALL_MAKEVIDEOCALL", isVideoEnabled(), makeFunctor(this, &CallDock::startVideoCall));
  if (canStop)
    add(1, L"CALLDOCK_STOP_CAMERA", true, makeFunctor(this, &CallDock::stopCamera));
  else
    add(1, L"CALLDOCK_START_CAMERA", canStart, makeFunctor(this, &CallDock::startCamera));
  add(2, L"CALLDOCK_PREVIEW_CAMERA", canStop, makeFunctor(this, &CallDock::toggleCameraPreview));
  if (hasRemoteVideo()) {
    const VideoWindowsLayout* layout = videoLayout(currentVideoCall_);
    add(3, L"CALLDOCK_SHOW_CAMERA", layout != nullptr && layout->remoteMode_ == VideoHidden,
        makeFunctor(this, &CallDock::toggleRemoteVideoWindow, true));
  }
  return root;
}

void CallDock::onVideoButton() {
  POINT cursor;
  if (!::GetCursorPos(&cursor)) {
    VRQ_TRACE_ERROR("Unable to find cursor position. GetLastError():" << ::GetLastError());
    return;
  }
  videoContextMenu_.setCommand(getVideoMenuCommands());
  videoContextMenu_.showContextMenu(cursor);
}

void CallDock::updateVideoSizeButtonText() {
  const int index = videoModeToDisplayIndex(getVideoMode());
  if (index == -1) return;
  videoSizeIndex_ = index;
  const std::wstring text = sizeText(index);
  if (videoSizeButton_.GetSafeHwnd() != nullptr) videoSizeButton_.SetWindowText(text.c_str());
  if (videoSlideOutWindow_ != nullptr) videoSlideOutWindow_->updateVideoSizeButtonText(text);
}

CommandNode CallDock::videoSizeCommands(const std::function<void(unsigned)>& choose) {
  const int current = videoModeToDisplayIndex(getVideoMode());
  const std::wstring fullScreen = Data::text(L"INSESSION_VIDEO_FULLSCREEN");
  CommandNode root;
  root.defaultValues();
  for (int index = 0; index < 3; ++index) {
    if (index == current) continue;
    const std::wstring text = sizeText(index);
    if (!fullScreenVideoCapable_ && text == fullScreen) continue;
    CommandNode entry;
    entry.defaultValues();
    entry.id = index;
    entry.text = text;
    entry.action = makeFunctor(choose, static_cast<unsigned>(index));
    root.addChild(entry);
  }
  return root;
}

void CallDock::onVideoSizeButton() {
  videoSizeContextMenu_.setCommand(videoSizeCommands([this](unsigned index) { onVideoSizeChanged(index); }));
  RECT button{0, 0, 0, 0};
  if (videoSizeButton_.GetSafeHwnd() != nullptr) videoSizeButton_.GetWindowRect(&button);
  videoSizeContextMenu_.showContextMenu(POINT{button.left, button.bottom});
}

void CallDock::onVideoStatusChanged(IDockedCall* call, int status) {
  VideoWindowsLayout& layout = layoutOf(call);
  using CC = Controller::CallController;
  switch (status) {
    case CC::VS_Direction0:
    case CC::VS_Message1:
      if (call != currentVideoCall_) return;
      layout.hasPreview_ = false;
      layout.hasRemote_ = false;
      reconfigureVideoWindows(layout, false);
      return;
    case CC::VS_Direction2:
    case CC::VS_Direction1:
    case CC::VS_Direction3:
      currentVideoCall_ = call;
      layout.hasPreview_ = status != CC::VS_Direction2;
      layout.hasRemote_ = status != CC::VS_Direction1;
      // A call that only sends shows its preview at once, selected or not;
      // remote video waits until its call is the one shown.
      if (status == CC::VS_Direction1 || call == getActiveDockableCall()) reconfigureVideoWindows(layout, false);
      return;
    default: return;
  }
}

void CallDock::onCallStatusChanged(IDockedCall* call, int status) {
  // Only the video call's layout follows a call's status; the row follows
  // through onDockInfoChanged.
  if (call == nullptr || call != currentVideoCall_) return;
  VideoWindowsLayout& layout = layoutOf(call);
  switch (status) {
    case 8:
      updateCallListVisibility(callListMode_);
      // Held here or there, the video stops the same way.
      [[fallthrough]];
    case 9:
      layout.hasRemote_ = false;
      layout.hasPreview_ = false;
      reconfigureVideoWindows(layout, false);
      return;
    case 10:
    case 20:
    case 22:
      layout.hasRemote_ = false;
      layout.hasPreview_ = false;
      reconfigureVideoWindows(layout, false);
      videoLayouts_.erase(call);
      currentVideoCall_ = nullptr;
      return;
    default: return;
  }
}

void CallDock::updateVideoStatus(IDockedCall*, int status) {
  const VideoStreamStatus decoded = getVideoStreamStatus(status);
  if (decoded.state != VideoStreamStatus::Regular) return;
  // Precedence calls never go full screen.
  const bool mlpp =
      controller_ != nullptr && (controller_->getEnabledFeatures() & VRQ::Data::ServicePackage::Precedence) != 0;
  fullScreenVideoCapable_ = decoded.fullScreenCapable && !mlpp;
}

LRESULT CallDock::onVIDRTPNotifyVideoResolution(WPARAM which, LPARAM size) {
  const int width = LOWORD(size), height = HIWORD(size);
  if (which != 0) {
    previewVideoSize_ = SIZE{width, height};
    return 0;
  }
  remoteVideoSize_ = SIZE{width, height};
  if (videoSlideOutWindow_ != nullptr && currentVideoCall_ != nullptr && getActiveDockableCall() == currentVideoCall_)
    videoSlideOutWindow_->setVideoSize(width, height);
  return 0;
}

LRESULT CallDock::onVIDRTPNotifySizeChanged(WPARAM oldSize, LPARAM newSize) {
  if (currentVideoCall_ == nullptr) return 0;
  VideoWindowsLayout& layout = layoutOf(currentVideoCall_);
  const bool wasWindowed = oldSize == 1 || oldSize == 2 || oldSize == 3 || oldSize == 9;
  if (wasWindowed && (newSize == 0 || newSize == 4)) {
    if (videoSlideOutWindow_ != nullptr && videoSlideOutWindow_->isShown()) return 0;
    layout.remoteMode_ = VideoAttached;
    reconfigureVideoWindows(layout, false);
  } else if (newSize == 9) {
    if (layout.remoteMode_ == VideoFullScreen) return 0;
    layout.remoteMode_ = VideoHidden;
    reconfigureVideoWindows(layout, false);
    layout.remoteMode_ = VideoFullScreen;
  } else if (newSize == 1 || newSize == 2 || newSize == 3) {
    if (layout.remoteMode_ == VideoFullScreen) return 0;
    const int remembered = layout.remoteMode_ == VideoAttached ? VideoResizeble : layout.remoteMode_;
    layout.remoteMode_ = VideoHidden;
    reconfigureVideoWindows(layout, false);
    layout.remoteMode_ = remembered;
  }
  return 0;
}

}  // namespace UI
}  // namespace VRQ
