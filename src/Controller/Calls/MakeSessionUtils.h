#pragma once
// Starting sessions with a party: calls, instant messages, broadcasts,
// collaborations and the meet-me conference. The checks every starter
// shares (connected, a usable address, a party of an IM plug-in) are made
// here; a call then goes to the network library (or the paired phone), the
// rest is queued to the session listeners manager, which finds or opens the
// session window. Made over the services it asks (the caller's, from its
// own construction); no state of its own; UI thread only.

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "Skin/ControlIds.h"

namespace VRQ {
class FullSipAddress;
class SelfCleanWString;
namespace Net {
class ChatSessionHandler;
class MlppResourcePriority;
struct NewCallParams;
}
namespace Controller {

class BuddyListServices;
class IController;
class MakeSessionServices;

class MakeSessionUtils {
 public:
  explicit MakeSessionUtils(MakeSessionServices& services) : services_(services) {}

  // Results of the call, instant-message and collaboration starters.
  enum MakeSessionResult {
    CallPlaced = 0,         // passed on, or refused with a box of its own
    NotConnected = 1,       // nothing done
    InvalidAddress = 2,     // the address cannot be used
    Cancelled = 3,          // dialing-prefix dialog cancelled, or no meet-me access code
    HandledByIMPlugin = 4,  // a contact of an IM plug-in; nothing done
  };
  // Where a call goes: the numbering of a contact's preferred phone type.
  enum CallDestination { SipAddress = 0, Home = 1, Business = 2, Mobile = 3, Pager = 4, Fax = 5 };
  // The kinds the session listeners manager's activateCollaboration takes.
  enum CollaborationKind {
    FileTransfer = 1,
    ClipboardTransfer = 2,
    Whiteboard = 3,
    WebPage = 4,
    ApplicationSharing = 6,
  };
  // findContactNo's answers.
  enum ContactNumberResult { ContactNotConnected = 0, ContactNotCallable = 4, ContactCallable = 6 };
  // The dialing-prefix dialog (view 6377).
  static constexpr unsigned long kDialingPrefixDialog = Skin::ControlId::dialingPrefixDialogID;
  static constexpr unsigned long kBroadcastIMWindow = Skin::ControlId::broadcastIMFrameWindowID;

  // `parent` only owns the dialing-prefix dialog; without one no prefix is
  // asked for.
  int makePhoneCall(const FullSipAddress& target, const std::wstring& subject, bool video, bool autoHold,
                    const std::wstring& extraText, IController* parent, const VRQ::Net::MlppResourcePriority& priority,
                    bool callerFlag, int destination) const;
  // CallPlaced or Cancelled.
  int makePhoneCall(const Net::NewCallParams& params, IController* parent) const;
  int makeInstantMessage(const FullSipAddress& target) const;
  // Opens the broadcast window of the valid addresses, in order, among
  // `views`, from the main queue; true (nothing done) when not connected.
  bool makeBroadcastInstantMessage(const std::vector<std::wstring>& addresses, BuddyListServices& views) const;
  static void activateBroadcastIM(const std::vector<std::wstring>& addresses, BuddyListServices& views);
  int collaborate(const std::wstring& target, int kind) const;
  int transferFile(const std::wstring& address) const;
  int transferClipboard(const std::wstring& address) const;
  int shareWhiteBoard(const std::wstring& address) const;
  int sendWebPage(const std::wstring& address) const;
  int shareApp(const std::wstring& address) const;
  int launchMeetMeConf(IController* parent) const;
  // `output` is always a copy of `input`.
  static int findContactNo(const std::wstring& input, std::wstring& output);
  // A bare user gets the active server's domain; a tel URI and an address
  // with "@" come back unchanged.
  static std::wstring fixContactName(const std::wstring& address);
  static std::vector<std::wstring> getSubjects();
  // 1 when the user cancelled the dialog, else 0; `target` changed in place.
  int applyDialingPrefix(std::wstring& target, IController* parent) const;
  // A room request with no room type among `roomTypes`.
  static constexpr unsigned int kNoRoomType = 6;
  // Checks the trimmed room name and, for the type whose text is the
  // password type's, the password against its confirmation; on success asks the chat server for
  // the room and returns 15 (ChatName_Valid), else the refusal's code.
  unsigned int createChatroom(const std::wstring& roomName, const std::wstring& topic,
                              const std::list<std::wstring>& invitees, unsigned int roomType,
                              const SelfCleanWString& password, const SelfCleanWString& confirmation,
                              Net::ChatSessionHandler* session, const std::vector<std::wstring>& roomTypes) const;

 private:
  // The session opens after the command that asked for it has returned.
  void queue(const std::function<void()>& work) const;
  // A session window of this party open without a call takes the call
  // whatever the window limit.
  bool hasIdleSessionOf(const Net::NewCallParams& params) const;

  MakeSessionServices& services_;
};

}  // namespace Controller
}  // namespace VRQ
