#pragma once
// The controller of an on-demand presence window: one contact's presence
// asked for once, told to the window as it comes. An automatic presence
// (the contact away by itself) is told only after a guard delay, unless a
// newer report comes first.

#include <string>

#include "Controller/Presence/AdhocPresenceQuery.h"
#include "Misc/Liveness.h"
#include "Misc/TimerScheduler.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
struct Timer;
namespace Controller {

class InstantPresenceController : public IController,
                                  public VRQ::Data::EnabledFeaturesHelper,
                                  public AdhocPresenceQuery {
 public:
  using Id = Skin::ControlId;
  typedef VRQ::Data::Directory::Contact Contact;

  // The window, told of each presence report.
  class IPresenceChangedListener {
   public:
    virtual ~IPresenceChangedListener() = default;
    virtual void onPresenceChanged(int state, const std::wstring& note) = 0;
    virtual void onPresenceDisabled() = 0;
  };

  // Asks the contact's presence at once (a contact without a SIP address is
  // never asked for). Null: no contact.
  explicit InstantPresenceController(const Contact* contact);
  ~InstantPresenceController() override;

  // ---- IController ----
  void viewAttached() override;
  void viewDetached() override;

  void attachWindow(int viewId);
  int getViewId() const { return viewId_; }
  Contact getContact() const { return contact_; }
  bool isPresenceEnabled() const;
  void setPresenceChangedListener(IPresenceChangedListener* listener);
  // The report reaches the window; the contact shows it from now on.
  void notifyPresenceChange(int state, const std::wstring& note);
  // Ends the query and leaves the window manager; with `destroyView` the
  // view goes too and this controller is deleted.
  void close(bool destroyView);

  // ---- AdhocPresenceQuery ----
  void onSubscribeError(const VRQ::Net::ServicePackages::Subscription& subscription, int error) override;
  void onPresenceChange(const VRQ::Net::ServicePackages::PresenceChange& change) override;
  void onPresenceInfoLoss(const std::wstring& address) override;
  void onTerminalNotifyReceived(const std::wstring& address) override;

 private:
  void cancelGuardTimer();

  Contact contact_;
  int viewId_ = -1;
  IPresenceChangedListener* listener_ = nullptr;
  TimerScheduler scheduler_;
  Timer* guardTimer_ = nullptr;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
