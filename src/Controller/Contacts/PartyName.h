#pragma once
// The name a person reads for an address the network library hands over
// bare (an inviter, a transferring party): the contact's name (as a session
// window names its party) when the address book knows the address, the display name the text carries between
// double quotes, or else the address itself.

#include <string>

namespace VRQ {
namespace Controller {

std::wstring partyNameForAddress(const std::wstring& address);

}  // namespace Controller
}  // namespace VRQ
