#include "vrqnetwork/RemotePartyInfo.h"

#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Net {

void RemotePartyInfo::setUserInfo(const std::wstring& address, int protocol) {
  address_ = address.empty() ? address : addSipUrlScheme(address, protocol);
  protocol_ = protocol;
}

FullSipAddress RemotePartyInfo::getSipAddressForIM() const { return FullSipAddress(address_); }

std::wstring RemotePartyInfo::getUserName(bool withDomain) const {
  return withDomain ? extractUserAtDomain(address_, true) : extractUser(address_);
}

void RemotePartyInfo::setRawDisplayName(const std::wstring& name, int protocol) {
  rawDisplayName_ = name;
  rawDisplayNameProtocol_ = protocol;
}

std::wstring RemotePartyInfo::getNormalizedDisplayName(bool withDomain, bool quoted) const {
  if (rawDisplayName_.empty()) return getUserName(withDomain);
  return quoted ? L"\"" + rawDisplayName_ + L"\"" : rawDisplayName_;
}

}  // namespace Net
}  // namespace VRQ
