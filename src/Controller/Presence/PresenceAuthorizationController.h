#pragma once
// The controller of the watcher-list window: shows one of the service's
// watcher lists at a time, carries out the user's approve and decline moves,
// looks watchers up in the global address book and makes approved watchers
// friends.

#include <deque>
#include <string>
#include <vector>

#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PresenceAuthorizationManager.h"

namespace VRQ {
namespace UI {
class ViewManager;
}
namespace Controller {

// What the watcher-list controller asks of the watcher manager and the
// directory. The program's are those two; tests keep the lists and answer
// the searches by hand.
class IWatcherServices {
 public:
  using Contact = VRQ::Data::Directory::Contact;
  using Handler = VRQ::Data::Directory::IGabSearchResultHandler;
  using Manager = VRQ::Data::PresenceAuthorizationManager;
  virtual ~IWatcherServices() = default;
  virtual int getWatcherListState(int listID) const = 0;
  virtual const Manager::WatcherList& getWatcherList(int listID) const = 0;
  virtual void refreshWatcherList(int listID) = 0;
  virtual void moveWatchers(int fromListID, int toListID, const std::vector<std::wstring>& addresses) = 0;
  virtual bool assertWatcherListNotDirty(int listID) const = 0;
  virtual void addWatcherHandler(Manager::IHandler* handler) = 0;
  virtual void removeWatcherHandler(Manager::IHandler* handler) = 0;
  // A search of the global address book for this SIP address, answered
  // once, later, on `handler`.
  virtual void searchGabForAddress(const std::wstring& address, Handler* handler) = 0;
  virtual bool hasContactWithAddress(const std::wstring& address) const = 0;
  virtual void addContact(const Contact& contact) = 0;
  virtual bool isFirstNameFirst() const = 0;
  virtual void addGabSearchResultHandler(Handler* handler) = 0;
  virtual void removeGabSearchResultHandler(Handler* handler) = 0;
};

IWatcherServices& watcherServices();

class PresenceAuthorizationController : public IController,
                                        public VRQ::Data::PresenceAuthorizationManager::IHandler {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::presenceAuthorizationWindowID;
  using ManagerWatcher = VRQ::Data::PresenceAuthorizationManager::Watcher;

  struct Watcher {
    explicit Watcher(const ManagerWatcher& from) : watcher(from) {}
    ManagerWatcher watcher;
    bool detailsRetrieved = false;
    std::wstring email;
    std::wstring businessPhone;
    std::wstring homePhone;
    std::wstring mobilePhone;
    std::wstring pager;
    std::wstring fax;
  };

  // The shown list in the manager's order; looked up by exact address.
  class WatcherList : public std::vector<Watcher> {
   public:
    iterator find(const std::wstring& address);
    const_iterator find(const std::wstring& address) const;
    bool contains(const std::wstring& address) const { return find(address) != end(); }
  };

  class IPresenceAuthorizationControllerHandler {
   public:
    virtual ~IPresenceAuthorizationControllerHandler() = default;
    virtual void onWatcherListDirty() = 0;
    virtual void onWatcherListChanged(const WatcherList& list) = 0;
    virtual void onContactDetailsRetrieved(const Watcher& watcher) = 0;
    virtual void onContactDetailsNotFound(const std::wstring& address) = 0;
    virtual void onContactDetailsError(const std::wstring& address) = 0;
    virtual void onPendingListAvailability(bool available) = 0;
  };

  // Looks one address at a time up for a row's details.
  class ContactDetailsQuery : public VRQ::Data::Directory::IGabSearchResultHandler {
   public:
    explicit ContactDetailsQuery(PresenceAuthorizationController& owner) : owner_(owner) {}
    void invoke(const std::wstring& address);
    void onGabSearchResults(const std::list<VRQ::Data::Directory::Contact>& contacts) override;
    void onGabSearchFailure(const std::wstring& reason) override;

   private:
    void invokeImpl();
    PresenceAuthorizationController& owner_;
    std::deque<std::wstring> addresses_;
    std::wstring current_;  // empty: no look-up under way
  };

  // Makes approved watchers friends, one look-up at a time: a batch that
  // comes while a look-up is out waits for it, so every answer belongs to
  // the address it was asked for.
  class AddToFriendsQueue : public VRQ::Data::Directory::IGabSearchResultHandler {
   public:
    explicit AddToFriendsQueue(PresenceAuthorizationController& owner) : owner_(owner) {}
    void addToFriends(std::vector<std::wstring> addresses);
    bool isBusy() const { return busy_; }
    void onGabSearchResults(const std::list<VRQ::Data::Directory::Contact>& contacts) override;
    void onGabSearchFailure(const std::wstring& reason) override;

   private:
    void addToFriendsImpl();
    void addMinimalFriend();
    PresenceAuthorizationController& owner_;
    std::deque<std::wstring> addresses_;
    std::wstring current_;
    bool busy_ = false;
  };

  // `views`: the view manager that made the window; null: the client's
  // services close it.
  PresenceAuthorizationController(int listID, UI::ViewManager* views);
  // Tests give their own services.
  PresenceAuthorizationController(int listID, IWatcherServices& services);
  ~PresenceAuthorizationController() override;
  PresenceAuthorizationController(const PresenceAuthorizationController&) = delete;
  PresenceAuthorizationController& operator=(const PresenceAuthorizationController&) = delete;

  void setView(IPresenceAuthorizationControllerHandler* view) { view_ = view; }
  // Ends the window, then this controller.
  void close();
  IPresenceAuthorizationControllerHandler* getView() const { return view_; }
  int getListID() const { return listID_; }
  bool isPendingListAvailable() const { return pendingListAvailable_; }
  bool isRefreshRequested() const { return refreshRequested_; }
  const WatcherList& getWatchers() const { return watchers_; }

  void setListID(int listID);
  void updateList(const VRQ::Data::PresenceAuthorizationManager::WatcherList& list);
  void approveWatchers(std::vector<std::wstring> addresses, bool addAsFriends);
  void declineWatchers(std::vector<std::wstring> addresses, bool showOffline);
  void moveWatchers(std::vector<std::wstring> addresses, int fromListID, int toListID);
  void invokeDetailsQuery(const std::wstring& address) { detailsQuery_.invoke(address); }

  // IController
  void viewAttached() override {}
  void viewDetached() override {}
  // PresenceAuthorizationManager::IHandler
  void onWatcherListDirty(int listID) override;
  void onWatcherListChanged(int listID) override;
  void onWatcherListUpdateFailure(int listID) override;
  void onWatcherListRetrievalFailure(int listID) override;
  void onPresenceWatchFeatureChanged(bool enabled) override;

 private:
  // A watcher's name from a directory record, in the user's name order.
  std::wstring displayName(const VRQ::Data::Directory::Contact& contact) const;

  IWatcherServices& services_;
  UI::ViewManager* views_ = nullptr;
  IPresenceAuthorizationControllerHandler* view_ = nullptr;
  AddToFriendsQueue addToFriendsQueue_;
  ContactDetailsQuery detailsQuery_;
  int listID_;
  bool refreshRequested_ = false;
  WatcherList watchers_;
  bool pendingListAvailable_ = false;
  bool listNeedsRefresh_[VRQ::Net::WatcherList::LAST];
};

}  // namespace Controller
}  // namespace VRQ
