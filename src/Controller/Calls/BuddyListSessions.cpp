// The buddy list's session starts: the session utilities' (kept beside them,
// so that the contacts below know nothing of the calls).

#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/Contacts/BuddyListServices.h"
#include "vrqmisc/FullSipAddress.h"

namespace VRQ {
namespace Controller {

int BuddyListServices::makePhoneCall(const std::wstring& address, IController* parent,
                                     const VRQ::Net::MlppResourcePriority& priority, int destination) {
  return MakeSessionUtils::makePhoneCall(FullSipAddress(address), std::wstring(), false, 1, std::wstring(), parent,
                                         priority, 0, destination);
}

void BuddyListServices::makeInstantMessage(const std::wstring& address) {
  MakeSessionUtils::makeInstantMessage(FullSipAddress(address));
}

void BuddyListServices::makeBroadcastInstantMessage(const std::vector<std::wstring>& addresses) {
  MakeSessionUtils::makeBroadcastInstantMessage(addresses);
}

void BuddyListServices::transferFile(const std::wstring& address) { MakeSessionUtils::transferFile(address); }

void BuddyListServices::sendWebPage(const std::wstring& address) { MakeSessionUtils::sendWebPage(address); }

void BuddyListServices::shareWhiteBoard(const std::wstring& address) { MakeSessionUtils::shareWhiteBoard(address); }

void BuddyListServices::transferClipboard(const std::wstring& address) {
  MakeSessionUtils::transferClipboard(address);
}

}  // namespace Controller
}  // namespace VRQ
