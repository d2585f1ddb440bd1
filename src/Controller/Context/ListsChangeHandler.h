#pragma once
// A listener of the server-stored contact lists that hears each list's news,
// and an error of them, as one change: the list's number, or kListsError.

#include "vrqdata/Directory.h"

namespace VRQ {
namespace Controller {

class ListsChangeHandler : public VRQ::Data::Directory::IXDMListsInfoHandler {
 public:
  // After the lists' own numbers (Directory::List).
  static constexpr int kListsError = 5;

  void onPresenceListUpdated() override { onListsChanged(VRQ::Data::Directory::PresenceList); }
  void onFavoritesListUpdated() override { onListsChanged(VRQ::Data::Directory::FavoritesList); }
  void onAllowedListUpdated() override { onListsChanged(VRQ::Data::Directory::AllowedList); }
  void onBlockedListUpdated() override { onListsChanged(VRQ::Data::Directory::BlockedList); }
  void onPendingListUpdated() override { onListsChanged(VRQ::Data::Directory::PendingList); }
  void onListsError(ErrorType) override { onListsChanged(kListsError); }

 protected:
  virtual void onListsChanged(int list) = 0;
};

}  // namespace Controller
}  // namespace VRQ
