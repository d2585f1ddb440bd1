// The session window's reaction to the session's mode: a voice-mail call
// offers no messaging or sharing, and an emergency call locks the window to
// its call until the session ends.

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "UI/Session/InSessionWindow.h"

namespace VRQ {
namespace UI {

using Controller::InSessionController;

void InSessionWindow::onModeChanged() {
  if (controller_ == nullptr) return;
  const int mode = controller_->getControllerMode();
  CWnd* const actions[] = {&instMsgButton_, &sendFileButton_, &shareButton_};
  switch (mode) {
    case InSessionController::ModeVoiceMail:
      for (CWnd* button : actions) button->EnableWindow(FALSE);
      break;
    case InSessionController::ModeEmergency:
      for (CWnd* button : actions) button->EnableWindow(FALSE);
      stopButton_.EnableWindow(FALSE);
      imCollapsible_.collapse();
      shareCollapsible_.collapse();
      callButton_.EnableWindow(FALSE);
      // No button left to close the call section with.
      callCollapsible_.setButtonSize(0, 0);
      callCollapsible_.uncollapse();
      showTab(1, true);
      imTab_.EnableWindow(FALSE);
      shareTab_.EnableWindow(FALSE);
      break;
    case InSessionController::ModeCall:
    case InSessionController::ModeDuoline:
    case InSessionController::ModeDL3:
    case InSessionController::ModeCSTA:
      for (CWnd* button : actions) button->EnableWindow(TRUE);
      break;
    default:
      VRQ_ASSERT_MSG(false, "unknown mode: " << mode);
      break;
  }
}

}  // namespace UI
}  // namespace VRQ
