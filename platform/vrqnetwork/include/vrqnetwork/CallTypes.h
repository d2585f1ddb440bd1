#pragma once
// The records of calls: who the far party is, how a call is made, joined
// into a conference or picked up, and where its video is drawn.

#include <cstdint>
#include <string>
#include <vector>

#include "vrqnetwork/Forward.h"
#include "vrqnetwork/ServicePackage.h"

// The window handle as the platform layer declares it; repeated here so the
// network library's headers need no window header.
struct HWND__;
typedef HWND__* HWND;

namespace VRQ {
namespace Net {

class ICallEventListener;
class IMediaFeedbackListener;
class IConvCallEventListener;

// The codec bandwidth of a call, passed when it is made, answered, resumed
// or re-activated.
struct AudioQuality {
  enum Enum { HighBandwidth = 0, LowBandwidth = 1, Resumed = 2 };
};

// Where the remote video is shown.
struct VideoWindowSize {
  enum Enum { Embedded = 1, Separate1x = 2, Separate2x = 3, Separate4x = 4, FullScreen = 5 };
};

// The windows a call's video is drawn into, and the window told of size and
// resolution changes (WM_USER+25, WM_USER+26). Any may be null.
struct VideoWindows {
  HWND remote = nullptr;
  HWND preview = nullptr;
  HWND notify = nullptr;
};

// The far party of a call as the service describes it. Addresses are kept
// as given ("sip:bob@example.test", "tel:+15550100"); the protocol of an
// address is its scheme: 0 none, 1 sip, 2 tel, 3 sips.
class RemotePartyInfo {
 public:
  // Whether the party is a person on a SIP client, a phone or the network.
  enum PartyId { SipParty = 0, PstnParty = 1, ServiceParty = 2 };

  RemotePartyInfo() = default;
  RemotePartyInfo(const std::wstring& sipAddress, const std::wstring& displayName);

  const std::wstring& getSipAddress() const { return sipAddress_; }
  void setSipAddress(const std::wstring& address) { sipAddress_ = address; }
  const std::wstring& getDisplayName() const { return displayName_; }
  void setDisplayName(const std::wstring& name) { displayName_ = name; }
  const std::wstring& getNickname() const { return nickname_; }
  void setNickname(const std::wstring& name) { nickname_ = name; }
  // The nickname when set, else the display name, else the user name; with
  // `withDomain` the user name keeps its domain; with `keepQuotes` quotes
  // around the name stay.
  std::wstring getNormalizedDisplayName(bool withDomain, bool keepQuotes) const;
  // The user part of the SIP address ("bob"); with `withDomain` "bob@example.test".
  std::wstring getUserName(bool withDomain) const;
  const std::wstring& getCallableURL() const { return callableUrl_.empty() ? sipAddress_ : callableUrl_; }
  void setCallableURL(const std::wstring& url) { callableUrl_ = url; }
  int getCallableURLProtocol() const { return protocolOf(getCallableURL()); }
  const std::wstring& getSipAddressForIM() const { return imAddress_.empty() ? sipAddress_ : imAddress_; }
  void setSipAddressForIM(const std::wstring& address) { imAddress_ = address; }
  const std::wstring& getFromMultimediaURL() const { return multimediaUrl_; }
  void setFromMultimediaURL(const std::wstring& url) { multimediaUrl_ = url; }
  const std::wstring& getUserInfo() const { return userInfo_.empty() ? sipAddress_ : userInfo_; }
  void setUserInfo(const std::wstring& info) { userInfo_ = info; }
  const std::wstring& getUserAgent() const { return userAgent_; }
  void setUserAgent(const std::wstring& agent) { userAgent_ = agent; }
  const std::wstring& getPictureUrl() const { return pictureUrl_; }
  void setPictureUrl(const std::wstring& url) { pictureUrl_ = url; }
  void setToUserName(const std::wstring& user) { toUserName_ = user; }
  const std::wstring& getToUserName() const { return toUserName_; }
  void setToHostName(const std::wstring& host) { toHostName_ = host; }
  const std::wstring& getToHostName() const { return toHostName_; }
  bool isPhoneUser() const { return phoneUser_; }
  void setPhoneUser(bool phone) { phoneUser_ = phone; }
  PartyId getPartyId() const { return partyId_; }
  void setPartyId(PartyId id) { partyId_ = id; }
  bool isToPSTNParty() const { return partyId_ == PstnParty; }

  // The P-Asserted-Identity the network vouched for: `"Name" <url>` or a bare url.
  const std::wstring& getAssertedIdentity() const { return assertedIdentity_; }
  void setAssertedIdentity(const std::wstring& identity) { assertedIdentity_ = identity; }
  std::wstring getAssertedIdentityURL() const;
  int getPAIURLProtocol() const { return protocolOf(getAssertedIdentityURL()); }
  bool isPAssertedIdentityUrlPhoneUser() const;
  std::wstring getDisplayNameFromPAI() const;

  // Takes what `other` knows and this record does not (or knows otherwise):
  // every non-empty text of `other` wins. True when anything changed.
  bool merge(const RemotePartyInfo& other);
  bool operator==(const RemotePartyInfo& other) const;
  bool operator!=(const RemotePartyInfo& other) const { return !(*this == other); }

  // 1 sip, 2 tel, 3 sips, 0 anything else.
  static int protocolOf(const std::wstring& address);

 private:
  std::wstring sipAddress_;
  std::wstring displayName_;
  std::wstring nickname_;
  std::wstring callableUrl_;
  std::wstring imAddress_;
  std::wstring multimediaUrl_;
  std::wstring userInfo_;
  std::wstring userAgent_;
  std::wstring pictureUrl_;
  std::wstring toUserName_;
  std::wstring toHostName_;
  std::wstring assertedIdentity_;
  bool phoneUser_ = false;
  PartyId partyId_ = SipParty;
};

// A conference to start: the library takes over the references of the calls
// in `calls` (each handed in with one reference of its own) and gives them
// back when the conference is set up or refused.
struct ConferenceParams {
  int quality = AudioQuality::LowBandwidth;
  bool videoOffered = false;
  bool deskPhoneActive = false;
  bool callerIdBlocked = false;
  // Built by the conference command: the bridge is called with no calls yet.
  bool fromCommand = false;
  std::vector<CallHandler*> calls;
  bool last = false;
};

// A call ringing elsewhere to pick up.
struct NewPickUpCallParams {
  std::wstring callId;     // the entry's identifying text
  std::string dialogId;    // the entry's other identifying text, UTF-8
  int calleeProtocol = 1;
  ICallEventListener* listener = nullptr;
  void* owner = nullptr;  // handed back untouched with INewCallListener::onPickupCall
  VideoWindows* videoWindows = nullptr;
  IMediaFeedbackListener* mediaListener = nullptr;
};

}  // namespace Net

using Net::VideoWindows;

}  // namespace VRQ
