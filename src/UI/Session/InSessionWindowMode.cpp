// What the session window switches when its controller's mode changes, when
// the features the session may use change, and on the call's and the
// conversation's event statuses.

#include "Controller/Calls/CallController.h"
#include "Misc/DbgMsg.h"
#include "UI/CallView/CallView.h"
#include "UI/Session/InSessionWindow.h"
#include "UI/Session/SessionWindowServices.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace UI {

using Controller::InSessionController;

namespace {

using Package = Data::ServicePackage;

}  // namespace

// Brings buttons, tabs, sections and menu entries into line with the session through three entry
// points. The mode sets the broad layout, the feature mask combined with the remote party's
// abilities decides what is offered, and event codes update marks, call commands and the
// full-screen controls. The last two write to menus_ and menuItems_ through the shared helpers,
// and skip this in a converged session, which has no menu bar. They also end by bringing the
// precedence chooser up to date. Tabs are numbered: 1 is the call, 2 the messages and 3 sharing.
void InSessionWindow::onModeChanged() {
  if (controller_ == nullptr) return;
  const int mode = controller_->getControllerMode();
  CollapsibleButton* actions[] = {&instMsgButton_,       &sendFileButton_,    &shareWhiteboardButton_,
                                  &sendClipboardButton_, &sendWebpushButton_, &shareButton_};
  ContactImage* photos[] = {&contactPhoto_, &sysTrayCallPhoto_, &sysTrayIMPhoto_, &sysTraySharePhoto_};
  switch (mode) {
    case InSessionController::ModeVoiceMail:
      for (CollapsibleButton* each : actions) each->EnableWindow(FALSE);
      for (ContactImage* each : photos) each->ShowWindow(SW_HIDE);
      voiceMailImage_.ShowWindow(SW_SHOW);
      break;
    case InSessionController::ModeEmergency:
      for (CollapsibleButton* each : actions) each->EnableWindow(FALSE);
      stopButton_.EnableWindow(FALSE);
      voiceMailImage_.ShowWindow(SW_HIDE);
      imCollapsible_.collapse();
      shareCollapsible_.collapse();
      callButton_.EnableWindow(FALSE);
      // The call section stays open for the whole emergency call.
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
      for (CollapsibleButton* each : actions) each->EnableWindow(TRUE);
      for (ContactImage* each : photos) each->ShowWindow(SW_SHOW);
      voiceMailImage_.ShowWindow(SW_HIDE);
      break;
    default:
      VRQ_ASSERT_MSG(false, "unknown mode: " << mode);
      break;
  }
}

// Recomputes the state from the current features and remote party instead of applying a
// difference, so it can run repeatedly. Sections 3, 4 and 6 have three outcomes: offered and
// usable, offered but unusable with this party (EnableWindow(FALSE)), and not offered
// (enable(false)).
void InSessionWindow::onEnabledFeaturesChanged() {
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ == nullptr) return;
  std::uint32_t features = services_->enabledFeatures();
  // What the session has no controller for stays off, whatever the service
  // package offers.
  if (!imView_) features &= ~static_cast<std::uint32_t>(Package::InstantMessaging);
  if (!services_->sharingJoined(controller_)) features &= ~static_cast<std::uint32_t>(Package::Collaboration);
  const bool converged = convergedSession_;
  auto menuOf = [this](MenuId which) { return &menus_[which]; };
  auto itemsOf = [this](MenuId which) { return &menuItems_[which]; };
  // Submenu entries are found by their popup's handle, the id createMenus gave them, so the handle
  // has to be read from the current menu and not kept from an earlier build.
  auto handleOf = [this](MenuId which) { return reinterpret_cast<INT_PTR>(menus_[which].GetSafeHmenu()); };
  auto showEntry = [&](MenuId which, INT_PTR id, bool show) {
    if (!converged) showMenuItem(menuOf(which), itemsOf(which), id, show);
  };

  // 1. Calls.
  const bool calls = (features & Package::Calls) != 0;
  callButton_.enable(calls);
  showEntry(MainMenu, handleOf(CallMenu), calls);
  showEntry(MainMenu, handleOf(SettingsMenu), calls);
  showEntry(ViewMenu, kMenuCallTab, calls);
  callTabButton_.enable(calls);
  // The view object can exist without a window, and ShowWindow needs a valid handle, so both are
  // tested.
  if (callView_ && ::IsWindow(callView_->GetSafeHwnd())) callView_->ShowWindow(calls ? SW_SHOW : SW_HIDE);
  if (!calls) subjectContainer_.collapse();

  // 2. Multimedia and a party that is a telephone number.
  const bool multimedia = controller_->getMultimediaFeaturesSupport() || services_->multimediaOverride();
  // A tel address rules out files and sharing below. The message section does not test it, but the
  // whole action menu is hidden for such a party.
  const bool telephone =
      getSipUrlScheme(controller_->getRemotePartyInfo().getSipAddress()) == SipProtocol::Tel;

  // 3. Instant messages.
  const bool im = (features & Package::InstantMessaging) != 0;
  if (im && multimedia) {
    instMsgButton_.enable(true);
    imTabButton_.enable(true);
    sysTrayReplyWithIM_.EnableWindow(TRUE);
    // The layout is recomputed only when the reply button really changes between collapsed and
    // open.
    if (sysTrayReplyWithIM_.getCollapsedState()) {
      sysTrayReplyWithIM_.uncollapse();
      sysTrayCall_.updateLayout();
    }
    showEntry(ViewMenu, kMenuIMTab, true);
    showEntry(ActionMenu, handleOf(IMActionMenu), true);
  } else if (im) {
    // Messages are in the package but this party cannot take them: the reply button is greyed yet
    // keeps its place, while the branch for a missing feature collapses it.
    instMsgButton_.EnableWindow(FALSE);
    sysTrayReplyWithIM_.EnableWindow(FALSE);
    imCollapsible_.collapse();
    imTabButton_.EnableWindow(FALSE);
    // The message tab is no longer available, so a window showing it has to move to another tab.
    if (currentTab_ == 2) showAvailableTab();
    showEntry(ViewMenu, kMenuIMTab, false);
    showEntry(ActionMenu, handleOf(IMActionMenu), false);
  } else {
    instMsgButton_.enable(false);
    imTabButton_.enable(false);
    sysTrayReplyWithIM_.EnableWindow(FALSE);
    if (!sysTrayReplyWithIM_.getCollapsedState()) {
      sysTrayReplyWithIM_.collapse();
      sysTrayCall_.updateLayout();
    }
    showEntry(ViewMenu, kMenuIMTab, false);
    showEntry(ActionMenu, handleOf(IMActionMenu), false);
    if (currentTab_ == 2) showAvailableTab();
  }

  // 4. Sending files.
  const bool files = (features & Package::SendFile) != 0;
  // With SendFile in the package, a SIP party with multimedia gets the button, one without gets it
  // greyed, and a telephone number is treated as if the feature were missing. The menu entry shows
  // in the first case only.
  if (files && !telephone && multimedia) {
    sendFileButton_.enable(true);
    showEntry(ShareActionMenu, kMenuSendFile, true);
  } else if (files && !telephone) {
    sendFileButton_.EnableWindow(FALSE);
    showEntry(ShareActionMenu, kMenuSendFile, false);
  } else {
    sendFileButton_.enable(false);
    showEntry(ShareActionMenu, kMenuSendFile, false);
  }

  // 5. The other sharing commands.
  const bool shareable = !telephone && multimedia;
  // Each entry needs its own feature bit as well as a capable party: for a telephone number
  // shareable is false and these three are hidden whatever the bits say.
  showEntry(ShareActionMenu, kMenuSendWebPage, shareable && (features & Package::SendWebPage) != 0);
  showEntry(ShareActionMenu, kMenuSendWhiteboard, shareable && (features & Package::ShareWhiteboard) != 0);
  showEntry(ShareActionMenu, kMenuTransferClipboard, shareable && (features & Package::TransferClipboard) != 0);

  // 6. The sharing section.
  const bool sharing = (features & Package::Collaboration) != 0;
  // Pairs each button with its feature bit, so that the three branches below treat the buttons
  // alike.
  struct {
    CollapsibleButton* button;
    std::uint32_t bit;
  } const sharingButtons[] = {{&sendWebpushButton_, Package::SendWebPage},
                              {&shareWhiteboardButton_, Package::ShareWhiteboard},
                              {&sendClipboardButton_, Package::TransferClipboard}};
  // Collaboration was already masked out above if the session has not joined sharing, so sharing
  // here means both offered and joined.
  if (sharing && shareable) {
    shareButton_.enable(true);
    shareTabButton_.enable(true);
    for (const auto& each : sharingButtons) each.button->enable((features & each.bit) != 0);
    showEntry(ViewMenu, kMenuShareTab, true);
    showEntry(ActionMenu, handleOf(ShareActionMenu), true);
  } else if (sharing && !telephone) {
    shareButton_.EnableWindow(FALSE);
    shareCollapsible_.collapse();
    shareTabButton_.EnableWindow(FALSE);
    // Touches only buttons whose feature is in the package.
    for (const auto& each : sharingButtons)
      if ((features & each.bit) != 0) each.button->EnableWindow(FALSE);
    if (currentTab_ == 3) showAvailableTab();
    showEntry(ViewMenu, kMenuShareTab, false);
    showEntry(ActionMenu, handleOf(ShareActionMenu), false);
  } else {
    shareButton_.enable(false);
    shareTabButton_.enable(false);
    for (const auto& each : sharingButtons) each.button->enable(false);
    showEntry(ViewMenu, kMenuShareTab, false);
    showEntry(ActionMenu, handleOf(ShareActionMenu), false);
    if (currentTab_ == 3) showAvailableTab();
  }

  // 7. The action menu, when there is anything to do in it.
  showEntry(MainMenu, handleOf(ActionMenu),
            !telephone && (features & (Package::InstantMessaging | Package::Collaboration)) != 0);

  // 8. The precedence chooser, for the next call.
  updatePrecedenceForFeatures(features);
  onUpdateStatusDisplay();
  // Paints the pending changes at once instead of waiting for the next paint message.
  UpdateWindow();
}

// Cases leave with break, not return, because the precedence update after the switch has to see
// the code too, even for a converged session.
void InSessionWindow::onEventStatusChanged(int code) {
  VRQ_TRACE_FUNCTION_ARGS("code=" << code);
  const bool converged = convergedSession_;
  CMenu* call = &menus_[CallMenu];
  MenuItems* callItems = &menuItems_[CallMenu];
  auto check = [&](MenuId which, int id, bool on) {
    if (!converged) checkedMenuItem(&menus_[which], &menuItems_[which], id, on);
  };
  // Unlike check, this has no test for a converged session, so callers must make it first. Decline
  // is a submenu and is therefore addressed by its handle.
  auto ringingCommands = [&](bool enable) {
    for (int id : {kMenuAnswer, kMenuIgnore, kMenuRedirect}) enableMenuItem(call, callItems, id, enable);
    enableMenuItem(call, callItems, reinterpret_cast<INT_PTR>(menus_[DeclineMenu].GetSafeHmenu()), enable);
  };
  // May be null when the window has no call view or the view has no controller; the held case
  // tests it before asking for the status.
  Controller::CallController* panel = callView_ ? callView_->getController() : nullptr;
  switch (code) {
    case InSessionController::EventMuted:
    case InSessionController::EventUnmuted:
      fullScreenMuteButton_.setChecked(code == InSessionController::EventMuted);
      check(CallMenu, kMenuMute, code == InSessionController::EventMuted);
      break;
    case InSessionController::EventHeld:
      fullScreenHoldButton_.setChecked(true);
      // Only a hold during full-screen video needs more than the marks. Status 8 leaves full
      // screen, status 9 stays there and shows the hold notice, and other statuses change nothing
      // further.
      if (controller_ != nullptr && controller_->fullScreenVideo_ && panel != nullptr) {
        if (panel->getCallStatus() == 8) {
          // Held here: the full-screen video gives way to the window.
          controller_->fullScreenVideo_ = false;
          fullScreenCallControls_.hide();
          fullScreenHoldNotification_.hide();
          showView(IManagedView::SHOW);
        } else if (panel->getCallStatus() == 9) {
          showFullScreenHold();
        }
      }
      check(CallMenu, kMenuHold, true);
      break;
    case InSessionController::EventCallEnd:
      fullScreenHoldNotification_.hide();
      fullScreenHoldButton_.setChecked(false);
      check(CallMenu, kMenuHold, false);
      break;
    case InSessionController::EventIncomingCall:
      if (!converged) {
        ringingCommands(true);
        // The order matters: enableCallMenuCommands(false) treats the window as idle and enables
        // Call, so the next line has to grey it again while the incoming call rings.
        enableCallMenuCommands(false);
        enableMenuItem(call, callItems, kMenuCall, false);
      }
      break;
    case InSessionController::EventTimeStampsOn:
    case InSessionController::EventTimeStampsOff:
      check(IMActionMenu, kMenuTimeStamps, code == InSessionController::EventTimeStampsOn);
      break;
    case InSessionController::EventActive:
      // A connected call starts from a clean state: the hold notice goes, and the full-screen mute
      // and hold buttons are released whatever they showed before.
      fullScreenHoldNotification_.hide();
      fullScreenMuteButton_.setChecked(false);
      fullScreenHoldButton_.setChecked(false);
      if (!converged) {
        check(CallMenu, kMenuHold, false);
        // Answer, Ignore, Redirect and Decline apply only while ringing, so they are greyed before
        // the in-call commands are enabled.
        ringingCommands(false);
        enableCallMenuCommands(true);
      }
      // Once the call is active, an open tray pop-up has served its purpose and is closed.
      if (activeFloater_ != nullptr) onSysTrayCloseButton();
      break;
    case InSessionController::EventQualityLow:
    case InSessionController::EventQualityHigh:
      check(SettingsMenu, kMenuHighQuality, code == InSessionController::EventQualityLow);
      check(SettingsMenu, kMenuLowQuality, code == InSessionController::EventQualityHigh);
      break;
    case InSessionController::EventPreempted:
      fullScreenHoldNotification_.hide();
      fullScreenMuteButton_.setChecked(false);
      fullScreenHoldButton_.setChecked(false);
      // A converged session has only its full-screen controls reset; the tabs and sections below
      // are left alone.
      if (converged) break;
      // The window is brought up on the call tab before the other tabs are disabled, so the user
      // is not left on a tab that can no longer be used.
      showView(IManagedView::SHOW);
      showTab(1, true);
      // The list type is spelled out because the buttons' addresses may differ in type and must
      // convert to a common CWnd pointer.
      for (CWnd* each : std::initializer_list<CWnd*>{&imTabButton_, &shareTabButton_, &instMsgButton_, &sendFileButton_,
                                                     &shareWhiteboardButton_, &sendClipboardButton_,
                                                     &sendWebpushButton_, &shareButton_})
        each->EnableWindow(FALSE);
      // Testing the state first avoids collapsing a section that is already closed.
      if (!imCollapsible_.getCollapsedState()) imCollapsible_.collapse();
      if (!shareCollapsible_.getCollapsedState()) shareCollapsible_.collapse();
      break;
    case InSessionController::EventCallDone:
      fullScreenHoldNotification_.hide();
      // Clears the flag so that a hold event in a later call does not act as if full-screen video
      // were still running.
      if (controller_ != nullptr) controller_->fullScreenVideo_ = false;
      break;
    default:
      break;
  }
  // Runs for unknown codes as well; the callee acts only on the incoming, active and call-end
  // codes.
  updatePrecedenceForEvent(code);
}

}  // namespace UI
}  // namespace VRQ
