#pragma once
// The controller of the presence-authorization lists window: keeps its
// tabs supplied with the server's allowed, blocked and pending lists and
// the active watchers, keeps those lists free of conflicts, and applies the
// user's moves between them.

#include <string>
#include <vector>

#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PresenceAuthorizationManager.h"
#include "vrqnetwork/PresenceListeners.h"

namespace VRQ {
namespace UI {
class ViewManager;
}
namespace Controller {

// The server-held lists as the authorization windows change them. The
// program's are the directory's; tests record the calls.
class IAuthorizationLists {
 public:
  using Entries = std::vector<VRQ::Net::XCAPTypes::ListEntry>;
  virtual ~IAuthorizationLists() = default;
  virtual Entries getAllowedList() const = 0;
  virtual Entries getBlockedList() const = 0;
  virtual Entries getPendingList() const = 0;
  virtual void addContactToAllowedList(const std::wstring& address) = 0;
  virtual void addContactToBlockedList(const std::wstring& address) = 0;
  virtual void removeContactFromAllowedList(const std::wstring& address) = 0;
  virtual void removeContactFromBlockedList(const std::wstring& address) = 0;
  virtual void removeContactFromPendingList(const std::wstring& address) = 0;
  virtual void synchAllowedList() = 0;
  virtual void synchBlockedList() = 0;
  virtual void synchPendingList() = 0;
  // The signed-in user's own address, without its scheme.
  virtual std::wstring getUserSipAddress() const = 0;
};

// The directory's lists and the account's address.
IAuthorizationLists& directoryAuthorizationLists();

class PresenceAuthorizationForListsController : public IController,
                                                public VRQ::Data::Directory::IXDMListsInfoHandler,
                                                public VRQ::Data::PresenceAuthorizationManager::IHandler,
                                                public VRQ::Data::Directory::IPresRulesHandler {
 public:
  using Entries = IAuthorizationLists::Entries;

  class IPresenceAuthorizationForListsView {
   public:
    virtual ~IPresenceAuthorizationForListsView() = default;
    virtual void onAllowedListUpdated(const Entries& list) = 0;
    virtual void onBlockedListUpdated(const Entries& list) = 0;
    virtual void onPendingListUpdated(const Entries& list) = 0;
    virtual void onActiveListUpdated(const Entries& list) = 0;
    virtual void onPresRulesUpdated() = 0;
    virtual void onListsError(int error) = 0;
  };

  static constexpr unsigned long kViewId = Skin::ControlId::presenceAuthorizationForListsWindowID;

  explicit PresenceAuthorizationForListsController(UI::ViewManager& views);
  // Tests give their own lists, directory and watcher manager.
  PresenceAuthorizationForListsController(UI::ViewManager* views, IAuthorizationLists& lists,
                                          VRQ::Data::Directory& directory,
                                          VRQ::Data::PresenceAuthorizationManager& watchers);
  ~PresenceAuthorizationForListsController() override;
  PresenceAuthorizationForListsController(const PresenceAuthorizationForListsController&) = delete;
  PresenceAuthorizationForListsController& operator=(const PresenceAuthorizationForListsController&) = delete;

  void setView(IPresenceAuthorizationForListsView* view) { view_ = view; }
  // Ends the window, then this controller.
  virtual void close();

  void resolveListConflicts(Entries& allowedList, Entries& blockedList, Entries& pendingList);
  void modifyLists(const std::vector<std::wstring>& toAllow, const std::vector<std::wstring>& toBlock);
  Entries getActiveWatchersList() const;
  void onActiveWatchersUpdated();

  // IController
  void viewAttached() override {}
  void viewDetached() override {}
  // IXDMListsInfoHandler
  void onPresenceListUpdated() override {}
  void onFavoritesListUpdated() override;
  void onAllowedListUpdated() override;
  void onBlockedListUpdated() override;
  void onPendingListUpdated() override;
  void onListsError(ErrorType error) override;
  // PresenceAuthorizationManager::IHandler
  void onWatcherListChanged(int listID) override;
  void onPresenceWatchFeatureChanged(bool enabled) override;
  // IPresRulesHandler
  void onPresRulesUpdated() override;

 private:
  bool hasView() const;
  void fetchResolved(Entries& allowed, Entries& blocked, Entries& pending);

  UI::ViewManager* views_;
  IAuthorizationLists& lists_;
  VRQ::Data::Directory& directory_;
  VRQ::Data::PresenceAuthorizationManager& watchers_;
  IPresenceAuthorizationForListsView* view_ = nullptr;
};

}  // namespace Controller
}  // namespace VRQ
