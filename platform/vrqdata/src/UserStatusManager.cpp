/*
 * Holds the user's own presence, the statuses to choose from and the connection state of the PBX
 * phone, and tells handlers about changes. State is changed under mutex_ and handlers are called
 * after it is released, because the mutex is not recursive and a handler may call back into the
 * manager. Statuses are identified by their display text, case ignored. Their indexes run through
 * the predefined ones first and then the user's own.
 */
#include "vrqdata/UserStatusManager.h"

#include <algorithm>

#include "Misc/StringUtils.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Data {

namespace {

using VRQ::Net::PresenceStatusInfo;

// At this limit addStatus drops the oldest note to make room, while setManagedNotes leaves out the
// notes beyond it.
constexpr std::uint32_t kMaximumUserNotes = 10;

}  // namespace

UserStatusManager& UserStatusManager::instance() {
  static UserStatusManager* const manager = new UserStatusManager;
  return *manager;
}

// The order fixes the indexes, from 0 for Note_Available_ to 4 for Note_DND_. The Unavailable
// entry has no note, so its text comes from its state.
UserStatusManager::UserStatusManager()
    : predefined_{PresenceStatusInfo(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Available_),
                  PresenceStatusInfo(PresenceStatusInfo::Unavailable, L""),
                  PresenceStatusInfo(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Away_),
                  PresenceStatusInfo(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Busy_),
                  PresenceStatusInfo(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_DND_)} {}

PresenceStatusInfo UserStatusManager::getMyStatus() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return myStatus_;
}

void UserStatusManager::setSelfPresence(const PresenceStatusInfo& status) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Setting the same status again ends here, so it is neither published nor reported twice.
    if (!active_ || myStatus_ == status) return;
    myStatus_ = status;
  }
  // Without a network the status is still set and the handlers are still told.
  if (VRQ::Net::INetwork* net = VRQ::Net::INetwork::instance()) net->publishPresence(status);
  dataPresenceChangeHandlers_.callHandlers(&IDataPresenceChangeHandler::onUpdatePresence, status);
}

std::vector<PresenceStatusInfo> UserStatusManager::getManualStatuses() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<PresenceStatusInfo> all = predefined_;
  // The order matches the indexes that addStatus returns.
  all.insert(all.end(), userDefined_.begin(), userDefined_.end());
  return all;
}

std::size_t UserStatusManager::getPredefinedStatusCount() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return predefined_.size();
}

std::vector<PresenceStatusInfo> UserStatusManager::getUserDefinedStatuses() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return userDefined_;
}

// The caller must hold mutex_, as addStatus does. The function cannot lock it itself, because
// locking a std::mutex twice in one thread is not allowed. The largest std::size_t value means not
// found.
std::size_t UserStatusManager::indexOfText(const std::wstring& text) const {
  for (std::size_t i = 0; i < predefined_.size(); ++i)
    if (equalsIgnoreCase(presenceInfoToString(predefined_[i]), text)) return i;
  for (std::size_t i = 0; i < userDefined_.size(); ++i)
    if (equalsIgnoreCase(presenceInfoToString(userDefined_[i]), text)) return predefined_.size() + i;
  return static_cast<std::size_t>(-1);
}

unsigned UserStatusManager::addStatus(const PresenceStatusInfo& status) {
  const std::wstring added = presenceInfoToString(status);
  std::wstring removed;
  unsigned index = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t existing = indexOfText(added);
    // A known text leaves the list as it is, even when its case differs, and gives the index of
    // the existing entry.
    if (existing != static_cast<std::size_t>(-1)) return static_cast<unsigned>(existing);
    if (userDefined_.size() >= kMaximumUserNotes) {
      removed = presenceInfoToString(userDefined_.front());
      // Removing the oldest note moves the others down by one, so user note indexes returned
      // earlier no longer fit.
      userDefined_.erase(userDefined_.begin());
    }
    userDefined_.push_back(status);
    // With 5 predefined statuses and 10 notes the new one is at 5 + 10 - 1 = 14.
    index = static_cast<unsigned>(predefined_.size() + userDefined_.size() - 1);
    if (!active_) return index;
  }
  // The removed text is empty when no note had to make room.
  dataPresenceChangeHandlers_.callHandlers(&IDataPresenceChangeHandler::onStatusAdded, added, removed);
  return index;
}

void UserStatusManager::setManagedNotes(const std::vector<PresenceStatusInfo>& notes) {
  std::vector<std::wstring> removed;
  std::vector<std::wstring> added;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<PresenceStatusInfo> kept;
    for (const PresenceStatusInfo& note : notes) {
      const std::wstring text = presenceInfoToString(note);
      const bool duplicate = std::any_of(kept.begin(), kept.end(), [&](const PresenceStatusInfo& k) {
        return equalsIgnoreCase(presenceInfoToString(k), text);
      });
      const bool predefined = std::any_of(predefined_.begin(), predefined_.end(), [&](const PresenceStatusInfo& p) {
        return equalsIgnoreCase(presenceInfoToString(p), text);
      });
      // Of notes with equal text the first is kept. Skipped notes do not count towards the limit,
      // so later ones can still fill the list.
      if (text.empty() || duplicate || predefined || kept.size() >= kMaximumUserNotes) continue;
      kept.push_back(note);
    }
    auto textsOf = [](const std::vector<PresenceStatusInfo>& list) {
      std::vector<std::wstring> texts;
      for (const PresenceStatusInfo& s : list) texts.push_back(presenceInfoToString(s));
      return texts;
    };
    // These lists are compared with case, unlike the checks above: a note changed from "Lunch" to
    // "lunch" is reported as removed and then as added.
    const std::vector<std::wstring> before = textsOf(userDefined_);
    const std::vector<std::wstring> after = textsOf(kept);
    for (const std::wstring& t : before)
      if (std::find(after.begin(), after.end(), t) == after.end()) removed.push_back(t);
    for (const std::wstring& t : after)
      if (std::find(before.begin(), before.end(), t) == before.end()) added.push_back(t);
    userDefined_ = std::move(kept);
    // The new list is in place even when inactive; only the notifications are left out.
    if (!active_) return;
  }
  for (const std::wstring& t : removed)
    dataPresenceChangeHandlers_.callHandlers(&IDataPresenceChangeHandler::onStatusRemoved, t);
  // Passed as the removed text, since removals have been reported one by one before.
  const std::wstring none;
  for (const std::wstring& t : added)
    dataPresenceChangeHandlers_.callHandlers(&IDataPresenceChangeHandler::onStatusAdded, t, none);
}

std::uint32_t UserStatusManager::getMaximumNumberUserNotes() { return kMaximumUserNotes; }

std::wstring UserStatusManager::presenceInfoToString(const PresenceStatusInfo& status) {
  // A note wins over the state, so a connected user with an away note reads as away. Without a
  // note, Connected gives the same text as the first predefined status.
  if (!status.getNote().empty()) return status.getNote();
  switch (status.getPresenceState()) {
    case PresenceStatusInfo::Unavailable:
      return L"Unavailable";
    case PresenceStatusInfo::Connected:
      return PresenceStatusInfo::Note_Available_;
    case PresenceStatusInfo::Active:
      return L"Active";
    case PresenceStatusInfo::CannotFindUser:
      return PresenceStatusInfo::Note_NotConnected_;
    case PresenceStatusInfo::Forbidden:
      return PresenceStatusInfo::Note_NotConnectedForbidden_;
    case PresenceStatusInfo::Pending:
      return PresenceStatusInfo::Note_PendingAuthorization_;
    default:
      return L"Unknown";
  }
}

void UserStatusManager::setPBXPhoneConnected(bool connected) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only a real change is passed on, so repeated reports of the same state stay silent.
    if (!active_ || pbxConnected_ == connected) return;
    pbxConnected_ = connected;
  }
  pbxPresenceChangeHandlers_.callHandlers(&IPBXPresenceChangeHandler::onPBXPhoneConnectedStatus, connected);
}

bool UserStatusManager::isPBXPhoneConnected() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pbxConnected_;
}

// Only the flag is cleared: the status and the notes remain and can still be read.
void UserStatusManager::deactivate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
}

bool UserStatusManager::isActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

}  // namespace Data
}  // namespace VRQ
