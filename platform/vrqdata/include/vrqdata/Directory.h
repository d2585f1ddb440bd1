#pragma once
// The user's directory as far as the main controller drives it: the
// server-stored (XCAP) contact lists and their updates, and the refresh of
// presence subscriptions. The network side reports list changes and errors.

#include <mutex>
#include <string>

#include "Misc/HandlerList.h"

namespace VRQ {
namespace Data {

class Directory {
 public:
  class IXDMListsInfoHandler {
   public:
    // The network library may report codes beyond these.
    enum ErrorType : int { NoError = 0, RetrieveFailed = 1, UpdateFailed = 2, Unauthorized = 3, ServerUnreachable = 4 };
    virtual ~IXDMListsInfoHandler() = default;
    virtual void onPresenceListUpdated() = 0;
    virtual void onFavoritesListUpdated() = 0;
    virtual void onAllowedListUpdated() = 0;
    virtual void onBlockedListUpdated() = 0;
    virtual void onPendingListUpdated() = 0;
    virtual void onListsError(ErrorType error) = 0;
  };
  enum List { PresenceList = 0, FavoritesList = 1, AllowedList = 2, BlockedList = 3, PendingList = 4 };

  static Directory& instance();

  void initInstance();
  void exitInstance();
  bool isActive() const;

  void addXDMListsInfoHandler(IXDMListsInfoHandler* handler) { xdmListsInfoHandlers_.add(handler); }
  void removeXDMListsInfoHandler(IXDMListsInfoHandler* handler) { xdmListsInfoHandlers_.remove(handler); }
  // From the network side.
  void onListUpdated(List list);
  void onListsError(IXDMListsInfoHandler::ErrorType error);

  // Whether the contact lists are kept on the XCAP server.
  bool getXCAPMode() const;
  void setXCAPMode(bool xcap);

  // The presence refresh: due once the timer expired; the network side
  // re-subscribes on refreshSubscriptionToLists.
  bool isPresenceRefreshTimerExpired() const;
  void setPresenceRefreshTimerExpired(bool expired);
  void reschedulePresenceRefreshTimer();
  void refreshSubscriptionToLists();
  int getRefreshRequests() const;

  // Clearing private data: the contacts kept locally in the profile, and
  // the remembered directory searches.
  void clearLocalContacts();
  void clearSearchHistory();
  // The profile's directory folder ("Directory" in its data folder).
  std::wstring getLocalDataPath() const;

 private:
  mutable std::mutex mutex_;
  bool active_ = false;
  bool xcapMode_ = false;
  bool refreshExpired_ = false;
  int refreshRequests_ = 0;
  HandlerList<IXDMListsInfoHandler> xdmListsInfoHandlers_;
};

}  // namespace Data
}  // namespace VRQ
