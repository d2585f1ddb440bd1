#pragma once
// The user's directory: the contacts keyed by nickname with their groups and
// summary presence, the server-stored (XCAP) contact lists and their
// updates, and the refresh of presence subscriptions. The network side
// reports the user's contact list, presence changes, list changes and
// errors; every listener is called on the thread that delivers them (the
// UI thread, where the network's callback queue runs).

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Misc/HandlerList.h"
#include "Misc/VRQException.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqdata/SimpleMultiPresenceInfo.h"
#include "vrqnetwork/PresenceListeners.h"
#include "vrqnetwork/PresenceStatusInfo.h"
#include "vrqnetwork/ServerStore.h"

namespace VRQ {
namespace Data {

class ProfileDatabase;

VRQ_DECLARE_EXCEPTION(ContactNotFoundException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(DirectoryOperationException, VRQ::VRQException);
VRQ_DECLARE_EXCEPTION(TooManyContactsException, DirectoryOperationException);
VRQ_DECLARE_EXCEPTION(TooManyFriendsException, DirectoryOperationException);
VRQ_DECLARE_EXCEPTION(SetAsFriendWhenNotLoggedInException, DirectoryOperationException);

class Directory : public IContactPresenceListener, public IConnectionStatusListener {
 public:
  // Where a call to a contact goes; also the numbering of a contact's
  // preferred phone.
  enum PhoneType { SipAddress = 0, HomePhone = 1, BusinessPhone = 2, MobilePhone = 3, PagerPhone = 4, FaxPhone = 5 };

  // One contact, keyed by its nickname.
  class Contact {
   public:
    std::wstring nickname;
    std::wstring primaryContact;  // the SIP address
    std::wstring group;
    std::wstring firstName;
    std::wstring lastName;
    std::wstring emailAddress;
    std::wstring businessPhoneNumber;
    std::wstring homePhoneNumber;
    std::wstring mobile;
    std::wstring pager;
    std::wstring fax;
    std::wstring extension;
    std::wstring homeAddress;
    std::wstring city;
    std::wstring state;
    std::wstring zip;
    std::wstring notes;  // kept and stored, shown nowhere
    std::wstring webAddress;
    std::wstring photoURL;
    bool buddy = false;  // a friend; with presence lists, a watched contact
    // The presence of each of the contact's devices, with the aggregate;
    // never stored.
    SimpleMultiPresenceInfo multiPresence;
    std::wstring localPhotoPath;
    std::wstring ringSoundPath;
    int preferredPhoneType = SipAddress;
    bool flagged = false;  // kept and stored, shown nowhere
    bool trusted = false;
    bool favorite = false;
    std::wstring entryID;          // the entry's key in a global address book
    std::uint64_t timestamp = 0;   // when the service last changed the entry
    bool notWatched = false;  // the user stopped watching its presence
    bool collapsed = false;   // its row's devices are folded away
    VRQ::Net::PresenceStatusInfo summaryPresence;

    // Takes what a global address book delivers for the entry (names,
    // addresses, phones, photo URL, entry key and time) and keeps the
    // client's own fields: group, friend flag, presence, downloaded photo,
    // ring sound, preferred phone, trust, favourite and the rows' state.
    void assign(const Contact& fromAddressBook);
    void assign(const VRQ::Net::Opi::Contact& fromAddressBook);
    // The number of the preferred phone type; the SIP address for type 0,
    // empty for a type out of range.
    std::wstring getPreferredPhone() const { return getPhone(preferredPhoneType); }
    // The number of that phone type, as getPreferredPhone.
    std::wstring getPhone(int phoneType) const;
    int getSummaryPresState() const { return summaryPresence.getPresenceState(); }
    const std::wstring& getSummaryPresNote() const { return summaryPresence.getNote(); }
    int getSummaryPresServiceDescription() const { return summaryPresence.getServiceDescription(); }
    bool operator==(const Contact& other) const;
    bool operator!=(const Contact& other) const { return !(*this == other); }
  };
  typedef std::list<Contact> ContactList;

  // Which contacts getContacts returns.
  class GroupFilter {
   public:
    enum Type { AllContacts = 0, Friends = 1, NoGroup = 2, NamedGroup = 3, Favorites = 4 };
    GroupFilter() = default;
    GroupFilter(int type, const std::wstring& name) : groupType(type), groupName(name) {}
    bool matches(const Contact& contact) const;
    int groupType = AllContacts;
    std::wstring groupName;  // for NamedGroup
  };

  // Which contacts a search returns: `matchFields` is the bit set of the
  // fields the text is looked for in (1 first or last name or both, 2 phone
  // numbers, 4 SIP address, 8 first name, 16 last name, 32 nickname, 63 all),
  // `searchField` the Search-for entry the user chose (the controller's
  // automatic choice makes the two differ; only matchFields decides).
  // An empty text finds every contact; otherwise a contact is found when one
  // chosen field contains the text, case and the accents of Latin letters
  // ignored; a SIP address with the scheme of both left out; a phone number
  // by its digits, for a text that is a number (digits among blanks, dashes,
  // dots, brackets and slashes, after an optional "+"; a leading "+" and the
  // client ini's replacement for it are equal). No field chosen: nothing.
  class FieldFilter {
   public:
    FieldFilter() = default;
    FieldFilter(unsigned fields, const std::wstring& text)
        : matchFields(fields), searchField(fields), searchText(text) {}
    unsigned matchFields = 63;
    unsigned searchField = 63;
    std::wstring searchText;
  };

  class IDirectoryContactsHandler {
   public:
    virtual ~IDirectoryContactsHandler() = default;
    // Contacts were added, changed or removed.
    virtual void onDirectoryContactsUpdated() = 0;
    // Only the presence of contacts changed.
    virtual void onDirectoryPresenceUpdated() = 0;
    // Only the presence of these contacts (by nickname) changed; a handler
    // that redraws one row per contact need not read the whole list.
    virtual void onContactsPresenceUpdated(const std::vector<std::wstring>& nicknames) {
      (void)nicknames;
      onDirectoryPresenceUpdated();
    }
    // A change asked of the address book could not be stored.
    virtual void onAddrBookChangeFailure() = 0;
  };
  class IDirectoryGroupsHandler {
   public:
    virtual ~IDirectoryGroupsHandler() = default;
    virtual void onDirectoryGroupsUpdated() = 0;
  };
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
  class IPresRulesHandler {
   public:
    virtual ~IPresRulesHandler() = default;
    virtual void onPresRulesUpdated() = 0;
  };
  // The one answer to a global search, to the handler the search was given.
  class IGabSearchResultHandler {
   public:
    virtual ~IGabSearchResultHandler() = default;
    virtual void onGabSearchResults(const std::list<Contact>& contacts) { (void)contacts; }
    virtual void onGabSearchFailure(const std::wstring& reason) { (void)reason; }
  };
  // The signed-in user's own record (names, e-mail, picture).
  class ICurrentUserInfoHandler {
   public:
    virtual ~ICurrentUserInfoHandler() = default;
    virtual void onCurrentUserInfo(const Contact& user) = 0;
  };

  static constexpr int kDefaultMaxContacts = 1000;
  static constexpr int kDefaultMaxFriends = 200;

  // The program's directory, which follows the network's contact presence.
  static Directory& instance();
  // Tests make their own.
  Directory();
  ~Directory() override;
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;

  // The contacts and groups of the current profile are kept in its
  // directory folder from initInstance to exitInstance (or in `storeFile`,
  // for tests: the contacts it holds replace those in memory; an empty name
  // keeps nothing); presence is never kept.
  void initInstance();
  void exitInstance();
  void useStore(const std::wstring& storeFile);
  bool isActive() const;

  void addXDMListsInfoHandler(IXDMListsInfoHandler* handler) { xdmListsInfoHandlers_.add(handler); }
  void removeXDMListsInfoHandler(IXDMListsInfoHandler* handler) { xdmListsInfoHandlers_.remove(handler); }
  // From the network side.
  void onListUpdated(List list);
  void onListsError(IXDMListsInfoHandler::ErrorType error);

  // Whether the contact lists are kept on the XCAP server.
  bool getXCAPMode() const;
  void setXCAPMode(bool xcap);

  // ---- Contacts ----
  // In nickname order.
  ContactList getContacts(const GroupFilter& filter) const;
  // The contacts both filters let through.
  ContactList getContacts(const GroupFilter& groupFilter, const FieldFilter& fieldFilter) const;
  ContactList getContacts(const FieldFilter& filter) const;
  ContactList getContacts() const;
  // Throws ContactNotFoundException.
  Contact getContact(const std::wstring& nickname) const;
  // The contacts of these nicknames, in the order given; a nickname of no
  // contact is left out. Made for a batch of presence changes: one lock, and
  // each found through a hash of the nicknames rather than a walk of the
  // sorted contacts.
  ContactList getContacts(const std::vector<std::wstring>& nicknames) const;
  // The same with only what a presence change's listeners read: nickname,
  // SIP address, group, the friend, favourite, watched and folded flags, and
  // the presence; every other field is left empty. A whole contact is a
  // score of strings, and a batch of changes copied them all for nothing.
  ContactList getContactsPresence(const std::vector<std::wstring>& nicknames) const;
  bool contactExists(const std::wstring& nickname) const;
  // The contacts whose SIP address is the address (scheme, port and
  // parameters left out, case ignored); for a phone user also those with a
  // phone number equal to the address's number (a leading "+" and the client
  // ini's replacement of it count as equal). `friendsOnly`: friends alone.
  ContactList getContactsUsingSipInfo(const std::wstring& address, bool phoneUser = false,
                                      bool friendsOnly = false) const;
  // Contacts found by a search of every field for `text` (as FieldFilter
  // finds them), in nickname order, at most `limit`, appended to `results`.
  void getMatchingResults(const std::wstring& text, std::size_t limit, ContactList& results) const;
  // The contact's number of that phone type (PhoneType); empty for a type
  // out of range.
  std::wstring getPreferredPhoneNumber(const Contact& contact, int phoneType) const {
    return contact.getPhone(phoneType);
  }
  int getNumContacts() const;
  int getMaxContacts() const;
  int getMaxFriends() const;
  void setMaxContacts(int maxContacts, int maxFriends);
  // Adds the contacts, all or none, kept in one transaction; the contacts
  // handlers hear once. Throws, adding nothing:
  // DirectoryOperationException for an empty nickname or one taken (in the
  // directory or earlier in the batch); SetAsFriendWhenNotLoggedInException
  // for a friend while the directory is active (initInstance) and the user
  // is signed out; TooManyContactsException when the directory would hold
  // more than getMaxContacts; TooManyFriendsException when it would hold more
  // than getMaxFriends friends.
  void addContacts(const ContactList& contacts);
  void addContact(const Contact& contact);
  // Each pair: the stored nickname and the new record (which may rename
  // it). Nothing is changed when one pair cannot be applied
  // (DirectoryOperationException: unknown or taken nickname;
  // SetAsFriendWhenNotLoggedInException: a contact made a friend while
  // signed out, as for addContacts; TooManyFriendsException: more friends
  // than allowed where there were fewer); the contacts handlers hear once of
  // the whole change.
  void modifyContacts(const std::vector<std::pair<std::wstring, Contact>>& contacts);
  void modifyContact(const std::wstring& nickname, const Contact& contact);
  // Unknown nicknames are skipped.
  void deleteContacts(const std::vector<std::wstring>& nicknames);
  void deleteContact(const std::wstring& nickname);
  void removeContact(const std::wstring& nickname) { deleteContact(nickname); }
  // Keeps a row's folding across rebuilds of the trees; tells no handler.
  void modifyContactCollapsedState(const std::wstring& nickname, bool collapsed);
  // Forgets every contact (sign-out of a profile, a new profile).
  void clearContacts();

  // ---- Groups: those named by contacts and those added by the user ----
  std::vector<std::wstring> getGroups() const;
  // False for an empty or existing name.
  bool addGroup(const std::wstring& name);
  // The contacts of the group move with it; false when it is unknown or the
  // new name exists.
  bool renameGroup(const std::wstring& oldName, const std::wstring& newName);
  // Its contacts fall into no group.
  bool deleteGroup(const std::wstring& name);

  // ---- From the network side ----
  // The user's contact list after each sign-in: new addresses become
  // friends, named by their display name; contacts that came from the
  // service and are no longer in its list go.
  void onContactListReceived(const std::vector<VRQ::Net::XCAPTypes::ListEntry>& contacts);
  // IContactPresenceListener: the summary presence of every contact of the
  // address.
  void onContactPresenceChanged(const std::wstring& address, const VRQ::Net::PresenceStatusInfo& status) override;
  // The presence of each device of the contacts of the address.
  void onContactMultiPresenceChanged(const std::wstring& address, const SimpleMultiPresenceInfo& presence) override;
  // Both from one notice: the handlers hear of each contact once.
  void onContactPresenceNotice(const std::wstring& address, const SimpleMultiPresenceInfo* devices,
                               const VRQ::Net::PresenceStatusInfo* summary) override;
  // Notices that arrived together: the handlers hear once of all the
  // contacts they changed.
  void onContactPresenceNotices(const std::vector<ContactPresenceNotice>& notices) override;
  // The presence a controlling program gives the friends at the address:
  // their devices' records and, as the summary, the aggregate (type 5;
  // Unknown when it holds none). The handlers hear as of a notice.
  void updateFriendPresence(const std::wstring& address, const SimpleMultiPresenceInfo& presence);
  // Whether the friends' presence is to be subscribed to (on at first);
  // the subscriptions follow at the next refresh of the lists.
  void enableFriendsPresenceSubscription(bool enabled);
  bool isFriendsPresenceSubscriptionEnabled() const;
  // Signed out: every contact's presence is unknown again, also to the
  // presence store, so that the next sign-in tells it afresh.
  void resetPresence();
  // IConnectionStatusListener: a sign-out resets the presence.
  void onConnectionStateChanged(int state) override;
  // From the address-book side: a change could not be stored.
  void onAddrBookChangeFailure();

  void addDirectoryContactsHandler(IDirectoryContactsHandler* handler) { contactsHandlers_.add(handler); }
  void removeDirectoryContactsHandler(IDirectoryContactsHandler* handler) { contactsHandlers_.remove(handler); }
  bool hasDirectoryContactsHandler(IDirectoryContactsHandler* handler) const { return contactsHandlers_.contains(handler); }
  void addDirectoryGroupsHandler(IDirectoryGroupsHandler* handler) { groupsHandlers_.add(handler); }
  void removeDirectoryGroupsHandler(IDirectoryGroupsHandler* handler) { groupsHandlers_.remove(handler); }

  // The current user's record: what setCurrentUserInfo gave, else the user
  // preferences' display name as first and last name. notifyUserInfo tells
  // the handlers of it; a new record is told as it is set.
  void setCurrentUserInfo(const Contact& user);
  Contact getCurrentUserInfo() const;
  void notifyUserInfo();
  void addCurrentUserInfoHandler(ICurrentUserInfoHandler* handler) { currentUserHandlers_.add(handler); }
  void removeCurrentUserInfoHandler(ICurrentUserInfoHandler* handler) { currentUserHandlers_.remove(handler); }

  // The state of the server's lists: 0 changeable, 1 and 2 unusable
  // (favorites and watching are off), 3 the allowed list is fixed.
  int getListState() const;
  void setListState(int state);
  // The requests to watch the user that wait for an answer.
  std::vector<VRQ::Net::XCAPTypes::ListEntry> getPendingList() const;
  void setPendingList(const std::vector<VRQ::Net::XCAPTypes::ListEntry>& entries);

  // ---- The service's lists, rules and address books (DirectoryServerLists.cpp) ----
  // Copies of the service's lists; the changes below edit the copies, and
  // the synch operations send a copy to the service, whose answer is the
  // list it keeps. Addresses compare without scheme and case.
  std::vector<VRQ::Net::XCAPTypes::ListEntry> getPresenceList() const;
  std::vector<VRQ::Net::XCAPTypes::ListEntry> getFavoritesList() const;
  std::vector<VRQ::Net::XCAPTypes::ListEntry> getAllowedList() const;
  std::vector<VRQ::Net::XCAPTypes::ListEntry> getBlockedList() const;
  // The pending list before its last change (new requests are those not in it).
  std::vector<VRQ::Net::XCAPTypes::ListEntry> getOldPendingList() const;
  // False when the address is already there (add) or not there (remove).
  bool addContactToAllowedList(const std::wstring& address);
  bool addContactToBlockedList(const std::wstring& address);
  bool removeContactFromAllowedList(const std::wstring& address);
  bool removeContactFromBlockedList(const std::wstring& address);
  bool removeContactFromPendingList(const std::wstring& address);
  // Marks the request postponed (or to be answered again).
  bool modifyContactInPendingList(const std::wstring& address, bool postponed);
  void synchAllowedList();
  void synchBlockedList();
  void synchPendingList();
  void refreshAllLists();
  VRQ::Net::XCAPTypes::PresRules getGlobalPresRules() const;
  VRQ::Net::XCAPTypes::PresRules getAdminPresRules() const;
  void refreshPresRules();
  void addPresRulesHandler(IPresRulesHandler* handler) { presRulesHandlers_.add(handler); }
  void removePresRulesHandler(IPresRulesHandler* handler) { presRulesHandlers_.remove(handler); }

  std::vector<std::wstring> getGlobalAddressBookList() const;
  int getNumOfglobalAddressBooks() const;
  void setCurrentGlobalAddressBook(const std::wstring& name);
  // Answered once, later, on `handler`: the contacts found (at most the
  // service's limit) or the failure. A handler removed before then hears nothing.
  void searchGlobalAddressBook(FieldFilter filter, IGabSearchResultHandler* handler);
  void addGabSearchResultHandler(IGabSearchResultHandler* handler) { gabSearchHandlers_.add(handler); }
  void removeGabSearchResultHandler(IGabSearchResultHandler* handler);

  // From the network side (the store's relay).
  void onServerList(int list, const std::vector<VRQ::Net::XCAPTypes::ListEntry>& entries);
  void onServerListError(int list, int code);
  void onListsState(int state);
  void onPresRules(const VRQ::Net::XCAPTypes::PresRules& global, const VRQ::Net::XCAPTypes::PresRules& admin);
  void onGlobalAddressBooks(const std::vector<std::wstring>& books);
  void onGabSearchAnswer(std::uint64_t search, const std::vector<VRQ::Net::Opi::Contact>* results, int error);

  // The presence refresh the user may ask for: due at first, and again a
  // period after each rescheduling; the network side re-subscribes on
  // refreshSubscriptionToLists.
  static constexpr int kPresenceRefreshPeriodMs = 60000;
  bool isPresenceRefreshTimerExpired() const;
  void setPresenceRefreshTimerExpired(bool expired);
  void reschedulePresenceRefreshTimer();
  void setPresenceRefreshPeriod(int milliseconds);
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
  bool signedIn_ = false;  // the connection state last heard
  // Under the lock: whether making a contact a friend must be refused now.
  bool friendsNeedSignInLocked() const { return active_ && !signedIn_; }
  bool xcapMode_ = false;
  bool refreshExpired_ = true;  // until the first rescheduling
  std::int64_t refreshScheduledAt_ = 0;  // the tick count (GetTickCount64) of the last rescheduling
  int refreshPeriodMs_ = kPresenceRefreshPeriodMs;
  int refreshRequests_ = 0;
  bool friendsPresenceSubscription_ = true;
  HandlerList<IXDMListsInfoHandler> xdmListsInfoHandlers_;
  HandlerList<IPresRulesHandler> presRulesHandlers_;
  HandlerList<IGabSearchResultHandler> gabSearchHandlers_;
  // The service's lists other than pending (pendingList_), by List.
  std::vector<VRQ::Net::XCAPTypes::ListEntry> serverLists_[4];
  std::vector<VRQ::Net::XCAPTypes::ListEntry> oldPendingList_;
  // Lists the user changed and sent, whose copy the service has yet to send
  // back: that copy tells the windows of the change even when it is the one
  // edited here.
  std::set<int> sentLists_;
  // Lists whose copy has come from the service since the last sign-out: the
  // first copy of a session tells the windows even when it equals the one
  // kept (an empty list at sign-in is news too, or the first request to
  // watch would pass for the list's first delivery).
  std::set<int> heardLists_;
  VRQ::Net::XCAPTypes::PresRules globalPresRules_;
  VRQ::Net::XCAPTypes::PresRules adminPresRules_;
  std::vector<std::wstring> gabBooks_;
  std::wstring currentGab_;
  std::map<std::uint64_t, IGabSearchResultHandler*> gabSearches_;
  // Under the lock: the copy of a list, pending included.
  std::vector<VRQ::Net::XCAPTypes::ListEntry>& listLocked(int list);
  bool editList(int list, const std::wstring& address, bool add);
  void sendList(int list);
  // The favourites of the directory sent as the service's list (XCAP mode).
  void storeFavorites();

  void notifyContacts();
  // Sets the devices' presence and the summary (each unless null) of the
  // contacts of the address; the handlers hear which changed.
  void updatePresenceAt(const std::wstring& address, const SimpleMultiPresenceInfo* devices,
                        const VRQ::Net::PresenceStatusInfo* summary);
  // The same under the lock, adding the contacts changed to `changed`.
  void updatePresenceAtLocked(const std::wstring& address, const SimpleMultiPresenceInfo* devices,
                              const VRQ::Net::PresenceStatusInfo* summary, std::vector<const Contact*>& changed);
  // Under the lock: the nicknames of `changed`, each once, in order.
  static std::vector<std::wstring> nicknamesOnceLocked(std::vector<const Contact*>& changed);
  // A change of the user's: the handlers hear of it, and the service gets
  // the user's friends as its list, so that the change holds at the next
  // sign-ins.
  void notifyUserChange();
  void notifyGroups();
  // Under the lock: the stored contact of the nickname, or null.
  Contact* find(const std::wstring& nickname);
  std::wstring freeNickname(const std::wstring& wanted) const;
  // Writes the contacts and groups to the store, in one transaction.
  void save();
  void load();
  void closeStore();

  std::map<std::wstring, Contact> contacts_;  // by nickname
  // Under the lock: the contacts whose primary address is `address`
  // (compared without case), found through an index of the addresses that
  // is made again after any change of contacts_.
  const std::vector<Contact*>& contactsAtLocked(const std::wstring& address);
  void contactsChangedLocked() {
    addressIndexValid_ = false;
    partyIndexValid_ = false;
    nicknameIndexValid_ = false;
  }
  // Under the lock: the contact of the nickname through an index made again
  // after any change of contacts_ (a contact added since is found by the
  // sorted contacts), or null. Its keys are the map's own (nodes of
  // contacts_ stay where they are until erased), not a copy of each name.
  const Contact* findIndexedLocked(const std::wstring& nickname) const;
  mutable std::unordered_map<std::wstring_view, const Contact*> nicknameIndex_;
  mutable bool nicknameIndexValid_ = false;
  // Lower-cased address: its contacts (nodes of contacts_ stay where they
  // are until erased, and an erase makes the index again). The key is the
  // contact's own address where it is in lower case already, else its
  // lower-cased copy kept beside the index.
  std::unordered_map<std::wstring_view, std::vector<Contact*>> addressIndex_;
  std::list<std::wstring> loweredAddresses_;
  void indexAddressLocked(Contact& contact);
  bool addressIndexValid_ = false;
  std::wstring addressKey_;  // the address looked up, kept for its room
  // Under the lock: the indexes a party's address is looked up in, made again
  // after any change of contacts_ or of the plus replacement the numbers
  // were made with. Addresses without scheme, parameters and case; numbers
  // as compared. Each holds its contacts in the order of the nicknames.
  void partyIndexLocked() const;
  mutable std::unordered_map<std::wstring, std::vector<const Contact*>> partyAddresses_;
  mutable std::unordered_map<std::wstring, std::vector<const Contact*>> partyNumbers_;
  mutable std::wstring partyNumbersReplacement_;
  mutable bool partyIndexValid_ = false;
  std::set<std::wstring> fromService_;        // nicknames of the service's list
  std::set<std::wstring> userGroups_;
  std::vector<VRQ::Net::XCAPTypes::ListEntry> pendingList_;
  int maxContacts_ = kDefaultMaxContacts;
  int maxFriends_ = kDefaultMaxFriends;
  int listState_ = 0;
  HandlerList<IDirectoryContactsHandler> contactsHandlers_;
  HandlerList<IDirectoryGroupsHandler> groupsHandlers_;
  HandlerList<ICurrentUserInfoHandler> currentUserHandlers_;
  std::unique_ptr<Contact> currentUser_;  // guarded by mutex_
  std::mutex storeMutex_;  // taken before mutex_, never inside it
  std::wstring storeFile_;  // empty: nothing is kept
  std::unique_ptr<ProfileDatabase> store_;
};

}  // namespace Data
}  // namespace VRQ
