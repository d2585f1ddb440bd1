// The session window's arrival: coming forward, appearing minimised and
// flashing on the task bar, the notification floaters; its show states and
// the placement it keeps between sessions.

#include "Controller/Calls/CallController.h"
#include "Controls/ICollapsible.h"
#include "Misc/DbgMsg.h"
#include "UI/CallView/CallView.h"
#include "UI/IM/ConversationFrameShow.h"
#include "UI/IM/InstantMessageView.h"
#include "UI/Session/InSessionWindow.h"
#include "UI/Session/SessionWindowRules.h"
#include "UI/Session/SessionWindowServices.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "vrqmisc/TextWrap.h"

namespace VRQ {
namespace UI {

using Controller::InSessionController;

void InSessionWindow::onActivated(const FeatureActivation& record) {
  SessionWindowRules::ArrivalInput in;
  in.features = record.features;
  in.local = record.local;
  in.notify = record.notify;
  in.imPopUpMode = services_->imPopUpMode();
  in.imNotificationType = services_->imNotificationType();
  in.callPopUpMode = services_->callPopUpMode();
  in.callNotificationType = services_->callNotificationType();
  in.fileNotificationType = services_->fileNotificationType();
  Controller::CallController* call = controller_ != nullptr ? controller_->getCallController() : nullptr;
  if (call != nullptr) {
    const Net::MlppResourcePriority& priority = call->getCallInfo().priority;
    in.precedenceAboveRoutine = priority.hasPriority() && !services_->isRoutinePrecedence(priority);
    in.pickupOffer = call->getCallInfo().pickupCall;
  }
  in.otherFullScreenVideo = services_->otherFullScreenVideo(controller_);
  in.bypassClientDoNotDisturb = services_->bypassClientDoNotDisturb();
  in.doNotDisturb = services_->doNotDisturb();
  in.emoticonPopup = imView_ && imView_->isEmoticonPopupVisible();
  const SessionWindowRules::Arrival arrival = SessionWindowRules::decideArrival(in);

  if (arrival.minimiseAndFlash) {
    if (!IsWindowVisible()) showView(IManagedView::MINIMIZE);
    if (!(::GetForegroundWindow() == m_hWnd && !IsIconic())) startFlashing();
  } else if (arrival.comeForward) {
    if (IsIconic() && services_->flashWhenMinimized()) {
      FlashWindow(TRUE);
    } else if (record.notify) {
      showView(IManagedView::SHOW);
      if (record.local) SetActiveWindow();
    } else {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "InSessionWindow::onActivated calling ShowWindow, id=" << windowId_);
      ShowWindow(SW_SHOW);
    }
  }

  SkinFloaterContainer* chosen = nullptr;
  const unsigned bits = record.features;
  if (bits & InSessionController::FeatureCall) {
    if (record.active) {
      if (convergedSession_)
        showAvailableTab();
      else
        showTab(1, false);
      // Without tabs a skin may lay the call section where the conversation
      // is: a call coming to a messaging session comes in front of it, so
      // its ringing and controls are seen.
      if (hasToggleButtons_ || convergedSession_)
        callCollapsible_.uncollapse();
      else
        bringSectionForward(callCollapsible_);
    } else {
      callCollapsible_.collapse();
    }
    chosen = &sysTrayCall_;
  }
  if (bits & (InSessionController::FeatureOutgoingIM | InSessionController::FeatureIncomingIM)) {
    if (record.active) {
      const bool switched = showTab(2, false);
      imCollapsible_.uncollapse();
      const bool active = ::GetActiveWindow() == m_hWnd;
      if (imView_ && ((!hasToggleButtons_ && active) ||
                      (hasToggleButtons_ && !in.emoticonPopup && (switched || (active && currentTab_ == 2)))))
        imView_->setFocusOnMessageEdit();
      if (record.local) {
        if (!IsZoomed()) ShowWindow(SW_RESTORE);
        ShowWindow(SW_SHOW);
      }
    } else {
      imCollapsible_.collapse();
    }
    if (chosen == nullptr) chosen = &sysTrayIM_;
  }
  if (bits & InSessionController::FeatureCollaboration) {
    if (record.active) {
      showTab(3, false);
      if (!IsWindowVisible()) {
        if (record.notify) {
          showView(IManagedView::SHOW);
          if (record.local) SetActiveWindow();
        } else {
          VRQ_TRACE(DbgMsg::AdvUserLogId, "InSessionWindow::onActivated calling ShowWindow, id=" << windowId_);
          ShowWindow(SW_SHOW);
        }
      }
      shareCollapsible_.uncollapse();
    } else {
      shareCollapsible_.collapse();
    }
    if (chosen == nullptr) chosen = &sysTrayShare_;
  }
  if (bits & InSessionController::FeaturePrecedence) {
    onPrecedenceActivated(record.active, record.local);
    if (chosen == nullptr) chosen = &sysTrayCall_;
  }
  if (bits & InSessionController::FeatureSubject) {
    collapseIf(subjectContainer_, !record.active);
    if (chosen == nullptr) chosen = &sysTrayCall_;
  }
  if (activeFloater_ == nullptr) activeFloater_ = chosen;

  // While another session shows full-screen video only a call may float.
  if (in.otherFullScreenVideo && activeFloater_ != nullptr && activeFloater_ != &sysTrayCall_) {
    if (notificationTimer_ != 0) KillTimer(notificationTimer_);
    notificationTimer_ = 0;
    hideNotification(activeFloater_);
    activeFloater_ = nullptr;
  }
  if (arrival.slideIn && (!notificationShown_ || in.otherFullScreenVideo) && activeFloater_ != nullptr &&
      !arrival.quiet)
    slideFloaterIn();
  notificationShown_ = true;
}

void InSessionWindow::slideFloaterIn() {
  // The skin puts the one close button in each floater, so skinning leaves
  // it in the last of them: it goes along with the floater that shows.
  if (sysTrayClose_.GetSafeHwnd() != nullptr && activeFloater_->GetSafeHwnd() != nullptr &&
      ::GetParent(sysTrayClose_.m_hWnd) != activeFloater_->m_hWnd)
    ::SetParent(sysTrayClose_.m_hWnd, activeFloater_->m_hWnd);
  UI::slideFloaterIn(*activeFloater_, *services_);
}

void InSessionWindow::startFlashing() {
  if (flashTimer_ == 0) flashTimer_ = SetTimer(kFlashTimer, kFlashPeriodMs, nullptr);
}

void InSessionWindow::stopFlashing() {
  if (flashTimer_ == 0) return;
  KillTimer(flashTimer_);
  flashTimer_ = 0;
  FlashWindow(FALSE);
  flashWindowEx(m_hWnd, false, 0);
}

void InSessionWindow::animationCompleted(SkinFloaterContainer* floater, bool atB) {
  if (atB)
    notificationTimer_ = SetTimer(kNotificationTimer, kNotificationStayMs, nullptr);
  else
    hideNotification(floater);
}

void InSessionWindow::hideNotification(SkinFloaterContainer* floater) {
  if (floater == nullptr) return;
  floater->hide();
  services_->forgetFloater(floater);
}

void InSessionWindow::OnTimer(UINT_PTR id) {
  if (id == kFlashTimer && flashTimer_ != 0) {
    const bool inFront = ::GetForegroundWindow() == m_hWnd || ::GetActiveWindow() == m_hWnd;
    if (!inFront || IsIconic()) {
      FlashWindow(TRUE);
      return;
    }
    stopFlashing();
    return;
  }
  if (id == kNotificationTimer) {
    KillTimer(kNotificationTimer);
    notificationTimer_ = 0;
    VRQ_ASSERT_MSG(activeFloater_ != NULL, "Notification timer fired, but no notification was active");
    if (activeFloater_ != nullptr) activeFloater_->toggle();
  }
}

void InSessionWindow::OnSetFocus(CWnd* old) {
  stopFlashing();
  SkinFrameWnd::OnSetFocus(old);
}

void InSessionWindow::onSysTrayCloseButton() {
  VRQ_ASSERT(activeFloater_ != NULL);
  if (notificationTimer_ != 0) KillTimer(notificationTimer_);
  notificationTimer_ = 0;
  hideNotification(activeFloater_);
}

void InSessionWindow::onNotifOpen() {
  onSysTrayCloseButton();
  showView(IManagedView::SHOW);
}

void InSessionWindow::sendToCallPanel(int command) {
  if (callView_ && ::IsWindow(callView_->GetSafeHwnd()))
    callView_->SendMessage(WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
}

void InSessionWindow::onCallNotifAnswer() {
  onSysTrayCloseButton();
  showView(IManagedView::SHOW);
  sendToCallPanel(CallView::Id::callViewAnswerButton);
}

void InSessionWindow::onCallNotifReplyWithIM() {
  onSysTrayCloseButton();
  showView(IManagedView::SHOW);
  sendToCallPanel(5178);
}

void InSessionWindow::onCallNotifIgnore() {
  onSysTrayCloseButton();
  sendToCallPanel(5179);
}

void InSessionWindow::onCallNotifDecline() {
  onSysTrayCloseButton();
  sendToCallPanel(CallView::kDeclineMenuDecline);
  // The declined call's session ends as its stop button ends it.
  SendMessage(WM_COMMAND, MAKEWPARAM(Id::inSessionStopButton, BN_CLICKED), 0);
}

void InSessionWindow::onNewUnmodifiedMessage(const std::wstring& message) {
  if (firstMessageShown_) return;
  // Markup first, entities after: an escaped bracket stays a bracket.
  std::wstring shown = message;
  std::size_t first = 0;
  std::size_t last = 0;
  while (findDelimiterPair(shown, L'<', L'>', 0, first, last)) shown.erase(first, last - first + 1);
  sysTrayIMText_.SetWindowText(unEscapeXml(shown, false).c_str());
  firstMessageShown_ = true;
}

LRESULT InSessionWindow::onUpdateSysTrayButtons(WPARAM, LPARAM) {
  if (callView_)
    callView_->mirrorIncomingCallButtons(&sysTrayCallAnswer_, &sysTrayReplyWithIM_, &sysTrayCallIgnore_,
                                         &sysTrayCallDecline_);
  return 0;
}

bool InSessionWindow::showView(int showState) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "InSessionWindow::showView, state=" << showState);
  if (showState != IManagedView::SHOW) {
    if (showState == IManagedView::MINIMIZE) restoreFirstShownState();
    return showConversationFrameState(*this, showState);
  }
  const int status = callStatus();
  // The window does not jump over its own full-screen video.
  if (controller_ != nullptr && controller_->fullScreenVideo_ && (status == 6 || status == 7 || status == 9))
    return false;
  if (IsIconic() && services_->flashWhenMinimized()) {
    FlashWindow(TRUE);
    return false;
  }
  if (IsIconic()) ShowWindow(SW_RESTORE);
  if (!restoreFirstShownState()) {
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    services_->applyAlwaysOnTop(m_hWnd);
  }
  ShowWindow(SW_SHOW);
  return false;
}

bool InSessionWindow::restoreFirstShownState() {
  if (!services_->standardTheme() || !restoreOnFirstShow_) return false;
  restoreOnFirstShow_ = false;
  restoreWindowState();
  return true;
}

void InSessionWindow::saveWindowState() {
  if (!services_->standardTheme()) return;
  // The size saved leaves the share section out.
  shareCollapsible_.collapse();
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(&placement);
  const RECT& r = placement.rcNormalPosition;
  const SessionWindowRules::SavedPlacement saved =
      SessionWindowRules::placementToSave(r.left, r.top, r.right, r.bottom, IsZoomed() != FALSE);
  services_->savePlacement(SessionWindowServices::Placement{saved.x, saved.y, saved.width, saved.height, saved.state});
}

void InSessionWindow::restoreWindowState() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(&placement);
  SessionWindowServices::Placement saved;
  // Without a saved state the window stays where it was made: at the
  // default place, which its first show settles. Applying the placement
  // read back pinned it to the screen's corner, over the main window.
  if (!services_->savedPlacement(saved)) return;
  if (saved.state == 2) {
    placement.rcNormalPosition = RECT{saved.x, saved.y, saved.x + saved.width, saved.y + saved.height};
    SetWindowPlacement(&placement);
    maximizeOnRestore_ = true;
    return;
  }
  // The position is the one the window got; only the size is kept.
  SetWindowPos(&CWnd::wndTop, 0, 0, saved.width, saved.height, SWP_NOMOVE | SWP_NOACTIVATE);
  services_->applyAlwaysOnTop(m_hWnd);
}

}  // namespace UI
}  // namespace VRQ
