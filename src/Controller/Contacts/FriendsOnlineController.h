#pragma once
// The controller of the buddy-list pane (and the base of the favorites and
// network-presence panes' controllers): what the user asks for on the
// selected contacts, the command tree of the pane's context menu and task
// list, and the windows to tell when that tree must be rebuilt. It keeps no
// contact data: every operation reads the directory afresh by nickname.

#include <list>
#include <string>
#include <vector>

#include "Controller/Contacts/ContactActionTypes.h"
#include "Controller/Contacts/ContactMessages.h"
#include "Controller/Context/ClientData.h"
#include "Controller/Forward.h"
#include "Misc/HandlerList.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqmisc/Command.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

class FriendsOnlineController : public IController,
                                public ContactActions::CommonActions,
                                public ContactActions::Messages,
                                public VRQ::Data::EnabledFeaturesHelper,
                                public VRQ::Data::Directory::IDirectoryContactsHandler {
 public:
  using Id = Skin::ControlId;

  // This list's own actions, after the common ones (CommonActions).
  enum OwnAction {
    ActionGetInstantPresence = kOwnActionsFrom,
    ActionViewDetails = 15,
    ActionToggleFriend = 16,
    ActionToggleWatch = 17,
    ActionToggleTrusted = 18,
    ActionEdit = 19,
    ActionDelete = 20,
    ActionRemoveFromFavorites = 21,
    ActionAddToQuickDial = 22,
  };

  typedef VRQ::Data::Directory::Contact Contact;
  typedef std::list<Contact> ContactList;

  // A window whose task list follows the controller's changes.
  class IDynamicTaskListUpdate {
   public:
    virtual ~IDynamicTaskListUpdate() = default;
    // Rebuild the task list from the current selection.
    virtual void dynamicTaskListUpdate() = 0;
  };

  // A view of the friends. The directory's news reach it through the
  // controller: a change of the list as the directory tells it, a presence
  // change with only the friends it touched.
  class IFriendsView : public VRQ::Data::Directory::IDirectoryContactsHandler {
   public:
    // Only the presence of these friends changed. Each carries its names,
    // group, flags and presence only (as the directory's getContactsPresence
    // gives them): the rest is the view's own copy's.
    virtual void onFriendsPresenceChanged(const ContactList& friends) = 0;
  };

  // The windows, boxes and session starts go through `services`.
  FriendsOnlineController(const ClientData& data, BuddyListServices& services);
  ~FriendsOnlineController() override;
  FriendsOnlineController(const FriendsOnlineController&) = delete;
  FriendsOnlineController& operator=(const FriendsOnlineController&) = delete;

  // ---- IController ----
  void viewAttached() override;
  void viewDetached() override;

  // Destroys the pane's view, unregisters and deletes this controller.
  virtual void close();
  // The command dispatcher of the entries without a precedence.
  virtual void performAction(ActionType type, const ContactList& contacts);
  // The contacts the pane shows: the directory's friends.
  virtual ContactList getFriends();
  // Whether a request to watch the user's presence waits for an answer
  // (the pending list marks one not acknowledged yet "false").
  static bool hasUnansweredContactRequests();
  // Refreshes the presence of the lists unless the last refresh is too
  // recent; false when it was throttled.
  static bool refreshPresence();
  // Asks, then deletes them in one directory call.
  virtual void deleteContacts(const ContactList& contacts);
  // Hooks of the favorites panes; nothing here.
  virtual void removeFromFavorites(const ContactList& contacts);
  virtual void getInstantPresence(const ContactList& contacts);
  // The command tree of the selection: the context menu's, or the task
  // list's with `forTaskList`.
  virtual VRQ::CommandNode getPossibleCommands(ContactList contacts, bool forTaskList);

  // The dispatcher of the call entries, which carry their precedence.
  void performAction(ActionType type, const ContactList& contacts, const VRQ::Net::MlppResourcePriority& priority);

  // A copy of the directory's contact; throws ContactNotFoundException.
  Contact getContact(const std::wstring& nickname);
  // At `destination`, CallToPreferred for the contact's preferred one.
  void makeCall(const std::wstring& nickname, CallDestination destination,
                const VRQ::Net::MlppResourcePriority& priority);
  // A double-click on the contact: an instant message or a call.
  virtual void activateContact(const std::wstring& nickname);
  void sendIM(const std::wstring& nickname);
  void sendFile(const std::wstring& nickname);
  void sendWebpage(const std::wstring& nickname);
  void shareWhiteboard(const std::wstring& nickname);
  void transferClipboard(const std::wstring& nickname);
  // One window per contact, in order, until the view manager fails.
  void editContacts(const ContactList& contacts);
  void viewContactsDetails(const ContactList& contacts);
  void addNewContact();
  // Friend, watch or trusted (ActionToggleFriend ... ActionToggleTrusted).
  void toggleContacts(const ContactList& contacts, ActionType type);
  // The SMS-at entries of the contact under `parent`.
  void attachPossibleSmsAtCommands(VRQ::CommandNode& parent, const Contact& contact);

  // The precedence of a call nobody chose one for: none, or the user's
  // routine precedence when the service package has MLPP on.
  static VRQ::Net::MlppResourcePriority getDefaultPriority();

  // The windows add and remove themselves.
  HandlerList<IDynamicTaskListUpdate> dynamicTaskListHandlers_;

  // The controller listens to the directory while it has views.
  void addFriendsView(IFriendsView* view);
  void removeFriendsView(IFriendsView* view);

  // ---- Directory::IDirectoryContactsHandler, passed on to the views ----
  void onDirectoryContactsUpdated() override;
  void onDirectoryPresenceUpdated() override;
  void onContactsPresenceUpdated(const std::vector<std::wstring>& nicknames) override;
  void onAddrBookChangeFailure() override;

 protected:
  // Tells every window to rebuild its task list.
  void notifyDynamicTaskListUpdate();
  // Whether the pane shows the contact: getFriends' choice, for one contact.
  virtual bool isShownContact(const Contact& contact);
  BuddyListServices& buddyListServices() const { return services_; }
  const ClientData& data() const { return data_; }

 private:
  ClientData data_;
  BuddyListServices& services_;
  HandlerList<IFriendsView> friendsViews_;
  bool listeningToDirectory_ = false;
};

}  // namespace Controller
}  // namespace VRQ
