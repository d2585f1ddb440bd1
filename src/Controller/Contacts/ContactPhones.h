#pragma once
// The number field of a contact by phone kind: 1 home, 2 business, 3 mobile,
// 4 pager, 5 fax.

#include <string>

#include "vrqdata/Directory.h"

namespace VRQ {
namespace Controller {

// Null for any other kind (0, the SIP address, among them).
inline std::wstring* contactPhoneField(VRQ::Data::Directory::Contact& contact, int kind) {
  using Directory = VRQ::Data::Directory;
  switch (kind) {
    case Directory::HomePhone: return &contact.homePhoneNumber;
    case Directory::BusinessPhone: return &contact.businessPhoneNumber;
    case Directory::MobilePhone: return &contact.mobile;
    case Directory::PagerPhone: return &contact.pager;
    case Directory::FaxPhone: return &contact.fax;
    default: return nullptr;
  }
}

}  // namespace Controller
}  // namespace VRQ
