/*
 * Keeps what is known of the other side of a call or message: address, protocol, names and
 * asserted identity. The constructor and setSipAddress() derive the protocol from the address,
 * while setUserInfo() is told it. Later reports are folded in by merge(), whose result tells
 * whether anything changed.
 */
#include "vrqnetwork/RemotePartyInfo.h"

#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Net {

RemotePartyInfo::RemotePartyInfo(const std::wstring& address, const std::wstring& displayName)
    : address_(address), protocol_(protocolOf(address)), rawDisplayName_(displayName) {
  // A tel address counts as a phone user and also makes the party a PSTN one. A SIP address with
  // ";user=phone" sets only the flag.
  phoneUser_ = protocol_ == SipProtocol::Tel || address.find(L";user=phone") != std::wstring::npos;
  if (protocol_ == SipProtocol::Tel) partyId_.setKind(PstnParty);
}

void RemotePartyInfo::setUserInfo(const std::wstring& address, int protocol) {
  // An empty address stays empty instead of becoming a bare scheme.
  address_ = address.empty() ? address : addSipUrlScheme(address, protocol);
  protocol_ = protocol;
}

void RemotePartyInfo::setSipAddress(const std::wstring& address) {
  address_ = address;
  protocol_ = protocolOf(address);
}

FullSipAddress RemotePartyInfo::getSipAddressForIM() const { return FullSipAddress(address_); }

std::wstring RemotePartyInfo::getUserName(bool withDomain) const {
  return withDomain ? extractUserAtDomain(address_, true) : extractUser(address_);
}

void RemotePartyInfo::setRawDisplayName(const std::wstring& name, int protocol) {
  rawDisplayName_ = name;
  rawDisplayNameProtocol_ = protocol;
}

// The nickname wins over the raw display name. Without either, the user name is returned, and that
// one is not quoted even when quoted is true.
std::wstring RemotePartyInfo::getNormalizedDisplayName(bool withDomain, bool quoted) const {
  const std::wstring& name = !nickname_.empty() ? nickname_ : rawDisplayName_;
  if (name.empty()) return getUserName(withDomain);
  return quoted ? L"\"" + name + L"\"" : name;
}

int RemotePartyInfo::protocolOf(const std::wstring& address) {
  int scheme = getSipUrlScheme(address);
  // An address without a scheme is taken as SIP, so protocol_ does not become None through this
  // path.
  return scheme == SipProtocol::None ? SipProtocol::Sip : scheme;
}

std::wstring RemotePartyInfo::getAssertedIdentityURL() const {
  auto open = assertedIdentity_.find(L'<');
  if (open == std::wstring::npos) return assertedIdentity_;
  auto close = assertedIdentity_.find(L'>', open);
  // For "Ann" <sip:ann@x> the brackets are at 6 and 16, so 9 characters from 7 on are taken:
  // sip:ann@x. Without a closing bracket the rest of the text is taken.
  return assertedIdentity_.substr(open + 1, close == std::wstring::npos ? std::wstring::npos : close - open - 1);
}

bool RemotePartyInfo::isPAssertedIdentityUrlPhoneUser() const {
  std::wstring url = getAssertedIdentityURL();
  return getSipUrlScheme(url) == SipProtocol::Tel || url.find(L";user=phone") != std::wstring::npos;
}

std::wstring RemotePartyInfo::getDisplayNameFromPAI() const {
  auto open = assertedIdentity_.find(L'<');
  // Without a bracket the whole text counts as the URL, so there is no name to return.
  if (open == std::wstring::npos) return {};
  std::wstring name = assertedIdentity_.substr(0, open);
  while (!name.empty() && (name.back() == L' ' || name.back() == L'"')) name.pop_back();
  while (!name.empty() && (name.front() == L' ' || name.front() == L'"')) name.erase(0, 1);
  return name;
}

bool RemotePartyInfo::merge(const RemotePartyInfo& o) {
  bool changed = false;
  // An empty value means "not known" and never erases a known one; an equal value does not count
  // as a change.
  auto take = [&changed](std::wstring& mine, const std::wstring& theirs) {
    if (!theirs.empty() && theirs != mine) {
      mine = theirs;
      changed = true;
    }
  };
  // Address and protocol move as a pair, so the same address with another protocol is a change
  // too.
  if (!o.address_.empty() && (o.address_ != address_ || o.protocol_ != protocol_)) {
    address_ = o.address_;
    protocol_ = o.protocol_;
    changed = true;
  }
  take(userInfo_, o.userInfo_);
  take(rawDisplayName_, o.rawDisplayName_);
  take(pictureUrl_, o.pictureUrl_);
  take(nickname_, o.nickname_);
  take(callableUrl_, o.callableUrl_);
  take(multimediaUrl_, o.multimediaUrl_);
  take(userAgent_, o.userAgent_);
  take(toUserName_, o.toUserName_);
  take(toHostName_, o.toHostName_);
  take(assertedIdentity_, o.assertedIdentity_);
  take(assistedUser_, o.assistedUser_);
  // The "To" side once parsed, and a redirection once seen, stay known.
  if (o.partyId_.isToValid() && o.partyId_.getToMultimediaURL() != partyId_.getToMultimediaURL()) {
    partyId_.setToMultimediaURL(o.partyId_.getToMultimediaURL());
    changed = true;
  }
  if (o.partyId_.isToRedirected() && !partyId_.isToRedirected()) {
    partyId_.setToRedirected(true);
    changed = true;
  }
  return changed;
}

// The callable URL is compared through its getter, not the field. toUserName_, toHostName_ and
// rawDisplayNameProtocol_ take no part in the comparison.
bool RemotePartyInfo::operator==(const RemotePartyInfo& o) const {
  return address_ == o.address_ && protocol_ == o.protocol_ && userInfo_ == o.userInfo_ &&
         rawDisplayName_ == o.rawDisplayName_ &&
         pictureUrl_ == o.pictureUrl_ && nickname_ == o.nickname_ && getCallableURL() == o.getCallableURL() &&
         multimediaUrl_ == o.multimediaUrl_ && userAgent_ == o.userAgent_ && assertedIdentity_ == o.assertedIdentity_ &&
         assistedUser_ == o.assistedUser_ && phoneUser_ == o.phoneUser_ && partyId_ == o.partyId_;
}

}  // namespace Net
}  // namespace VRQ
