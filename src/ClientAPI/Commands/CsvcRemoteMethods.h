#pragma once
// The client API's command functions (VRQClientAPI::API__Login and the other
// hundred commands the generated dispatcher calls, declared by the generated
// headers) run on the thread of the connection that received the request.
// Most hand their operation to the UI thread through the command facade;
// call control, collaboration, own presence, IM, web push and the password
// go to the network library at once. Each answers success: what came of the
// command comes back as API events.

namespace VRQ {
namespace ClientAPI {
namespace CsvcRemoteMethods {

// Whether a paired desk phone is the audio terminal now ("API:NewCall"
// reads it when the request arrives, not when the call is placed).
bool deskPhoneActive();

}  // namespace CsvcRemoteMethods
}  // namespace ClientAPI
}  // namespace VRQ
