#pragma once
// The controller of the phone panel: turns the panel's requests into calls,
// instant messages and collaborations, keeps the missed calls of the call
// log (newest first), relays the recent-call, quick-dial and
// message-waiting changes to its view, builds the quick-dial menus and
// calls the voice-mail box. Owns no window and no timer; UI thread only.

#include <deque>
#include <list>
#include <string>
#include <vector>

#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/Context/ClientData.h"
#include "Misc/HandlerList.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/Command.h"
#include "vrqnetwork/Listeners.h"

namespace VRQ {
namespace Net {
class MlppResourcePriority;
}
namespace Controller {

class ClientContext;
class BuddyListServices;
class MakeSessionServices;

class PhoneController : public IController,
                        public VRQ::Data::CallLogger::ILogChangedEventHandler,
                        public VRQ::Data::CallLogger::IRecentsChangedEventHandler,
                        public VRQ::Net::IMWIHandler,
                        public VRQ::Data::UserPrefs::IQuickDialEventHandler,
                        public VRQ::Data::EnabledFeaturesHelper {
 public:
  class IQuickDialContactEventHandler {
   public:
    virtual ~IQuickDialContactEventHandler() = default;
    virtual void onQuickDialChange() = 0;
  };
  class IRecentPhoneListUpdatedHandler {
   public:
    virtual ~IRecentPhoneListUpdatedHandler() = default;
    virtual void onRecentPhoneListUpdated() = 0;
  };
  class IMissedCallsUpdatedHandler {
   public:
    virtual ~IMissedCallsUpdatedHandler() = default;
    virtual void onMissedCallsUpdated() = 0;
  };

  // What a quick-dial command does.
  enum ActionType { CallNumber = 0, JoinMeetMe = 1, InstantMessage = 2, SendFile = 3 };
  // getPossibleCommands' menu kinds.
  enum MenuKind { CallMenu = 0, InstantMessageMenu = 1, SendFileMenu = 2 };
  static constexpr std::size_t kRecentCallees = 10;

  using Entry = VRQ::Data::CallLogger::CallLogEntry;
  using MissedCalls = std::list<Entry>;
  using QuickDial = VRQ::Data::UserPrefs::QuickDialContacts;

  // Takes the services it uses from the context.
  PhoneController(const ClientData& data, ClientContext& context);
  ~PhoneController() override;
  PhoneController(const PhoneController&) = delete;
  PhoneController& operator=(const PhoneController&) = delete;

  void viewAttached() override;
  void viewDetached() override;

  int makePhoneCall(const std::wstring& address, const std::wstring& subject, bool video,
                    const VRQ::Net::MlppResourcePriority& priority);
  int makePhoneCall(const std::wstring& address);
  int makeInstantMessage(const std::wstring& address);
  void shareWhiteBoard(const std::wstring& address);
  void sendWebPage(const std::wstring& address);
  void transferClipboard(const std::wstring& address);
  void transferFile(const std::wstring& address);
  void shareApp(const std::wstring& address);
  void callVoiceMail();

  void requestUpdate();
  void updateMissedCalls();
  MissedCalls::const_iterator getMissedCallsBegin() const { return missedCalls_.begin(); }
  MissedCalls::const_iterator getMissedCallsEnd() const { return missedCalls_.end(); }
  static bool isMissedCall(const Entry& entry);
  MissedCalls::iterator findMissedCall(int id);
  std::deque<VRQ::Data::CallLogger::MostRecentEntry> getRecentCallees() const;
  std::vector<std::wstring> getSubjects() const;

  VRQ::CommandNode getPossibleCommands(std::vector<QuickDial>::const_iterator first,
                                       std::vector<QuickDial>::const_iterator last, int menuKind);
  void performAction(int action, QuickDial entry);

  // ---- ILogChangedEventHandler ----
  void onLogChanged() override;
  void onNewCallLogEntry(const Entry& entry) override;
  void onSetEndTime(const Entry& entry) override;
  void onSetCallDisplayName(const Entry& entry) override;
  void onSetCallAnswered(const Entry& entry) override;
  void onDeleteCallLogEntry(int id, bool isIncoming) override;
  // ---- IRecentsChangedEventHandler ----
  void onRecentCallsChanged() override;
  // ---- IMWIHandler ----
  void onMWI(bool messageWaiting) override;
  // ---- IQuickDialEventHandler ----
  void onQuickDialContactChange() override;

  VRQ::HandlerList<IQuickDialContactEventHandler> quickDialHandlers_;
  VRQ::HandlerList<IRecentPhoneListUpdatedHandler> recentPhoneListHandlers_;
  VRQ::HandlerList<IMissedCallsUpdatedHandler> missedCallsHandlers_;
  VRQ::HandlerList<VRQ::Net::IMWIHandler> mwiHandlers_;

 private:
  MakeSessionServices& makeSessionServices_;
  BuddyListServices& buddyListServices_;
  MakeSessionUtils sessionStarts_;
  // The boxes of a refused start; what the starters return.
  int explain(int result);
  // Rebuilds when the entry's being missed and being listed disagree.
  void recheck(const Entry& entry);

  ClientData data_;
  MissedCalls missedCalls_;
};

}  // namespace Controller
}  // namespace VRQ
