#pragma once
// The desk phone preferences' phone type that names a SIP desk phone.

namespace VRQ {
namespace Controller {

enum DeskPhoneType : int { kSipDeskPhone = 2 };

}  // namespace Controller
}  // namespace VRQ
