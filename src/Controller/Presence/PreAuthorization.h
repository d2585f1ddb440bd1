#pragma once
// Whether the user may pre-authorize an address to watch their presence:
// only with the server's presence lists in use, and only for an address no
// list holds and no presence rule (the user's or the administrator's)
// already decides.

#include <string>

namespace VRQ {
namespace Controller {

bool isPreAuthorizeAllowed(const std::wstring& address);

}  // namespace Controller
}  // namespace VRQ
