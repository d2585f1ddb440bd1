#pragma once
// The other party of a session as the library knows it: the address it is
// reached at, the name it gives itself, its picture.

#include <string>

#include "vrqmisc/FullSipAddress.h"

namespace VRQ {
namespace Net {

class RemotePartyInfo {
 public:
  RemotePartyInfo() = default;

  // The address with its protocol (0 sip:, 1 sips:, 2 tel:).
  void setUserInfo(const std::wstring& address, int protocol);
  const std::wstring& getSipAddress() const { return address_; }
  int getProtocol() const { return protocol_; }
  // Where instant messages to the party go.
  VRQ::FullSipAddress getSipAddressForIM() const;
  // The user part of the address; with `withDomain` user@domain.
  std::wstring getUserName(bool withDomain) const;

  void setRawDisplayName(const std::wstring& name) { rawDisplayName_ = name; }
  void setRawDisplayName(const std::wstring& name, int protocol);
  const std::wstring& getRawDisplayName() const { return rawDisplayName_; }
  int getRawDisplayNameProtocol() const { return rawDisplayNameProtocol_; }
  // The name to show: the display name the party gave, else its user name
  // (user@domain with `withDomain`); `quoted` puts a display name in quotes.
  std::wstring getNormalizedDisplayName(bool withDomain, bool quoted) const;

  void setPictureUrl(const std::wstring& url) { pictureUrl_ = url; }
  const std::wstring& getPictureUrl() const { return pictureUrl_; }

 private:
  std::wstring address_;
  int protocol_ = 0;
  std::wstring rawDisplayName_;
  int rawDisplayNameProtocol_ = 0;
  std::wstring pictureUrl_;
};

}  // namespace Net
}  // namespace VRQ
