/*
 * Shows one presence request and turns the user's answer into changes of the directory's pending,
 * allowed and blocked lists. Creation builds the controls and attaches the view to its controller;
 * showView then picks the window state from the preferences and may start flashing or slide in the
 * floater. Allow, block, postpone and close update the lists first, then the favourites, and close
 * the controller last, because that ends the window. A window timer drives the flashing, and a
 * scheduler timer sends the floater back.
 */
#include "UI/Presence/PresenceAuthorizationRequestWindow.h"

#include "Controller/Presence/PresenceAuthorizationRequestController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/Functor.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/Texts.h"
#include "Misc/TimerScheduler.h"
#include "Skin/SkinGlobals.h"
#include "UI/Presence/PresenceAuthorizationRules.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/PositioningManager.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace UI {

using Controller::PresenceAuthorizationRequestController;
using VRQ::Data::Directory;

namespace {

}  // namespace

// WM_CLOSE and the close button share OnClose, so both postpone the request. Allow, block and
// postpone have no entry here because OnCreate binds their clicks.
BEGIN_MESSAGE_MAP(PresenceAuthorizationRequestWindow, SkinFrameWnd)
  ON_WM_CLOSE()
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_SETFOCUS()
  ON_COMMAND(PresenceAuthorizationRequestWindow::Id::presenceAuthorizationCloseButton,
             &PresenceAuthorizationRequestWindow::OnClose)
  ON_BN_CLICKED(PresenceAuthorizationRequestWindow::Id::presenceAuthorizationRequestContactRequestClose,
                &PresenceAuthorizationRequestWindow::onContactRequestNotificationClose)
  END_MESSAGE_MAP()

  PresenceAuthorizationRequestWindow::PresenceAuthorizationRequestWindow(
      unsigned long viewId, PresenceAuthorizationRequestController* controller)
      : ManagedWindow(controller), floater_(this), viewId_(viewId), scheduler_(new VRQ::TimerScheduler) {
    // OnCreate uses controller_ and viewId_, so both are set in the initialiser list before create
    // runs.
    VRQ_ASSERT(controller_ != 0);
    create();
  }

PresenceAuthorizationRequestWindow::~PresenceAuthorizationRequestWindow() {
  // With the ID at zero, OnTimer ignores a flash tick that still arrives during teardown.
  flashTimerId_ = 0;
  scheduler_->cancel(hideTimer_);
  hideTimer_ = nullptr;
  // Takes the floater out of the positioning manager by its address, which has to happen while
  // floater_ still exists.
  onContactRequestNotificationClose();
  endWindow();
}

BOOL PresenceAuthorizationRequestWindow::PreCreateWindow(CREATESTRUCT& cs) {
  // A fixed-size pop-up: the skin draws its title and close box.
  cs.style &= ~static_cast<LONG>(WS_THICKFRAME | WS_MAXIMIZEBOX | WS_CAPTION);
  cs.style |= WS_POPUP | WS_BORDER | WS_MINIMIZEBOX;
  return SkinFrameWnd::PreCreateWindow(cs);
}

// The isShown test leaves a notification that is already out in place when skinning finishes.
void PresenceAuthorizationRequestWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  // The notification lives in the skin's layout but only ever shows as a
  // floater of its own.
  if (!floater_.isShown()) floater_.ShowWindow(SW_HIDE);
}

// Without a controller the address is empty; the contact look-up then finds nothing and
// addToFavorites returns early.
std::wstring PresenceAuthorizationRequestWindow::address() const {
  return controller_ != nullptr ? controller_->getContactAddress() : std::wstring();
}

std::wstring PresenceAuthorizationRequestWindow::requesterName() const {
  // The UI:: prefix is needed: inside the class the bare name finds this member and hides the free
  // function.
  return UI::requesterName(Directory::instance(), address());
}

int PresenceAuthorizationRequestWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreatePresenceAuthorizationRequestWindowException>(
      "PresenceAuthorizationRequestWindow creation failed.", [this] {
        // floaterClose_ gets no onClick here, since its click arrives through the message map.
        createChildren(
            this, child(notificationStatic_, Id::presenceAuthorizationRequestNotificationStatic, SkinStatic::TYPE_TEXT),
            child(allowButton_, Id::presenceAuthorizationRequestAllowButton)
                .onClick(&PresenceAuthorizationRequestWindow::onAllow),
            child(blockButton_, Id::presenceAuthorizationRequestBlockButton)
                .onClick(&PresenceAuthorizationRequestWindow::onBlock),
            child(postponeButton_, Id::presenceAuthorizationRequestPostponeButton)
                .onClick(&PresenceAuthorizationRequestWindow::onPostpone),
            child(addToFavoritesCheckbox_, Id::presenceAuthorizationRequestAddtoFavoritesCheckBox),
            child(floater_, Id::presenceAuthorizationRequestContactRequestFloater),
            child(floaterDisplayName_, Id::presenceAuthorizationRequestContactRequestDisplayName,
                  SkinStatic::TYPE_TEXT),
            child(floaterTitle_, Id::presenceAuthorizationRequestContactRequestTitle, SkinStatic::TYPE_TEXT),
            child(floaterClose_, Id::presenceAuthorizationRequestContactRequestClose));
      });
  // Comes after the children, so the controls exist by the time the controller learns of the view.
  if (controller_ != nullptr) controller_->viewAttached(viewId_);
  displayNotification();
  return 0;
}

// Called once, from OnCreate, so the text keeps the name the requester had at that moment.
void PresenceAuthorizationRequestWindow::displayNotification() {
  notificationStatic_.SetWindowText(
      formatString(Data::text(L"PRESENCEAUTHORIZATIONREQUEST_NOTIFICATION"), requesterName()).c_str());
}

// Ignores the requested show state and goes by the preferences. With pop-up mode 0, notification
// type 1 and the user in another of the client's windows, it opens minimised without activation,
// starts the flash timer and slides the notification in.
bool PresenceAuthorizationRequestWindow::showView(int) {
  Data::PresencePrefs& prefs = Data::PreferencesManager::instance().getPresencePrefs();
  const int popUpMode = prefs.getPopUpMode();
  const int notificationType = prefs.getNotificationType();
  // A request comes by itself: while the person works in another of the
  // client's windows the pop-up shows without the keyboard and flashes.
  const HWND active = ::GetActiveWindow();
  // GetActiveWindow sees just the calling thread's windows, so it is null while the user works in
  // another program; that counts as not in use, and mode 1 then asks for the foreground.
  const bool inUse = active != nullptr && active != m_hWnd;
  if (popUpMode == 1) {
    if (inUse) {
      ShowWindow(SW_SHOWNOACTIVATE);
    } else {
      SetForegroundWindow();
      ShowWindow(SW_SHOWNORMAL);
    }
  } else {
    ShowWindow(inUse ? SW_SHOWMINNOACTIVE : SW_SHOWMINIMIZED);
  }
  updateWindow();
  // The zero test keeps a repeated showView from restarting a running timer. If SetTimer fails,
  // the ID stays 0 and the next showView tries again.
  if ((CWnd::GetForegroundWindow() != this || IsIconic()) && flashTimerId_ == 0)
    flashTimerId_ = SetTimer(FLASH_TIMER_ID, FLASH_PERIOD_MS, nullptr);
  if (notificationType == 1 && popUpMode == 0) showSlideInNotification();
  return false;
}

void PresenceAuthorizationRequestWindow::showSlideInNotification() {
  floaterTitle_.SetWindowText(Data::text(L"PRESENCEAUTHORIZATIONREQUESTNOTIFICATION_TITLE").c_str());
  floaterTitle_.Invalidate();
  floaterDisplayName_.SetWindowText(
      formatString(Data::text(L"PRESENCE_AUTHORIZATION_REQUEST_SYSTRAYNOTIFICATION"), requesterName()).c_str());
  floaterDisplayName_.Invalidate();
  if (controller_ == nullptr) return;
  ViewManager& views = controller_->views();
  views.updatePositioningManager();
  RECT b{};
  floater_.getPositionRect(1, b);
  RECT place{};
  // The rectangle supplies just the size: edges 10, 20, 210 and 120 ask for 200 by 100. When no
  // place is found the notification is skipped, and no hide timer starts.
  if (!views.getPositioningManager().computeNextPositionWH(&floater_, b.right - b.left, b.bottom - b.top, place) ||
      IsRectEmpty(&place))
    return;
  floater_.placeOnScreen(place);
  floater_.show(false, nullptr);
  // Starts the slide; animationCompleted takes over when it ends.
  floater_.toggle();
}

void PresenceAuthorizationRequestWindow::updateWindow() {
  // Hides the offer for someone already among the favourites or friends; nothing here shows the
  // box again.
  if (isFavoriteAddress(Directory::instance(), address())) addToFavoritesCheckbox_.ShowWindow(SW_HIDE);
}

// Arriving at B starts the waiting time of 10 seconds, after which onNotificationTimeout toggles
// the floater back. That second slide ends with atB false, and the floater is hidden and its place
// released.
void PresenceAuthorizationRequestWindow::animationCompleted(SkinFloaterContainer* floater, bool atB) {
  if (atB) {
    // Cancelling first leaves one pending timeout at most.
    scheduler_->cancel(hideTimer_);
    hideTimer_ = scheduler_->schedule(
        bindToLife(life_, this, &PresenceAuthorizationRequestWindow::onNotificationTimeout),
        Skin::SkinGlobals::instance().getActionQueue(), ACE_Time_Value(NOTIFICATION_SECONDS), false);
  } else if (floater != nullptr) {
    hideNotification(*floater);
  }
}

void PresenceAuthorizationRequestWindow::onNotificationTimeout() {
  // The timer has fired, so its pointer is dropped before anything can try to cancel it.
  hideTimer_ = nullptr;
  floater_.toggle();
}

void PresenceAuthorizationRequestWindow::hideNotification(SkinFloaterContainer& floater) {
  floater.hide();
  if (controller_ != nullptr) controller_->views().getPositioningManager().removeComponent(&floater);
}

// Does nothing unless the floater is out, so the destructor can call it unconditionally.
void PresenceAuthorizationRequestWindow::onContactRequestNotificationClose() {
  if (floater_.isShown()) hideNotification(floater_);
}

// Each tick, 1500 ms apart, flashes the window until it is active or in front and not minimised;
// the next tick then restores the caption and ends the timer. The zero test drops a tick queued
// before KillTimer.
void PresenceAuthorizationRequestWindow::OnTimer(UINT_PTR id) {
  if (id != flashTimerId_ || flashTimerId_ == 0) return;
  const bool seen = CWnd::GetForegroundWindow() == this || CWnd::GetActiveWindow() == this;
  if (!seen || IsIconic()) {
    FlashWindow(TRUE);
    return;
  }
  FlashWindow(FALSE);
  KillTimer(flashTimerId_);
  flashTimerId_ = 0;
}

void PresenceAuthorizationRequestWindow::OnSetFocus(CWnd* oldWnd) {
  // Taking the focus ends the flashing at once instead of at the next tick.
  if (flashTimerId_ != 0) {
    KillTimer(flashTimerId_);
    flashTimerId_ = 0;
    FlashWindow(FALSE);
    flashWindowEx(GetSafeHwnd(), false, 0);
  }
  CWnd::OnSetFocus(oldWnd);
}

// The requester leaves the pending list before joining another, and each changed list is
// synchronised right after its change. The favourites box counts for a block as well as for an
// allowance.
void PresenceAuthorizationRequestWindow::answer(bool allow) {
  const std::wstring requester = address();
  Directory& directory = Directory::instance();
  directory.removeContactFromPendingList(requester);
  directory.synchPendingList();
  if (allow) {
    directory.addContactToAllowedList(requester);
    directory.synchAllowedList();
  } else {
    directory.addContactToBlockedList(requester);
    directory.synchBlockedList();
  }
  addToFavorites();
  // Ends this window and its controller: nothing of this object after it.
  if (controller_ != nullptr) controller_->close();
}

void PresenceAuthorizationRequestWindow::onAllow() { answer(true); }
void PresenceAuthorizationRequestWindow::onBlock() { answer(false); }

// Unlike answer, this modifies the pending entry instead of removing it, so the request stays on
// the list. A ticked favourites box is still honoured.
void PresenceAuthorizationRequestWindow::postponeSubscriptionRequest() {
  Directory& directory = Directory::instance();
  directory.modifyContactInPendingList(address(), true);
  directory.synchPendingList();
  addToFavorites();
}

void PresenceAuthorizationRequestWindow::onPostpone() {
  postponeSubscriptionRequest();
  if (controller_ != nullptr) controller_->close();
}

void PresenceAuthorizationRequestWindow::OnClose() {
  VRQ_ASSERT(controller_ != NULL);
  // Closing keeps the request for later. The controller ends this window
  // through the view manager; the default close would destroy it twice.
  postponeSubscriptionRequest();
  if (controller_ != nullptr) controller_->close();
}

// Runs before the controller is closed, because it reads the checkbox and needs a live window. An
// unknown requester becomes a new contact named by the address without its scheme; a known one is
// changed in place unless already a buddy or favourite.
void PresenceAuthorizationRequestWindow::addToFavorites() {
  const std::wstring requester = address();
  if (addToFavoritesCheckbox_.SendMessage(BM_GETCHECK, 0, 0) != BST_CHECKED || controller_ == nullptr ||
      requester.empty())
    return;
  Directory& directory = Directory::instance();
  Directory::Contact contact;
  const bool found = findContactBySipAddress(directory, requester, contact);
  if (!found) {
    contact.primaryContact = requester;
  } else if (contact.buddy || contact.favorite) {
    return;
  }
  contact.group.clear();
  contact.favorite = true;
  contact.buddy = false;
  if (!found) {
    contact.nickname = removeSipUrlScheme(requester);
    directory.addContact(contact);
  } else {
    // The contact is looked up by nickname, which is why the nickname of a known contact is left
    // as found.
    directory.modifyContact(contact.nickname, contact);
  }
}

void registerPresenceAuthorizationRequestView(ViewManager& views) {
  ViewKind kind;
  kind.many = true;
  // The lambda keeps a reference to views, which must outlive it. The cast from controllerData is
  // unchecked, so whoever opens this view must pass a pointer to a std::wstring.
  kind.makeController = [&views](const ViewCreation& creation) -> Controller::IController* {
    return new PresenceAuthorizationRequestController(views, static_cast<const std::wstring*>(creation.controllerData));
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new PresenceAuthorizationRequestWindow(
        creation.newId, static_cast<PresenceAuthorizationRequestController*>(creation.controller));
  };
  views.registerViewKind(PresenceAuthorizationRequestController::kViewId, kind);
}

}  // namespace UI
}  // namespace VRQ
