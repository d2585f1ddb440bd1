#pragma once
// The other party of a session as the library knows it: the address it is
// reached at, the name it gives itself, its picture; for a call also how to
// call it back, what the network vouches for (P-Asserted-Identity) and what
// kind of party it is.

#include <string>

#include "vrqmisc/FullSipAddress.h"
#include "vrqnetwork/PartyId.h"

namespace VRQ {
namespace Net {

class RemotePartyInfo {
 public:
  // Whether the party is a person on a SIP client, a phone or the network,
  // and its "To" identity.
  using PartyId = VRQ::Net::PartyId;
  static constexpr PartyId::Kind SipParty = PartyId::SipParty;
  static constexpr PartyId::Kind PstnParty = PartyId::PstnParty;
  static constexpr PartyId::Kind ServiceParty = PartyId::ServiceParty;

  RemotePartyInfo() = default;
  // A party by its address (the protocol from its scheme) and display name.
  RemotePartyInfo(const std::wstring& address, const std::wstring& displayName);

  // The address with its protocol (0 sip:, 1 sips:, 2 tel:).
  void setUserInfo(const std::wstring& address, int protocol);
  const std::wstring& getSipAddress() const { return address_; }
  // The address as given; its protocol from its scheme.
  void setSipAddress(const std::wstring& address);
  int getProtocol() const { return protocol_; }
  // The user part the party's request carried, when it differs from the
  // address it is reached at; the address otherwise.
  const std::wstring& getUserInfo() const { return userInfo_.empty() ? address_ : userInfo_; }
  void setUserInfo(const std::wstring& userInfo) { userInfo_ = userInfo; }
  // Where instant messages to the party go.
  VRQ::FullSipAddress getSipAddressForIM() const;
  // The user part of the address; with `withDomain` user@domain.
  std::wstring getUserName(bool withDomain) const;

  void setRawDisplayName(const std::wstring& name) { rawDisplayName_ = name; }
  void setRawDisplayName(const std::wstring& name, int protocol);
  const std::wstring& getRawDisplayName() const { return rawDisplayName_; }
  const std::wstring& getDisplayName() const { return rawDisplayName_; }
  void setDisplayName(const std::wstring& name) { rawDisplayName_ = name; }
  int getRawDisplayNameProtocol() const { return rawDisplayNameProtocol_; }
  // The name to show: the nickname the address book gave, else the display
  // name the party gave, else its user name (user@domain with `withDomain`);
  // `quoted` puts a name in quotes.
  std::wstring getNormalizedDisplayName(bool withDomain, bool quoted) const;

  void setPictureUrl(const std::wstring& url) { pictureUrl_ = url; }
  const std::wstring& getPictureUrl() const { return pictureUrl_; }

  void setNickname(const std::wstring& name) { nickname_ = name; }
  const std::wstring& getNickname() const { return nickname_; }
  // Where to call the party back; its address unless told otherwise.
  void setCallableURL(const std::wstring& url) { callableUrl_ = url; }
  const std::wstring& getCallableURL() const { return callableUrl_.empty() ? address_ : callableUrl_; }
  int getCallableURLProtocol() const { return protocolOf(getCallableURL()); }
  // The address first dialled, kept when the service rewrites the number.
  void setOriginalCallableURL(const std::wstring& url) { originalCallableUrl_ = url; }
  const std::wstring& getOriginalCallableURL() const {
    return originalCallableUrl_.empty() ? getCallableURL() : originalCallableUrl_;
  }
  void setFromMultimediaURL(const std::wstring& url) { multimediaUrl_ = url; }
  const std::wstring& getFromMultimediaURL() const { return multimediaUrl_; }
  // The address the call was made to, and whether the service redirected
  // the call away from it.
  // The "To" side as the party id holds it.
  void setToMultimediaURL(const std::wstring& url) { partyId_.setToMultimediaURL(url); }
  const std::wstring& getToMultimediaURL() const { return partyId_.getToMultimediaURL(); }
  bool haveToMultimediaURL() const { return partyId_.isToMultimediaURLParsed(); }
  void setToRedirected(bool redirected) { partyId_.setToRedirected(redirected); }
  bool isToRedirected() const { return partyId_.isToRedirected(); }
  void setUserAgent(const std::wstring& agent) { userAgent_ = agent; }
  const std::wstring& getUserAgent() const { return userAgent_; }
  void setToUserName(const std::wstring& user) { toUserName_ = user; }
  const std::wstring& getToUserName() const { return toUserName_; }
  void setToHostName(const std::wstring& host) { toHostName_ = host; }
  const std::wstring& getToHostName() const { return toHostName_; }
  bool isPhoneUser() const { return phoneUser_; }
  void setPhoneUser(bool phone) { phoneUser_ = phone; }
  const PartyId& getPartyId() const { return partyId_; }
  void setPartyId(const PartyId& id) { partyId_ = id; }
  bool isToPSTNParty() const { return partyId_.isToPSTNParty(); }

  // The P-Asserted-Identity the network vouched for: `"Name" <url>` or a bare url.
  void setAssertedIdentity(const std::wstring& identity) { assertedIdentity_ = identity; }
  const std::wstring& getAssertedIdentity() const { return assertedIdentity_; }
  std::wstring getAssertedIdentityURL() const;
  int getPAIURLProtocol() const { return protocolOf(getAssertedIdentityURL()); }
  bool isPAssertedIdentityUrlPhoneUser() const;
  std::wstring getDisplayNameFromPAI() const;

  // The attended user a call rings for, when it is offered to this user as
  // the user's assistant; empty otherwise.
  void setAssistedUser(const std::wstring& user) { assistedUser_ = user; }
  const std::wstring& getAssistedUser() const { return assistedUser_; }

  // Takes what `other` knows and this record does not, or knows otherwise:
  // every non-empty text of `other` wins. True when anything changed.
  bool merge(const RemotePartyInfo& other);
  bool operator==(const RemotePartyInfo& other) const;
  bool operator!=(const RemotePartyInfo& other) const { return !(*this == other); }

  // 0 sip:, 1 sips:, 2 tel: (sip: for an address without a scheme).
  static int protocolOf(const std::wstring& address);

 private:
  std::wstring address_;
  int protocol_ = 0;
  std::wstring userInfo_;
  std::wstring rawDisplayName_;
  int rawDisplayNameProtocol_ = 0;
  std::wstring pictureUrl_;
  std::wstring nickname_;
  std::wstring callableUrl_;
  std::wstring multimediaUrl_;
  std::wstring userAgent_;
  std::wstring toUserName_;
  std::wstring toHostName_;
  std::wstring assertedIdentity_;
  std::wstring assistedUser_;
  bool phoneUser_ = false;
  PartyId partyId_ = SipParty;
  std::wstring originalCallableUrl_;
};

}  // namespace Net
}  // namespace VRQ
