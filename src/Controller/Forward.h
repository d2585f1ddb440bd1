#pragma once
// The names of the controllers' shared services, for the headers that need
// no more than a pointer or a reference to one: the context that hands them
// out, the services themselves and the session router.

namespace VRQ {
namespace Controller {

class BuddyListServices;
class CallServices;
class ChatServices;
class ClientContext;
class IMServices;
class MakeSessionServices;
class ParkPickupServices;
class SessionListenersManager;
class ShareServices;

}  // namespace Controller
}  // namespace VRQ
