#pragma once
// The one way to open an on-demand presence window for a contact: a second
// request for a contact whose window still waits for presence is warned
// about, one whose window shows presence brings it forward, and no more
// windows than the client ini allows are open at once. The window and its
// controller tell it when a wait ends and when a window goes.

#include <list>
#include <map>
#include <string>

#include "Skin/ControlIds.h"
#include "vrqdata/Directory.h"

namespace VRQ {
namespace UI {

class InstantPresenceWindowManager {
 public:
  using Id = Skin::ControlId;
  enum : unsigned long {
    invalidViewId = 0xffbadbad,
  };

  // What the manager asks of the rest of the client; tests put in their own.
  class IViews {
   public:
    virtual ~IViews() = default;
    // The new window's id, or invalidViewId.
    virtual unsigned long createView(unsigned long viewId, void* data) = 0;
    virtual void showView(unsigned long viewId, int showState) = 0;
    virtual void infoBox(const std::wstring& text, const std::wstring& title, int icon) = 0;
  };

  static InstantPresenceWindowManager& instance();
  InstantPresenceWindowManager();
  virtual ~InstantPresenceWindowManager();
  InstantPresenceWindowManager(const InstantPresenceWindowManager&) = delete;
  InstantPresenceWindowManager& operator=(const InstantPresenceWindowManager&) = delete;

  // Null puts the view manager and the shared boxes back. Not owned.
  void setViews(IViews* views);

  // True when the request was taken care of (a new window, the warning, or
  // the open window brought forward); false when no window could be opened.
  bool addWaitingContact(const VRQ::Data::Directory::Contact& contact);
  bool isWaitingContact(const VRQ::Data::Directory::Contact& contact) const;
  bool isManagedContact(const VRQ::Data::Directory::Contact& contact) const;
  // The contact's wait is over; with `alsoManaged` its window goes too.
  void removeWaitingContact(const VRQ::Data::Directory::Contact& contact, bool alsoManaged);
  void removeManagedContact(const VRQ::Data::Directory::Contact& contact);

  // The windows counted against the limit.
  int getOpenWindows() const { return openWindows_; }

 private:
  using Waiting = std::list<VRQ::Data::Directory::Contact>;
  using Managed = std::map<std::wstring, unsigned long>;
  Waiting::const_iterator findWaiting(const std::wstring& address) const;
  Managed::const_iterator findManaged(const std::wstring& address) const;
  IViews& views();

  Waiting waitingContacts_;
  Managed managedContacts_;  // by SIP address as given: the window's view id
  // Raised when a window is made, lowered whenever a contact leaves
  // managedContacts_.
  int openWindows_ = 0;
  IViews* views_ = nullptr;
};

}  // namespace UI
}  // namespace VRQ
