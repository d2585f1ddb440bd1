#pragma once
// Starting sessions with a party: calls, instant messages, broadcasts and
// collaborations. The checks every starter shares (connected, a callable
// address, a party of an IM plug-in) are made here; the session itself is
// opened by the session starter that the session windows install. Until one
// is installed, a request is traced and reported as not started.

#include <string>
#include <vector>

namespace VRQ {
class FullSipAddress;
namespace Net {
class MlppResourcePriority;
}
namespace Controller {

class IController;

class MakeSessionUtils {
 public:
  // Results of makePhoneCall.
  enum CallResult { CallPlaced = 0, NotConnected = 1, InvalidAddress = 2, NoSessionStarter = 3, HandledByIMPlugin = 4 };
  // Where a call goes: the numbering of a contact's preferred phone type.
  enum CallDestination { SipAddress = 0, Home = 1, Business = 2, Mobile = 3, Pager = 4, Fax = 5 };
  enum CollaborationKind { SendFile = 0, SendWebPage = 1, ShareWhiteboard = 2, TransferClipboard = 3 };

  // A call as asked for, after the checks.
  struct PhoneCallRequest {
    std::wstring address;  // with its scheme, or a normalised number
    std::wstring subject;
    bool video = false;
    int flag = 0;
    std::wstring text;
    IController* parent = nullptr;
    int priorityValue = -1;  // -1: no precedence
    std::string priorityDomain;
    int option = 0;
    int destination = SipAddress;
  };

  // Opens the sessions; installed by the session windows.
  class ISessionStarter {
   public:
    virtual ~ISessionStarter() = default;
    // The result of placing the call (CallPlaced when it was).
    virtual int placeCall(const PhoneCallRequest& request) = 0;
    virtual void startInstantMessage(const std::wstring& address) = 0;
    virtual void startBroadcastInstantMessage(const std::vector<std::wstring>& addresses) = 0;
    virtual void startCollaboration(CollaborationKind kind, const std::wstring& address) = 0;
  };
  // Null uninstalls; the caller keeps ownership.
  static void setSessionStarter(ISessionStarter* starter);
  static ISessionStarter* getSessionStarter();

  // NotConnected (nothing else done), InvalidAddress, HandledByIMPlugin, or
  // the result of placing the call.
  static int makePhoneCall(const FullSipAddress& target, const std::wstring& subject, bool video, int flag,
                           const std::wstring& text, IController* parent,
                           const VRQ::Net::MlppResourcePriority& priority, int option, int destination);
  static void makeInstantMessage(const FullSipAddress& target);
  // The broadcast window of view id 5305 with the valid addresses, in
  // selection order, opened from the main queue; true (nothing done) when
  // not connected.
  static bool makeBroadcastInstantMessage(const std::vector<std::wstring>& addresses);
  static void activateBroadcastIM(const std::vector<std::wstring>& addresses);
  static constexpr unsigned long kBroadcastIMWindow = 5305;
  static void transferFile(const std::wstring& address);
  static void sendWebPage(const std::wstring& address);
  static void shareWhiteBoard(const std::wstring& address);
  static void transferClipboard(const std::wstring& address);
};

}  // namespace Controller
}  // namespace VRQ
