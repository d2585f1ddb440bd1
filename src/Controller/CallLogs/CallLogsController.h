#pragma once
// The controller of the call-logs window: it keeps no records of its own.
// It passes the call logger's changes on to its windows, answers their
// questions about entries, changes the log as they ask, builds the command
// tree of their selection and runs the command picked, and turns an entry's
// party into a directory contact.

#include <list>
#include <string>
#include <vector>

#include "Controller/Contacts/ContactActionTypes.h"
#include "Controller/Contacts/ContactMessages.h"
#include "Controller/Context/ListsChangeHandler.h"
#include "Controller/Forward.h"
#include "Misc/HandlerList.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/Command.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

VRQ_DECLARE_EXCEPTION(CallLogEntryNotFoundException, VRQ::VRQException);

class CallLogsController : public IController,
                           public ContactActions::CommonActions,
                           public ContactActions::Messages,
                           public VRQ::Data::CallLogger::ILogChangedEventHandler,
                           public VRQ::Data::EnabledFeaturesHelper,
                           public ListsChangeHandler {
 public:
  static constexpr unsigned long VIEW_ID = 6028;

  // This list's own actions, after the common ones (CommonActions).
  enum OwnAction {
    ActionAddToDirectory = kOwnActionsFrom,
    ActionAddToFavorites = 15,
    ActionGetInstantPresence = 16,
    ActionDelete = 17,
    ActionSave = 18,
    ActionUnmark = 19,
    ActionAddToQuickDial = 20,
  };

  // The lists of the window: 0 received, 1 answered, 2 dialed, 3 missed.
  typedef int CallLogType;

  typedef VRQ::Data::Directory::Contact Contact;
  typedef std::list<Contact> ContactList;
  typedef VRQ::Data::CallLogger::CallLogEntry CallLogEntry;

  // One entry as the window shows it.
  struct SimpleCallLogEntry {
    SimpleCallLogEntry() = default;
    explicit SimpleCallLogEntry(const CallLogEntry& entry);
    int getID() const { return id; }

    std::wstring userName;
    std::wstring displayName;
    FullSipAddress address;
    FullSipAddress callableUrl;
    bool isIncoming = false;
    bool isMissedCall = false;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    int id = -1;
  };

  // The window's face to the log's changes.
  class ICallLogEvents {
   public:
    virtual ~ICallLogEvents() = default;
    virtual void onLogChanged() = 0;
    virtual void onSetAddress(const CallLogEntry& entry) = 0;
    virtual void onSetCallableUrl(const CallLogEntry& entry) = 0;
    virtual void onNewCallLogEntry(const SimpleCallLogEntry& entry) = 0;
    virtual void onSetEndTime(const SimpleCallLogEntry& entry) = 0;
    virtual void onSetCallDisplayName(const SimpleCallLogEntry& entry) = 0;
    virtual void onSetCallAnswered(const SimpleCallLogEntry& entry) = 0;
    virtual void onDeleteCallLogEntry(int id, bool incoming) = 0;
    // The file the user chose for a save, empty when cancelled.
    virtual std::wstring askSaveFileName(const std::wstring& proposed) = 0;
  };

  // The window's face to the server-held lists' changes.
  class IXCAPUpdate {
   public:
    virtual ~IXCAPUpdate() = default;
    virtual void onXCAPUpdate() = 0;
  };

  // Takes the services it uses from the context.
  explicit CallLogsController(ClientContext& context);
  ~CallLogsController() override;
  CallLogsController(const CallLogsController&) = delete;
  CallLogsController& operator=(const CallLogsController&) = delete;

  // IController
  void viewAttached() override;
  void viewDetached() override;

  // Ends the window and this controller: nothing of it afterwards.
  void close();

  HandlerList<ICallLogEvents> callLogEventsHandlers_;
  void addIXCAPUpdateHandler(IXCAPUpdate* handler) { xcapUpdateHandlers_.add(handler); }
  void removeIXCAPUpdateHandler(IXCAPUpdate* handler) { xcapUpdateHandlers_.remove(handler); }

  // ---- Entries ----
  std::vector<SimpleCallLogEntry> getIncomingCalls() const;
  std::vector<SimpleCallLogEntry> getOutgoingCalls() const;
  // Throws CallLogEntryNotFoundException.
  SimpleCallLogEntry getCallLogEntry(int id, bool incoming) const;
  bool isMissedCall(int id) const;
  bool isViewedMissedCall(int id) const;
  bool unAnsweredCallsPresent() const;
  // One of the entries' callable address has that protocol.
  bool isItemWithProtocolInList(int protocol, const std::list<int>& ids, CallLogType type) const;
  void deleteLogEntry(int id, bool incoming, bool save);
  bool setCallAnswered(int id, bool save);
  void setMissedCallViewed(int id);
  void serializeLogs();
  // The proposed export: the profile's logs folder, "CallLog_" and the time.
  std::wstring generateSaveFileName() const;
  void saveToTextFile(const std::wstring& fileName, CallLogType type);
  // The directory contact that stands for an entry's party; false when the
  // entry is gone.
  bool buildContactData(int id, bool incoming, Contact& contact) const;

  // ---- Commands ----
  CommandNode getPossibleCommands(ContactList contacts, CallLogType type, std::list<int> ids, bool forTaskList);
  void performAction(ActionType type, const ContactList& contacts, CallLogType logType, std::list<int> ids);
  void performAction(ActionType type, const ContactList& contacts, CallLogType logType, std::list<int> ids,
                     const VRQ::Net::MlppResourcePriority& priority);
  void attachPossibleSmsAtCommands(CommandNode& parent, const Contact& contact);
  void makeCall(const FullSipAddress& address, const VRQ::Net::MlppResourcePriority& priority, int destination);
  // What a double click on an entry does.
  void activateContact(FullSipAddress address);
  void sendIM(const FullSipAddress& address);
  void sendFile(const FullSipAddress& address);
  void sendWebPage(const FullSipAddress& address);
  void shareWhiteboard(const FullSipAddress& address);
  void transferClipboard(const FullSipAddress& address);
  void getInstantPresence(const ContactList& contacts);

  // ---- Adding parties ----
  void addToDir(const std::list<int>& ids, bool incoming);
  void addToFavorites(const std::list<int>& ids, bool incoming);

  // ILogChangedEventHandler
  void onLogChanged() override;
  void onNewCallLogEntry(const CallLogEntry& entry) override;
  void onSetEndTime(const CallLogEntry& entry) override;
  void onSetCallDisplayName(const CallLogEntry& entry) override;
  void onSetCallAnswered(const CallLogEntry& entry) override;
  void onDeleteCallLogEntry(int id, bool incoming) override;
  void onSetAddress(const CallLogEntry& entry) override;
  void onSetCallableUrl(const CallLogEntry& entry) override;

  // ListsChangeHandler: every change, an error too, refreshes.
  void onListsChanged(int list) override;

 private:
  BuddyListServices& buddyListServices_;
  const CallLogEntry* findEntry(int id, bool incoming) const;
  // Asks with the don't-warn check box; true on Yes. The check box is
  // stored whatever the answer.
  bool confirm(const wchar_t* textKey, const wchar_t* titleKey, bool dontWarn, void (*store)(bool));
  void deleteEntries(const std::list<int>& ids, bool incoming);
  void unmarkMissedCalls();
  void saveList(CallLogType type);

  HandlerList<IXCAPUpdate> xcapUpdateHandlers_;
};

}  // namespace Controller
}  // namespace VRQ
