#pragma once
// The network library's records as the client API's: dialog identities,
// remote parties and SIP message texts.

#include <string>

#include "VRQSoap/IEventDispatchIF.h"
#include "vrqnetwork/RemotePartyInfo.h"
#include "vrqnetwork/SipDialog.h"

namespace VRQ {
namespace ClientAPI {

VRQClientAPI::API__DialogId toApi(const Net::SipDialog& dialog);
// Only what names a dialog: the Call-ID and both tags.
Net::SipDialog toDialog(const VRQClientAPI::API__DialogId& id);
VRQClientAPI::API__RemotePartyInfo toApi(const Net::RemotePartyInfo& party);
// A SIP message as an event may carry it: credentials' lines left out.
std::wstring apiSipMessage(const std::string& message);

}  // namespace ClientAPI
}  // namespace VRQ
