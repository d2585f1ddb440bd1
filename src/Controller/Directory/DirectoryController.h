#pragma once
// The controller behind every directory view (the dock's and the one inside
// the make-session dialog): what to look in and what to search for, the
// delayed search of the personal contacts or of a global address book, the
// photos of global entries, the commands and actions on the selected
// contacts, and the listeners of that selection.

#include <functional>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Controller/Contacts/ContactActionTypes.h"
#include "Controller/Contacts/ContactMessages.h"
#include "Controller/Context/ClientData.h"
#include "Controller/Context/ConnectionFollower.h"
#include "Misc/HandlerList.h"
#include "Misc/Liveness.h"
#include "Misc/TimerScheduler.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/FileCacheManager.h"
#include "vrqmisc/Command.h"

namespace VRQ {
struct Timer;
namespace Net {
class MlppResourcePriority;
}
namespace Controller {

class BuddyListServices;

class DirectoryController : public IController,
                            public ContactActions::CommonActions,
                            public ContactActions::Messages,
                            public VRQ::Data::Directory::IDirectoryContactsHandler,
                            public VRQ::Data::Directory::IDirectoryGroupsHandler,
                            public VRQ::Data::Directory::IGabSearchResultHandler,
                            public VRQ::Data::FileCacheManager::IFileCacheUpdatedHandler,
                            public ConnectionFollower,
                            public VRQ::Data::EnabledFeaturesHelper {
 public:
  typedef VRQ::Data::Directory::Contact Contact;
  typedef std::list<Contact> ContactList;

  // What a Look-in entry selects.
  enum LookInKind {
    LookInAddressBook = 0,
    LookInGlobalAddressBook = 1,
    LookInFriends = 2,
    LookInNoGroup = 3,
    LookInUserGroup = 4,
  };

  // The Search-for entries; also the bits of a field filter's matchFields.
  enum SearchField : unsigned {
    SearchName = 1,
    SearchPhone = 2,
    SearchSip = 4,
    SearchFirst = 8,
    SearchLast = 16,
    SearchNick = 32,
    SearchAll = 63,
  };

  // This list's own actions, after the common ones (CommonActions).
  enum OwnAction {
    ActionViewDetails = kOwnActionsFrom,
    ActionToggleFriend = 15,
    ActionEdit = 16,
    ActionAddToFavorites = 17,
    ActionDelete = 18,
    ActionToggleWatch = 19,
    ActionAddContact = 20,
    ActionEditGroups = 21,
    ActionImportContacts = 22,
    ActionAddToQuickDial = 23,
    ActionToggleTrusted = 24,
    ActionGetInstantPresence = 25,
  };

  // The views it opens besides the contact windows (CommonActions).
  using Id = Skin::ControlId;

  // The photos and searches of global address books.
  static constexpr unsigned kMaxGabResults = 100;
  static constexpr unsigned kDefaultPictureQueueSize = 5;
  static constexpr unsigned kPictureTries = 3;
  static constexpr int kSearchDelayMs = 1500;
  static constexpr int kGabRetryDelayMs = 250;
  static constexpr int kPictureStartDelayMs = 1000;
  static constexpr int kPictureRetryDelayMs = 3000;

  // The view that shows this controller's directory.
  class IDirectoryView {
   public:
    virtual ~IDirectoryView() = default;
    virtual void onContactsUpdated(const ContactList& contacts) = 0;
    virtual void onGroupFiltersUpdated(const std::list<std::wstring>& names, int selected) = 0;
    virtual void onFieldFiltersUpdated(const std::list<std::wstring>& names, int selected) = 0;
    virtual void onPhotoUpdate() = 0;
    // The kind of the selected Look-in entry (LookInKind).
    virtual void UpdateColumns(int lookInKind) = 0;
  };

  // The directory dock's buttons.
  class IDirConEventHandler {
   public:
    virtual ~IDirConEventHandler() = default;
    virtual void onDeleteContactEnabled(bool enabled) = 0;
    virtual void onEditContactEnabled(bool enabled) = 0;
    virtual void onActivateContactEnabled(bool enabled) = 0;
    virtual void onSendEmailEnabled(bool enabled) = 0;
  };

  // The make-session dialog's address field.
  class ICurrentWorkingContactsChangedHandler {
   public:
    virtual ~ICurrentWorkingContactsChangedHandler() = default;
    virtual void onCurrentWorkingContactsChanged() = 0;
  };

  struct PictureRequest {
    std::wstring sipUrl;
    Timer* timer = nullptr;
  };
  struct PictureDownload {
    std::wstring sipUrl;
    std::wstring photoUrl;
    unsigned tries = 0;
    Timer* retryTimer = nullptr;
  };

  // The windows, boxes and session starts go through `services`.
  DirectoryController(const ClientData& data, BuddyListServices& services, IController* parentController);
  ~DirectoryController() override;
  DirectoryController(const DirectoryController&) = delete;
  DirectoryController& operator=(const DirectoryController&) = delete;

  // ---- IController ----
  void viewAttached() override;
  void viewDetached() override;

  // ---- Look in ----
  std::list<std::wstring> getGroupFilterStrings();
  int getGroupFilter(int index);
  void setGroupFilter(int index);
  bool isGABSelected();
  bool isPabSelected() { return !isGABSelected(); }
  void verifyGabConnection();

  // ---- Search for ----
  std::list<std::wstring> getFieldFilterStrings();
  // Index -1 chooses the fields from the text.
  void setFieldFilter(int index, const std::wstring& text);
  void setActiveFieldFilters(const unsigned* values, int count);
  void setPabFieldFilters();
  void setGabFieldFilters();
  bool isSearchFieldEnabled(unsigned value);
  void setDisabledSearchItems(const std::vector<std::wstring>& names);
  void resetDisabledSearchItems();

  void setUserGroupNames();
  void notifyContactsUpdated();
  void notifyGroupFiltersUpdated();
  void notifyFieldFiltersUpdated();

  // ---- The selection ----
  void setCurrentWorkingContacts(const ContactList& contacts);
  ContactList::const_iterator getWorkingContactsBegin() const { return currentWorkingContacts_.begin(); }
  ContactList::const_iterator getWorkingContactsEnd() const { return currentWorkingContacts_.end(); }

  // ---- A contact picked for someone else ----
  // While `pick` takes them, the contacts activated here (double click,
  // Enter, the dock's button) go to it, each as the address it would be
  // called at, in place of their call or message: a transfer panel's Search
  // waits so for its target. A pick that answers false (its asker closed or
  // gone) is dropped, and that contact's own action follows.
  using ContactPick = std::function<bool(const std::wstring& address)>;
  void pickContactsFor(ContactPick pick) { pick_ = std::move(pick); }
  bool isPicking() const { return static_cast<bool>(pick_); }

  // ---- Searches and photos ----
  void scheduleSearch(int delayMilliSecs);
  void executeSearch();
  void executeGabSearch(VRQ::Data::Directory::FieldFilter filter);
  void queuePictureRequest(const std::wstring& sipUrl, const std::wstring& photoUrl);
  void setPictureRequestQueueSize(int size);
  void downloadGabPicture(const std::wstring& sipUrl, const std::wstring& photoUrl);
  void tryDownload(const std::wstring& photoUrl, const std::wstring& sipUrl);

  // ---- Command lists ----
  VRQ::CommandNode getPossibleCommands(ContactList selected, bool forTaskList);
  VRQ::CommandNode getPossibleCallAtCommands(ContactList selected);
  void attachPossibleSmsAtCommands(VRQ::CommandNode& menu, const Contact& contact);

  // ---- Actions ----
  void performAction(ActionType type, const ContactList& contacts);
  void performAction(ActionType type, const ContactList& contacts, const VRQ::Net::MlppResourcePriority& priority);
  // At `destination`, CallToPreferred for the contact's preferred one.
  void makeCall(const std::wstring& nickname, CallDestination destination,
                const VRQ::Net::MlppResourcePriority& priority);
  void sendContactEmail();
  void sendIM(const std::wstring& nickname);
  void sendFile(const std::wstring& nickname);
  void shareWhiteboard(const std::wstring& nickname);
  void transferClipboard(const std::wstring& nickname);
  void sendWebpage(const std::wstring& sipAddress);
  void viewContactsDetails(const ContactList& contacts);
  void editContacts(const ContactList& contacts);
  void editContacts();
  void addContact();
  void deleteContacts();
  void getInstantPresence(const ContactList& contacts);
  void activateContact(const std::wstring& nickname);
  void activateContacts();
  // The stored record: of the last global results while a global address
  // book is selected, else the directory's. Throws ContactNotFoundException.
  Contact getContact(const std::wstring& nickname);
  std::wstring getSelectedContactAddress() const { return selectedContactAddress_; }
  CallDestination getDestinationType() const { return destinationType_; }
  // True, and the listeners told, when the address changed.
  bool setSelectedContactAddress(const std::wstring& address, CallDestination destination);
  void performAddExternalContactAction(const std::wstring& pluginId);
  // Friend, watch, trusted or add to favorites, on the working contacts.
  void toggleContacts(ActionType type);

  // ---- Directory listeners ----
  void onDirectoryContactsUpdated() override;
  void onDirectoryPresenceUpdated() override;
  void onAddrBookChangeFailure() override;
  // The directory's text of a failed change; an empty one has a text of ours.
  void onAddrBookChangeFailure(const std::wstring& text);
  void onDirectoryGroupsUpdated() override;
  void onGabSearchResults(const std::list<Contact>& results) override;
  void onGabSearchFailure(const std::wstring& message) override;
  void onCachedFileUpdated(const std::wstring& key, const std::wstring& localPath) override;

  // ---- IConnectivityHandler: only the address-book phase counts ----
  void onConnectionEvent(const ConnectionEvent& event) override;
  void onFirewallDetectionResult(int) override {}
  void onDisconnect(DisconnectReason) override {}

  HandlerList<ICurrentWorkingContactsChangedHandler> workingContactsHandlers_;
  HandlerList<IDirConEventHandler> dirConEventHandlers_;

  // Set and cleared by the view itself.
  IDirectoryView* directoryView_ = nullptr;

  // For the view and the tests: the last global results, by nickname.
  const std::map<std::wstring, Contact>& getGabContacts() const { return gabContacts_; }
  const std::list<PictureRequest>& getPictureRequests() const { return pictureRequests_; }
  const std::map<std::wstring, PictureDownload>& getPictureDownloads() const { return pictureDownloads_; }
  const VRQ::Data::Directory::FieldFilter& getFieldFilterValue() const { return fieldFilter_; }
  const VRQ::Data::Directory::GroupFilter& getGroupFilterValue() const { return groupFilter_; }
  int getGroupFilterIndex() const { return groupFilterIndex_; }
  int getFieldFilterIndex() const { return fieldFilterIndex_; }
  bool isGabSearchInProgress() const { return gabSearchInProgress_; }
  bool isSearchScheduled() const { return searchTimer_ != nullptr; }

 protected:
  // Hands a contact to an on-demand presence window; false when not taken.
  virtual bool addWaitingContact(const Contact& contact);
  // Asks the file cache for a photo; it reports through onCachedFileUpdated.
  virtual void loadPhoto(const std::wstring& key, const std::wstring& url);

 private:
  // The number of global address books the Look-in list shows.
  int shownGabCount();
  // Shows a global entry as the client would store it; null for a personal one.
  std::function<void(Contact&)> asStoredWhenGlobal();
  Timer* scheduleOnMain(const Functor& functor, int delayMs);
  // True when the pick took the contact.
  bool handedToPick(const std::wstring& nickname);
  void dropOldestPictureRequest();
  void erasePictureRequest(std::list<PictureRequest>::iterator at);

  ClientData data_;
  BuddyListServices& services_;
  std::vector<std::wstring> disabledSearchItems_;
  IController* parentController_;
  VRQ::Data::Directory::GroupFilter groupFilter_;
  VRQ::Data::Directory::FieldFilter fieldFilter_;
  std::vector<std::wstring> userGroupNames_;
  int groupFilterIndex_ = 0;
  int fieldFilterIndex_ = 0;
  std::vector<unsigned> activeFieldFilters_;
  ContactList currentWorkingContacts_;
  ContactPick pick_;
  std::wstring selectedContactAddress_;
  CallDestination destinationType_ = CallToSipAddress;
  TimerScheduler timerScheduler_;
  Timer* searchTimer_ = nullptr;
  bool gabSearchInProgress_ = false;
  std::map<std::wstring, Contact> gabContacts_;
  unsigned queueSize_ = kDefaultPictureQueueSize;
  std::list<PictureRequest> pictureRequests_;
  std::map<std::wstring, PictureDownload> pictureDownloads_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
