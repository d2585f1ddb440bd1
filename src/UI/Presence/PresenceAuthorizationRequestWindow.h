#pragma once
// The pop-up of one incoming request to watch the user's presence: allow,
// block or postpone it, optionally adding the requester to the favourites.
// Opened minimised it flashes until seen, and may slide a notification in
// near the tray.

#include <memory>

#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinFloaterContainer.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinStatic.h"
#include "Misc/Liveness.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
class TimerScheduler;
struct Timer;
namespace Controller {
class PresenceAuthorizationRequestController;
}
namespace UI {

class ViewManager;

class PresenceAuthorizationRequestWindow
    : public ManagedWindow<SkinFrameWnd, Controller::PresenceAuthorizationRequestController>,
      public SkinFloaterContainer::IAnimationListener {
 public:
  using Id = Skin::ControlId;
  static const UINT_PTR FLASH_TIMER_ID = 10;
  static const UINT FLASH_PERIOD_MS = 1500;
  static const int NOTIFICATION_SECONDS = 10;

  PresenceAuthorizationRequestWindow(unsigned long viewId,
                                     Controller::PresenceAuthorizationRequestController* controller);
  ~PresenceAuthorizationRequestWindow() override;

  bool showView(int showState) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  void doneSkinning() override;
  void animationStarted(SkinFloaterContainer*, bool) override {}
  void animationCompleted(SkinFloaterContainer* floater, bool atB) override;

  // The requester as the pop-up names it: the nickname of the contact with
  // that very address, otherwise the address.
  std::wstring requesterName() const;
  bool isFlashing() const { return flashTimerId_ != 0; }
  bool isNotificationShown() const { return floater_.isShown(); }

  SkinStatic notificationStatic_;
  SkinButton allowButton_;
  SkinButton blockButton_;
  SkinButton postponeButton_;
  SkinCheckbox addToFavoritesCheckbox_;
  SkinFloaterContainer floater_;
  SkinStatic floaterDisplayName_;
  SkinStatic floaterTitle_;
  SkinButton floaterClose_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSetFocus(CWnd* oldWnd);
  afx_msg void onAllow();
  afx_msg void onBlock();
  afx_msg void onPostpone();
  afx_msg void onContactRequestNotificationClose();
  DECLARE_MESSAGE_MAP()

 private:
  void displayNotification();
  void updateWindow();
  void showSlideInNotification();
  void addToFavorites();
  void postponeSubscriptionRequest();
  void answer(bool allow);
  void hideNotification(SkinFloaterContainer& floater);
  void onNotificationTimeout();
  std::wstring address() const;

  unsigned long viewId_;
  UINT_PTR flashTimerId_ = 0;
  Timer* hideTimer_ = nullptr;
  std::unique_ptr<VRQ::TimerScheduler> scheduler_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

// The view manager's row for the request pop-up: one pop-up per request.
void registerPresenceAuthorizationRequestView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
