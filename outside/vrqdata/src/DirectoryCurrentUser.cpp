// The signed-in user's own record, for those who show or pass on who the
// user is.
#include "Misc/DbgMsg.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"

namespace VRQ {
namespace Data {

void Directory::setCurrentUserInfo(const Contact& user) {
  VRQ_TRACE_FUNCTION();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    currentUser_ = std::make_unique<Contact>(user);
  }
  currentUserHandlers_.callHandlers(&ICurrentUserInfoHandler::onCurrentUserInfo, user);
}

Directory::Contact Directory::getCurrentUserInfo() const {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (currentUser_ != nullptr) return *currentUser_;
  }
  // Without a record of its own, the name the service provisioned: its
  // first word is the first name, the rest the last name.
  Contact user;
  const std::wstring name = PreferencesManager::instance().getUserPrefs().getDisplayName();
  const std::size_t space = name.find(L' ');
  user.firstName = name.substr(0, space);
  if (space != std::wstring::npos) {
    const std::size_t last = name.find_first_not_of(L' ', space);
    if (last != std::wstring::npos) user.lastName = name.substr(last);
  }
  return user;
}

void Directory::notifyUserInfo() {
  VRQ_TRACE_FUNCTION();
  const Contact user = getCurrentUserInfo();
  currentUserHandlers_.callHandlers(&ICurrentUserInfoHandler::onCurrentUserInfo, user);
}

}  // namespace Data
}  // namespace VRQ
