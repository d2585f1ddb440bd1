#pragma once
// An address a session is started with: a SIP address ("sip:user@domain",
// with or without its scheme) or a telephone number.

#include <string>

namespace VRQ {

class FullSipAddress {
 public:
  FullSipAddress() = default;
  explicit FullSipAddress(const std::wstring& address);
  // The address with the scheme of the protocol (0 sip:, 1 sips:, 2 tel:)
  // when it has none; an empty address stays empty.
  FullSipAddress(const std::wstring& address, int protocol);

  // The address as given, blanks at both ends left out.
  const std::wstring& getAddress() const { return address_; }
  bool isEmpty() const { return address_.empty(); }
  // A telephone number (digits and separators, a tel: address, ";user=phone").
  bool isPhoneNumber() const;
  // An address that can be called: user@domain with a SIP scheme or none, or
  // a telephone number.
  bool isValid() const;
  // The address with its scheme ("sip:" unless it has one); a number
  // without separators.
  std::wstring toString() const;
  // The whole address with its scheme ("sip:" unless it has one).
  std::wstring getFullSipAddress() const;

  // 0 sip (also an address without scheme), 1 sips, 2 tel.
  int getProtocol() const;

  bool operator==(const FullSipAddress& o) const { return address_ == o.address_; }
  bool operator!=(const FullSipAddress& o) const { return !(*this == o); }

 private:
  std::wstring address_;
};

}  // namespace VRQ
