#pragma once
// The call log of the profile: one entry per call (received or placed), the
// recent collaborators and call parks, the missed-call counts, and the
// listeners told of each change. Entries live in the profile's database,
// each write one transaction; a call logger without a database keeps them in
// memory only (before sign-in, in tests). Changes are written behind: the
// log in memory changes at once, and what changed is stored in one
// transaction when the main action queue next runs (after the work that made
// the change), when kBatchRows changes wait, at serialize(), at attach() and
// when the logger goes. A run killed outright loses at most the changes of
// the work it was doing. Each direction keeps at most
// getMaxEntriesPerDirection() calls (kMaxEntriesPerDirection unless set):
// adding one more drops the oldest, which the listeners hear as deletions.

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqdata/Directory.h"
#include "vrqmisc/FullSipAddress.h"

namespace VRQ {
namespace Data {

class ProfileDatabase;

class CallLogger {
 public:
  // Seconds since 1970; 0 means not set.
  using Time = std::int64_t;

  // What the recent lists show of a call or a collaboration.
  class MostRecentEntry {
   public:
    FullSipAddress address;      // the multimedia (SIP) address
    FullSipAddress callableUrl;  // the address calls go to
    std::wstring displayName;
    std::wstring userName;
    Time time = 0;
    // The callable address, or the multimedia one when there is none.
    std::wstring getAddressForCall() const;
    // The multimedia address, or the callable one when there is none.
    std::wstring getAddressForMultimedia() const;
  };

  class CallLogEntry : public MostRecentEntry {
   public:
    int getID() const { return id; }
    // A missed call the user has seen (it stays among the missed calls).
    bool isViewedMissedCall() const { return isSeen; }
    // Unanswered, rang (start time set) and never had a duration.
    bool isMissed() const { return isMissedCall && startTime > 0 && endTime == 0; }

    int id = -1;
    bool isIncoming = false;
    // An incoming call nobody answered yet; the answered mark clears it.
    bool isMissedCall = false;
    bool isPickedUp = false;  // answered on another phone
    bool isMarked = false;
    bool isSeen = false;  // the user has seen it among the missed calls
    Time startTime = 0;
    Time endTime = 0;
  };
  using EntryMap = std::map<int, CallLogEntry>;

  // The party of a call as the network reports it, for createCallLogEntry.
  struct CallParty {
    std::wstring address;      // multimedia address
    std::wstring callableUrl;  // without scheme is fine: the protocol adds it
    int callableProtocol = 0;
    std::wstring displayName;
    bool incoming = false;
  };

  class ILogChangedEventHandler {
   public:
    virtual ~ILogChangedEventHandler() = default;
    virtual void onLogChanged() {}
    virtual void onNewCallLogEntry(const CallLogEntry&) {}
    virtual void onSetEndTime(const CallLogEntry&) {}
    virtual void onSetCallDisplayName(const CallLogEntry&) {}
    virtual void onSetCallAnswered(const CallLogEntry&) {}
    virtual void onDeleteCallLogEntry(int /*id*/, bool /*isIncoming*/) {}
    virtual void onSetAddress(const CallLogEntry&) {}
    virtual void onSetCallableUrl(const CallLogEntry&) {}
  };
  class IRecentsChangedEventHandler {
   public:
    virtual ~IRecentsChangedEventHandler() = default;
    virtual void onRecentCallsChanged() {}
    virtual void onRecentCollabsChanged() {}
  };

  CallLogger();
  virtual ~CallLogger();
  CallLogger(const CallLogger&) = delete;
  CallLogger& operator=(const CallLogger&) = delete;

  // Takes the log of the profile's database (null: memory only) and tells
  // the listeners once. False when the stored log cannot be read.
  bool attach(ProfileDatabase* database);

  // Adds the entry and gives it its id (also in `entry`); -1 when it could
  // not be stored.
  int addCallLogEntry(CallLogEntry& entry);
  void markCallLogEntry(int id, bool marked);
  // The time the call was activated.
  void setCallStartTime(int id, bool received, Time time);
  // The answered mark of a received call (answering also forgets that it was
  // seen as missed); setCallHandled is the same operation. True when the
  // entry changed.
  bool setCallAnswered(int id, bool answered);
  void setCallHandled(int id, bool handled) { setCallAnswered(id, handled); }
  // The call-logs window's "mark answered": every change is stored at once,
  // so `save` asks for nothing more.
  bool markCallAnswered(int id, bool /*save*/) { return setCallAnswered(id, true); }
  // The user has seen this missed call; nobody is told (the window restyles
  // its own row).
  void setMissedCallViewed(int id);
  // The end of the call; 0 for a call that had no duration.
  void setCallEndTime(int id, bool received, Time time);
  void closeCallLogEntry(int id, bool received, Time time) { setCallEndTime(id, received, time); }
  // The call was picked up on another phone: not missed.
  void setCallPickedup(int id);
  void setAddress(int id, const FullSipAddress& address, bool received);
  void setCallableUrl(int id, const FullSipAddress& address, bool received);
  void setCallDisplayName(int id, bool received, const std::wstring& name);
  bool deleteCallLogEntry(int id, bool received);
  // The call-logs window's removal; stored at once like every change.
  bool deleteCallLogEntry(int id, bool received, bool /*save*/) { return deleteCallLogEntry(id, received); }
  // Stores the changes still waiting in one transaction: true when
  // everything is stored (or there is no database: memory only). A write
  // that fails keeps its changes waiting for the next one.
  bool serialize();
  // Changes waiting at most: one more stores them at once.
  static constexpr std::size_t kBatchRows = 4096;

  static constexpr std::size_t kMaxEntriesPerDirection = 500;
  void setMaxEntriesPerDirection(std::size_t count);
  std::size_t getMaxEntriesPerDirection() const;

  // The lists of the call-logs window: received (every incoming call),
  // answered (incoming, neither missed nor seen as missed), dialed
  // (outgoing) and missed (incoming, missed or seen as missed).
  enum CallLogType { Received = 0, Answered = 1, Dialed = 2, Missed = 3 };
  // Writes one list as UTF-8 text, replacing the file whole or leaving it as
  // it was; false for an unknown type or a failed write. The format:
  //   line 1: "Call log: " and the list's name ("Received calls",
  //           "Answered calls", "Dialed calls", "Missed calls")
  //   line 2: "Time\tName\tAddress\tDuration\tStatus"
  //   then one line per entry by ascending id, fields separated by a tab:
  //   start time as local "YYYY-MM-DD HH:MM:SS"; the display name (the
  //   user name when there is none); the address calls go to; the duration
  //   "HH:MM:SS" (empty for a call that had none); the status "answered",
  //   "missed", "missed, seen", "picked up elsewhere" or "dialed".
  //   Tabs and line breaks inside a field become blanks.
  bool saveCallLogsToTextFile(const std::wstring& fileName, int type) const;

  // A copy of one entry; false when there is none with that id.
  bool getCallLogEntry(int id, CallLogEntry& entry) const;
  // The received calls by ascending id; valid until the next change.
  EntryMap::const_iterator getIncomingCallBegin() const { return incoming_.begin(); }
  EntryMap::const_iterator getIncomingCallEnd() const { return incoming_.end(); }
  EntryMap::const_iterator getOutgoingCallBegin() const { return outgoing_.begin(); }
  EntryMap::const_iterator getOutgoingCallEnd() const { return outgoing_.end(); }
  // One received or placed call by id, or the list's end; valid as above.
  EntryMap::const_iterator findIncomingCall(int id) const { return incoming_.find(id); }
  EntryMap::const_iterator findOutgoingCall(int id) const { return outgoing_.find(id); }

  // The most recent parties, newest first, each once, at most `count`.
  std::deque<MostRecentEntry> getRecentCallers(std::size_t count) const;
  std::deque<MostRecentEntry> getRecentCallees(std::size_t count) const;

  // Parties of the log whose name or address contains `text` (case ignored;
  // a leading "+" also matches its replacement of the client ini), as
  // contact records with the address in primaryContact: received calls when
  // `received`, placed calls otherwise; newest first, each once, at most
  // `limit`, appended to `results`.
  void getMatchingResults(const std::wstring& text, std::size_t limit, Directory::ContactList& results,
                          bool received) const;
  // Equal addresses, also when one has a leading "+" where the other has the
  // client ini's replacement of it.
  static bool equalAfterPlusSignReplace(const FullSipAddress& a, const FullSipAddress& b);

  // A collaboration and a call park, as the recent lists keep them.
  struct CollabLogEntry {
    std::wstring address;
    std::wstring displayName;
  };
  struct CallParkLogEntry {
    std::wstring address;
    int protocol = 0;
  };
  void addCollabLogEntry(const CollabLogEntry& entry);
  void addCallParkLogEntry(const CallParkLogEntry& entry);
  // Newest first, each address once, at most `count`.
  std::deque<MostRecentEntry> getRecentCollaborators(std::size_t count) const;
  std::deque<CallParkLogEntry> getRecentCallParks(std::size_t count) const;

  int getNewMissedCallsCount() const;
  int getMissedCallsCount() const;
  // A call ended unanswered: logs a missed received call from no one.
  void addMissedCall();
  // The user has seen the missed calls.
  void resetNewMissedCalls();
  // Forgets every entry.
  bool clearCallLog();

  HandlerList<ILogChangedEventHandler> logChangedEventHandlers_;
  HandlerList<IRecentsChangedEventHandler> recentsChangedEventHandlers_;

 private:
  enum Kind { CallKind = 0, CollabKind = 1, ParkKind = 2 };
  struct Recent {
    int id = 0;
    MostRecentEntry entry;
    int protocol = 0;
  };
  // Applies `change` to the entry of that id (of that direction unless
  // `anyDirection`) and marks it to be stored; false, and no change, when
  // there is none.
  template <class Change>
  bool update(int id, bool received, bool anyDirection, Change change, CallLogEntry& after);
  // Marks the entry (or recent) to be stored, or its removal; with the lock held.
  void markStored(int id);
  void markRemoved(int id);
  // After a change: stores at once past kBatchRows, else once the main queue runs.
  void scheduleLocked();
  bool flushLocked();
  // False when a database is attached but cannot take writes.
  bool writableLocked() const;
  EntryMap& mapOf(bool incoming) { return incoming ? incoming_ : outgoing_; }
  std::deque<MostRecentEntry> recentParties(const EntryMap& map, std::size_t count) const;
  // Drops the oldest entries past the limit (with the lock held); their ids.
  std::vector<int> trim(EntryMap& map);

  mutable std::mutex mutex_;
  ProfileDatabase* database_ = nullptr;
  EntryMap incoming_;
  EntryMap outgoing_;
  std::deque<Recent> collabs_;  // oldest first
  std::deque<Recent> parks_;
  int nextId_ = 1;
  std::size_t maxEntries_ = kMaxEntriesPerDirection;
  // The rows and removals waiting to be stored.
  struct Pending;
  std::unique_ptr<Pending> pending_;
  bool flushQueued_ = false;
  // What a queued store holds: it does nothing once the logger went.
  std::shared_ptr<CallLogger*> self_;
};

// The entry for a new call from the party the network reports; its time is
// now and a received call counts as missed until it is answered.
CallLogger::CallLogEntry createCallLogEntry(const CallLogger::CallParty& party);

class SessionLog : public CallLogger {
 public:
  static SessionLog& instance();

  // The call-log export file of the current profile.
  std::wstring getCallLogFile() const;
  // Forgets the log and removes the export file.
  bool clearCallLogFile();
};

}  // namespace Data
}  // namespace VRQ
