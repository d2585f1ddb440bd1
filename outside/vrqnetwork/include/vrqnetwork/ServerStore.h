#pragma once
// What the service keeps for the signed-in user beyond the contact list:
// the XCAP presence, favorites, allowed, blocked and pending lists with
// their state, the presence rules, the watcher lists, and the global
// address books with their search. The client asks through the facade
// (INetwork) and hears every answer as one ServerStoreEvent on the callback
// queue; the data library's relay hands each to the manager it is for.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vrqnetwork/AttendedUsers.h"
#include "vrqnetwork/CallPickup.h"
#include "vrqnetwork/PresenceListeners.h"

namespace VRQ {
namespace Net {

namespace XCAPTypes {
// The lists the service keeps for the user, by number.
enum ListType { PresenceList = 0, FavoritesList = 1, AllowedList = 2, BlockedList = 3, PendingList = 4, ListCount = 5 };

// Presence rules: who is let watch the user at once, and who is refused,
// by address or by domain (a domain's rule has its excepted addresses).
// A party no rule names asks the user.
struct IdentityEntry {
  std::wstring identity;
  bool operator==(const IdentityEntry& o) const { return identity == o.identity; }
};
using IdentityList = std::vector<IdentityEntry>;
using DomainMap = std::map<std::wstring, IdentityList>;
struct PresRules {
  IdentityList allowedIdentities;
  DomainMap allowedDomains;
  IdentityList blockedIdentities;
  DomainMap blockedDomains;
  bool operator==(const PresRules& o) const {
    return allowedIdentities == o.allowedIdentities && allowedDomains == o.allowedDomains &&
           blockedIdentities == o.blockedIdentities && blockedDomains == o.blockedDomains;
  }
  // 0 no rule names the address, 1 allowed, 2 blocked; domains before
  // addresses, and for each the allowing rule first.
  int test(const std::wstring& address) const;
};
}  // namespace XCAPTypes

namespace Opi {
// One entry of a global address book as the service sends it.
struct Contact {
  std::wstring entryID;
  std::wstring firstName;
  std::wstring lastName;
  std::wstring nickname;
  std::wstring sipAddress;
  std::wstring email;
  std::wstring businessPhone;
  std::wstring homePhone;
  std::wstring mobilePhone;
  std::wstring pager;
  std::wstring fax;
  std::wstring photoURL;
};
}  // namespace Opi

// A book's entries made from a count and a seed: the same names, addresses
// and numbers every time. The first `pictures` entries have a photo URL,
// `pictureBase` followed by a number from 1 to 16 and ".png".
std::vector<Opi::Contact> generateBook(std::size_t count, std::uint32_t seed, const std::wstring& domain,
                                       std::size_t pictures, const std::wstring& pictureBase);

// The entries of a book a search finds, in book order, at most `limit`:
// `fields` and `text` as the misc library's FieldMatcher takes them.
std::vector<Opi::Contact> searchAddressBook(const std::vector<Opi::Contact>& book, unsigned fields,
                                            const std::wstring& text, std::size_t limit);

struct ServerStoreEvent {
  enum Kind {
    List,                         // `id`: the list (ListType), `entries`
    ListsState,                   // `code`: 0 changeable, 1 and 2 unusable, 3 allowed list fixed
    ListError,                    // `id`: the list, `code`: the XCAP error
    PresRules,                    // `globalRules`, `adminRules`
    WatcherList,                  // `id`: WatcherList::ID, `entries`, `ids`
    WatcherListRetrievalFailure,  // `id`
    WatcherListUpdateFailure,     // `id`
    WatchFeature,                 // `code`: 1 watch authorization on, 0 off
    GabBooks,                     // `books`
    GabResults,                   // `search`, `results`
    GabFailure,                   // `search`, `code`
    SelfPresence,                 // `devices`: the user's other devices
    AttendedUsers,                // `attended`: every attended user, whole
    AttendedUserChanged,          // `attended`: the one user that changed, whole
    ParkingLot,                   // `lot`, `code`: the calls parked there now
    PickupGroups,                 // `pickupGroups`: every group of the user
    PickupCalls,                  // `pickupCalls`: every call offered in the active groups now
    AdHocPickupCalls,             // `pickupCalls` ringing for `pickupTarget`, the answer to an ad-hoc request
    AdHocPickupFailure,           // `pickupTarget`, `text`: the ad-hoc request was refused
    OwnPresenceSet,               // `ownPresence`: published for the user by the client API
  };
  Kind kind = List;
  int id = 0;
  int code = 0;
  std::vector<XCAPTypes::ListEntry> entries;
  std::vector<std::uint32_t> ids;
  XCAPTypes::PresRules globalRules;
  XCAPTypes::PresRules adminRules;
  std::vector<std::wstring> books;
  std::uint64_t search = 0;
  std::vector<Opi::Contact> results;
  std::map<int, PresenceStatusInfo> devices;
  std::vector<AttendedUser> attended;
  std::wstring lot;
  std::vector<PickupGroup> pickupGroups;
  std::vector<PickupCall> pickupCalls;
  std::wstring pickupTarget;    // AdHocPickup*: the request's target, as sent
  bool pickupDirected = false;  // AdHocPickup*: a directed (true) or targeted request
  std::wstring text;            // AdHocPickupFailure: why, for the user
  PresenceStatusInfo ownPresence;
};

class IServerStoreListener {
 public:
  virtual ~IServerStoreListener();
  virtual void onServerStoreEvent(const ServerStoreEvent& event) = 0;
};

// What the client asks of the store; built by the facade's operations.
struct ServerStoreRequest {
  enum Kind {
    StoreList,
    RefreshLists,
    RefreshPresRules,
    RefreshWatcherList,
    MoveWatchers,
    SearchGab,
    ToggleRoute,   // `book`: the attended user's address
    RetrieveCall,  // `book`: the parked call's token
    AdHocPickup,   // `text`: the target; `list`: 1 directed, 0 targeted
  };
  Kind kind = RefreshLists;
  int list = 0;    // StoreList: ListType; RefreshWatcherList, MoveWatchers: the (from) watcher list
  int toList = 0;  // MoveWatchers
  std::vector<XCAPTypes::ListEntry> entries;  // StoreList
  std::vector<std::wstring> addresses;        // MoveWatchers
  std::uint64_t search = 0;                   // SearchGab
  std::wstring book;                          // SearchGab
  unsigned fields = 0;                        // SearchGab: the FieldMatcher's field bits
  std::wstring text;                          // SearchGab
};

}  // namespace Net
}  // namespace VRQ
