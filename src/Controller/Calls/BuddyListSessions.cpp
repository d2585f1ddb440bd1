// The buddy list's session starts: the session utilities' (kept beside them,
// so that the contacts below know nothing of the calls).

#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/Contacts/BuddyListServices.h"
#include "vrqmisc/FullSipAddress.h"

namespace VRQ {
namespace Controller {

namespace {

MakeSessionUtils startsOf(MakeSessionServices* sessions) {
  return MakeSessionUtils(MakeSessionServices::givenOrInstalled(sessions));
}

}  // namespace

int BuddyListServices::makePhoneCall(const std::wstring& address, IController* parent,
                                     const VRQ::Net::MlppResourcePriority& priority, int destination) {
  return startsOf(sessions_).makePhoneCall(FullSipAddress(address), std::wstring(), false, 1, std::wstring(), parent,
                                           priority, 0, destination);
}

void BuddyListServices::makeInstantMessage(const std::wstring& address) {
  startsOf(sessions_).makeInstantMessage(FullSipAddress(address));
}

void BuddyListServices::makeBroadcastInstantMessage(const std::vector<std::wstring>& addresses) {
  startsOf(sessions_).makeBroadcastInstantMessage(addresses, *this);
}

void BuddyListServices::transferFile(const std::wstring& address) { startsOf(sessions_).transferFile(address); }

void BuddyListServices::sendWebPage(const std::wstring& address) { startsOf(sessions_).sendWebPage(address); }

void BuddyListServices::shareWhiteBoard(const std::wstring& address) { startsOf(sessions_).shareWhiteBoard(address); }

void BuddyListServices::transferClipboard(const std::wstring& address) {
  startsOf(sessions_).transferClipboard(address);
}

}  // namespace Controller
}  // namespace VRQ
