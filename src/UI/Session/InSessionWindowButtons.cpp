// The session window's buttons, its video size combo and menu, the
// full-screen call controls over the video, files dropped on the window,
// the redial request and the face the USB keypad drives.

#include <kernel/fileattributes.h>

#include <string>

#include "Controller/Calls/CallController.h"
#include "Controller/IM/InstantMessageController.h"
#include "Controls/ICollapsible.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "UI/CallView/CallView.h"
#include "UI/CallView/PrecedenceLevels.h"
#include "UI/IM/InstantMessageView.h"
#include "UI/Session/InSessionWindow.h"
#include "UI/Session/InSessionWindowKeypad.h"
#include "UI/Session/SessionWindowServices.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/VideoStreamStatus.h"

namespace VRQ {
namespace UI {

using Controller::InSessionController;

namespace {

const wchar_t kFullScreenText[] = L"INSESSION_VIDEO_FULLSCREEN";

}  // namespace

bool InSessionWindow::isVideoEnabled() { return services_->videoEnabled(); }

bool InSessionWindow::isEmergencyCall() {
  Controller::CallController* call = controller_ != nullptr ? controller_->getCallController() : nullptr;
  // The status says so from the first moment of the call, the flag until it ends.
  return call != nullptr && (call->isEmergencyCall() || call->getCallStatus() == 7);
}

bool InSessionWindow::hasCallUnderWay() {
  if (controller_ == nullptr || !controller_->inActiveCall()) return false;
  // A session that has had no call yet (one opened for instant messages)
  // counts as in a call by its status, but has no call to show.
  Controller::CallController* call = controller_->getCallController();
  return call == nullptr || !call->isCallIdle() || call->isCallAlive();
}

int InSessionWindow::chosenPrecedence() { return UI::chosenPrecedence(precedenceComboBox_); }

void InSessionWindow::onStopButton() {
  if (controller_ != nullptr) controller_->stopSession(true);
}

void InSessionWindow::onCallButton() {
  if (controller_ == nullptr) return;
  const int telvox = services_->telvoxMode();
  if (hasCallUnderWay()) {
    // Open but under the conversation, the call comes back to the front
    // rather than closing out of sight.
    if (hasToggleButtons_)
      collapseIf(callCollapsible_, !callCollapsible_.getCollapsedState());
    else if (callCollapsible_.getCollapsedState() || sectionCovered(callCollapsible_))
      bringSectionForward(callCollapsible_);
    else
      callCollapsible_.collapse();
    return;
  }
  if ((telvox == 2 || telvox == 4 || telvox == 5) && controller_->isRemotePartyInParkListWindow()) {
    services_->showView(kParkListWindowID, IManagedView::SHOW);
    controller_->findAndSelectParkedCall();
    return;
  }
  const int precedence =
      (services_->enabledFeatures() & VRQ::Data::ServicePackage::Precedence) != 0 ? chosenPrecedence() : -1;
  controller_->makeCall(windowTextOf(subjectEdit_), Net::MlppResourcePriority(precedence));
}

void InSessionWindow::onInstMsgButton() {
  Controller::InstantMessageController* im =
      controller_ != nullptr ? controller_->getInstantMessageController() : nullptr;
  if (im == nullptr) {
    VRQ_TRACE_ERROR("This session does not support instant messages.");
    return;
  }
  if (!im->inActiveIM()) {
    controller_->startIM();
    return;
  }
  // Open but under another section, the conversation comes back to the
  // front rather than closing out of sight.
  if (imCollapsible_.getCollapsedState() || sectionCovered(imCollapsible_)) {
    bringSectionForward(imCollapsible_);
    if (imView_ && !imView_->isEmoticonPopupVisible()) imView_->setFocusOnMessageEdit();
  } else {
    imCollapsible_.collapse();
  }
}

void InSessionWindow::onSendFileButton() {
  if (controller_ != nullptr) controller_->onSendFile();
}
void InSessionWindow::onSendClipboardButton() {
  if (controller_ != nullptr) controller_->onTransferClipboard();
}
void InSessionWindow::onShareWhiteboardButton() {
  if (controller_ != nullptr) controller_->onShareWhiteBoard();
}
void InSessionWindow::onSendWebpushButton() {
  if (controller_ != nullptr) controller_->onSendWebPage();
}

void InSessionWindow::onShareButton() {
  if (shareCollapsible_.getCollapsedState() || sectionCovered(shareCollapsible_))
    bringSectionForward(shareCollapsible_);
  else
    shareCollapsible_.collapse();
}

void InSessionWindow::onVideoPreviewButton() {
  if (controller_ != nullptr) controller_->onVideoPreview();
}
void InSessionWindow::onVideoPauseButton() {
  if (controller_ != nullptr) controller_->onVideoPause();
}

void InSessionWindow::onVideoSizeChangeMenuCommand(UINT id) {
  const int size = static_cast<int>(id) - kMenuVideoEmbedded + 1;
  if (size < 1 || size > 5) {
    VRQ_ASSERT_MSG(false, "bad size selection " << size);
    return;
  }
  applyVideoSize(size);
}

void InSessionWindow::onVideoSizeChanged() {
  const int index = videoSizeCombo_.GetCurSel() < 0 ? 0 : videoSizeCombo_.GetCurSel();
  if (index > 4) {
    VRQ_ASSERT_MSG(false, "bad size selection " << index + 1 << " index " << index);
    return;
  }
  applyVideoSize(index + 1);
}

void InSessionWindow::applyVideoSize(int size) {
  if (controller_ == nullptr) return;
  if (convergedSession_) {
    if (Controller::ConvergedCallController* converged = controller_->getConvergedCallController())
      converged->setVideoWindowSize(size);
    return;
  }
  if (Controller::CallController* call = controller_->getCallController()) call->setVideoWindowSize(size);
}

void InSessionWindow::onVideoStreamStatus(int code) {
  if (controller_ == nullptr) return;
  const VideoStreamStatus status = getVideoStreamStatus(code);
  const bool precedence = (services_->enabledFeatures() & VRQ::Data::ServicePackage::Precedence) != 0;
  const std::wstring fullScreenText = Data::text(kFullScreenText);
  auto fullScreenEntry = [&]() { return videoSizeCombo_.FindStringExact(-1, fullScreenText.c_str()); };
  const bool dropped = videoSizeCombo_.GetDroppedState() != FALSE;
  bool changed = false;

  if (status.state == VideoStreamStatus::FullScreenEntered && InSessionController::isFullScreenVideoVisible()) {
    controller_->fullScreenVideo_ = true;
    changed = true;
  } else if (status.state == VideoStreamStatus::FullScreenLeft && !InSessionController::isFullScreenVideoVisible()) {
    controller_->fullScreenVideo_ = false;
    changed = true;
  } else if (status.fullScreenKnown && status.isVideoFullScreen() != controller_->fullScreenVideo_) {
    controller_->fullScreenVideo_ = status.isVideoFullScreen();
    changed = true;
    if (controller_->fullScreenVideo_ && !InSessionController::isFullScreenVideoVisible()) {
      if (status.fullScreenCapable && fullScreenEntry() == CB_ERR && !precedence)
        videoSizeCombo_.AddString(fullScreenText.c_str());
      videoSizeCombo_.SetCurSel(VideoStreamStatus::FullScreenSizeIndex);
      onVideoSizeChanged();
    }
  }
  if (status.state == VideoStreamStatus::Regular) {
    const int entry = fullScreenEntry();
    if (status.fullScreenCapable && entry == CB_ERR && !precedence)
      videoSizeCombo_.AddString(fullScreenText.c_str());
    else if (!status.fullScreenCapable && entry != CB_ERR)
      videoSizeCombo_.removeItem(entry);
  }
  if (!dropped && videoSizeCombo_.GetCurSel() != status.sizeIndex &&
      status.sizeIndex != VideoStreamStatus::FullScreenSizeIndex)
    videoSizeCombo_.SetCurSel(status.sizeIndex);
  if (!convergedSession_) {
    for (int id = kMenuVideoEmbedded; id <= kMenuVideoFullScreen; ++id)
      checkedMenuItem(&menus_[VideoMenu], &menuItems_[VideoMenu], id, false);
    checkedMenuItem(&menus_[VideoMenu], &menuItems_[VideoMenu], kMenuVideoEmbedded + status.sizeIndex, true);
  }
  if (!changed) return;
  if (controller_->fullScreenVideo_) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "InSessionWindow::onVideoStreamStatus status=" << code);
    if (!dropped) videoSizeCombo_.SetCurSel(VideoStreamStatus::FullScreenSizeIndex);
    if (!convergedSession_) checkedMenuItem(&menus_[VideoMenu], &menuItems_[VideoMenu], kMenuVideoFullScreen, true);
    showFullScreenCallControls();
  } else {
    fullScreenCallControls_.hide();
    showView(IManagedView::SHOW);
  }
}

void InSessionWindow::showFullScreenCallControls() { showFullScreenFloater(fullScreenCallControls_, 2, 0); }
void InSessionWindow::showFullScreenHold() { showFullScreenFloater(fullScreenHoldNotification_, 3, 1); }

void InSessionWindow::showFullScreenFloater(SkinFloaterContainer& floater, int startCorner, int orientation) {
  if (floater.isShown()) return;
  RECT b{};
  floater.getPositionRect(1, b);
  RECT place{};
  if (!services_->fullScreenPlace(startCorner, orientation, b.right - b.left, b.bottom - b.top, place)) return;
  const int dx = place.left - b.left;
  const int dy = place.top - b.top;
  RECT a{};
  floater.getPositionRect(0, a);
  ::OffsetRect(&a, dx, dy);
  ::OffsetRect(&b, dx, dy);
  floater.setPositionRect(0, a);
  floater.setPositionRect(1, b);
  floater.show(true, ::FindWindowW(L"VIDRTPREMOTEFULLSCREENCLASS", nullptr));
  floater.toggle();
}

void InSessionWindow::onFullScreenHold() {
  InSessionController::setFocusFullScreenVideo();
  if (Controller::CallController* call = callView_ ? callView_->getController() : nullptr) call->onHoldCommand();
}

void InSessionWindow::onFullScreenHangup() {
  InSessionController::setFocusFullScreenVideo();
  if (Controller::CallController* call = callView_ ? callView_->getController() : nullptr) call->hangUp();
  if (convergedSession_ && controller_ != nullptr)
    if (Controller::ConvergedCallController* converged = controller_->getConvergedCallController()) converged->hangUp();
}

void InSessionWindow::onFullScreenMute() {
  InSessionController::setFocusFullScreenVideo();
  if (Controller::CallController* call = callView_ ? callView_->getController() : nullptr) call->onMuteCommand();
}

void InSessionWindow::onFullScreenStartCamera() {
  InSessionController::setFocusFullScreenVideo();
  if (Controller::CallController* call = callView_ ? callView_->getController() : nullptr) call->startCamera();
  if (convergedSession_ && controller_ != nullptr)
    if (Controller::ConvergedCallController* converged = controller_->getConvergedCallController())
      converged->toggleCamera(true);
}

void InSessionWindow::onFullScreenStopCamera() {
  InSessionController::setFocusFullScreenVideo();
  if (Controller::CallController* call = callView_ ? callView_->getController() : nullptr) call->stopCamera();
  if (convergedSession_ && controller_ != nullptr)
    if (Controller::ConvergedCallController* converged = controller_->getConvergedCallController())
      converged->toggleCamera(false);
}

std::list<std::wstring> InSessionWindow::droppedFiles(HDROP drop) {
  std::list<std::wstring> files;
  const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    // Each path is read at its own length: a long path stays whole.
    const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
    std::wstring path(length + 1, L'\0');
    path.resize(::DragQueryFileW(drop, i, &path[0], length + 1));
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) continue;
    files.push_back(path);
  }
  return files;
}

void InSessionWindow::OnDropFiles(HDROP drop) {
  const std::list<std::wstring> files = droppedFiles(drop);
  if (controller_ != nullptr) controller_->onSendFiles(files);
  ::DragFinish(drop);
}

LRESULT InSessionWindow::onDropFilesMessage(WPARAM drop, LPARAM) {
  OnDropFiles(reinterpret_cast<HDROP>(drop));
  return 0;
}

void InSessionWindow::onCollapseIMRequest(bool collapse) {
  if (collapse) {
    imCollapsible_.collapse();
    imTabButton_.EnableWindow(FALSE);
    if (currentTab_ == 2) showAvailableTab();
    return;
  }
  if (controller_ == nullptr) return;
  if ((services_->enabledFeatures() & VRQ::Data::ServicePackage::InstantMessaging) != 0 &&
      (controller_->getMultimediaFeaturesSupport() || services_->multimediaOverride()))
    imTabButton_.EnableWindow(TRUE);
}

void InSessionWindow::onRedialRequest(const Net::MlppResourcePriority& precedence) {
  if (controller_ == nullptr || hasCallUnderWay()) return;
  controller_->makeCall(windowTextOf(subjectEdit_), precedence);
}

void InSessionWindow::callOnRedialRequest() { onRedialRequest(Net::MlppResourcePriority(-1)); }

bool InSessionWindow::isActiveCallView() { return ::GetForegroundWindow() == m_hWnd && getCallView() != nullptr; }

USBKeypadHandler::IKeypadCallView* InSessionWindow::getCallView() {
  if (!callView_) return nullptr;
  if (!keypadCallView_) keypadCallView_ = std::make_unique<KeypadCallView>(*callView_);
  return keypadCallView_.get();
}

USBKeypadHandler::IKeypadCall* InSessionWindow::getCallController() {
  Controller::CallController* call = callView_ ? callView_->getController() : nullptr;
  if (call == nullptr) return nullptr;
  if (!keypadCall_ || &keypadCall_->call_ != call) keypadCall_ = std::make_unique<KeypadCall>(*call);
  return keypadCall_.get();
}

void InSessionWindow::keypadHideView() { showView(IManagedView::HIDE); }
void InSessionWindow::keypadShowView() { showView(IManagedView::SHOW); }
void InSessionWindow::keypadActivateView() { SetActiveWindow(); }

}  // namespace UI
}  // namespace VRQ
