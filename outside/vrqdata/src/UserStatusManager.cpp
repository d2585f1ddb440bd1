#include "vrqdata/UserStatusManager.h"
#include "Misc/Runtime.h"

#include <algorithm>
#include <sstream>

#include "FieldText.h"
#include "Misc/StringUtils.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Data {

namespace {

using VRQ::Net::PresenceStatusInfo;

constexpr std::uint32_t kMaximumUserNotes = 10;

// A state as one stored line: presence state, permanent flag and the note,
// tab-separated.
std::string formatStatus(const PresenceStatusInfo& s) {
  return std::to_string(s.getPresenceState()) + '\t' + (s.isPermanent() ? '1' : '0') + '\t' +
         escapeField(toUtf8(s.getNote()));
}

// False for a damaged line, which is left out.
bool parseStatus(const std::string& line, PresenceStatusInfo& status) {
  const std::size_t first = line.find('\t');
  const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
  if (second == std::string::npos || second != first + 2) return false;
  int state = 0;
  try {
    state = std::stoi(line.substr(0, first));
  } catch (const std::exception&) {
    return false;
  }
  status = PresenceStatusInfo(state, fromUtf8(unescapeField(line.substr(second + 1))));
  status.setPermanent(line[first + 1] == '1');
  return true;
}

// Only a state a user can take is kept: never the unknown state of a client
// that is not signed in.
bool isChosenState(const PresenceStatusInfo& s) {
  return s.getPresenceState() >= PresenceStatusInfo::Unavailable &&
         s.getPresenceState() <= PresenceStatusInfo::Active;
}

}  // namespace

UserStatusManager& UserStatusManager::instance() {
  return VRQ::Misc::Runtime::current().object<UserStatusManager>([] { return new UserStatusManager; });
}

UserStatusManager::UserStatusManager(PresencePrefs* store)
    : predefined_{PresenceStatusInfo(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Available_),
                  PresenceStatusInfo(PresenceStatusInfo::Unavailable, L""),
                  PresenceStatusInfo(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Away_),
                  PresenceStatusInfo(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Busy_),
                  PresenceStatusInfo(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_DND_)},
      store_(store) {}

std::vector<PresenceStatusInfo> UserStatusManager::predefined() const {
  std::vector<PresenceStatusInfo> offered = predefined_;
  // The status menu of the notes layout has a Do-Not-Disturb entry of its
  // own, which toggles the call feature: a Do-Not-Disturb state beside it
  // would offer the same words twice.
  if (!KeswinIni::instance().getNewPresenceAlgorithm())
    offered.erase(std::remove_if(offered.begin(), offered.end(),
                                 [](const PresenceStatusInfo& s) {
                                   return s.getNote() == PresenceStatusInfo::Note_DND_;
                                 }),
                  offered.end());
  return offered;
}

PresencePrefs& UserStatusManager::store() const {
  return store_ != nullptr ? *store_ : PreferencesManager::instance().getPresencePrefs();
}

// One state a line: presence state, permanent flag and the note.
std::vector<PresenceStatusInfo> UserStatusManager::loadUserDefined() const {
  std::vector<PresenceStatusInfo> statuses;
  std::istringstream in(toUtf8(store().getUserNotes()));
  std::string line;
  while (std::getline(in, line)) {
    PresenceStatusInfo status;
    if (parseStatus(line, status) && statuses.size() < kMaximumUserNotes) statuses.push_back(status);
  }
  return statuses;
}

void UserStatusManager::storeUserDefined(const std::vector<PresenceStatusInfo>& statuses) {
  std::string text;
  for (const PresenceStatusInfo& s : statuses) text += formatStatus(s) + '\n';
  store().setUserNotes(fromUtf8(text));
}

PresenceStatusInfo UserStatusManager::getMyStatus() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return myStatus_;
}

void UserStatusManager::setSelfPresence(const PresenceStatusInfo& status) { takeOwnPresence(status, true); }

void UserStatusManager::onOwnPresenceSet(const PresenceStatusInfo& status) { takeOwnPresence(status, false); }

void UserStatusManager::takeOwnPresence(const PresenceStatusInfo& status, bool publish) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_ || myStatus_ == status) return;
    myStatus_ = status;
    chosen_ = true;
  }
  // Stored at once, so that a run that ends without exiting keeps it too.
  if (isChosenState(status)) store().setOwnPresence(fromUtf8(formatStatus(status)));
  tellOwnPresence(status, publish);
}

void UserStatusManager::tellOwnPresence(const PresenceStatusInfo& status, bool publish) {
  if (VRQ::Net::INetwork* net = VRQ::Net::INetwork::instance())
    if (publish) net->publishPresence(status);
  dataPresenceChangeHandlers_.callHandlers(&IDataPresenceChangeHandler::onUpdatePresence, status);
  selfMultiPresenceHandlers_.callHandlers(&ISelfMultiPresenceHandler::onSelfMultiPresenceChanged);
}

void UserStatusManager::onSignedIn() {
  bool fromProfile = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_) return;
    fromProfile = !chosen_;
  }
  if (fromProfile) {
    // Read outside the lock: the store may tell its listeners.
    PresenceStatusInfo kept;
    if (!parseStatus(toUtf8(store().getOwnPresence()), kept) || !isChosenState(kept)) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (chosen_) return;
    myStatus_ = kept;
    chosen_ = true;
  }
  tellOwnPresence(getMyStatus());
}

std::vector<PresenceStatusInfo> UserStatusManager::getManualStatuses() const {
  std::vector<PresenceStatusInfo> all = predefined();
  const std::vector<PresenceStatusInfo> userDefined = loadUserDefined();
  all.insert(all.end(), userDefined.begin(), userDefined.end());
  return all;
}

std::size_t UserStatusManager::getPredefinedStatusCount() const {
  return predefined().size();
}

std::vector<PresenceStatusInfo> UserStatusManager::getUserDefinedStatuses() const {
  return loadUserDefined();
}

std::size_t UserStatusManager::indexOfText(const std::vector<PresenceStatusInfo>& userDefined,
                                           const std::wstring& text) const {
  const std::vector<PresenceStatusInfo> offered = predefined();
  for (std::size_t i = 0; i < offered.size(); ++i)
    if (equalsIgnoreCase(presenceInfoToString(offered[i]), text)) return i;
  for (std::size_t i = 0; i < userDefined.size(); ++i)
    if (equalsIgnoreCase(presenceInfoToString(userDefined[i]), text)) return offered.size() + i;
  return static_cast<std::size_t>(-1);
}

unsigned UserStatusManager::addStatus(const PresenceStatusInfo& status) {
  const std::wstring added = presenceInfoToString(status);
  std::wstring removed;
  unsigned index = 0;
  {
    std::vector<PresenceStatusInfo> userDefined = loadUserDefined();
    const std::size_t existing = indexOfText(userDefined, added);
    if (existing != static_cast<std::size_t>(-1)) return static_cast<unsigned>(existing);
    if (userDefined.size() >= kMaximumUserNotes) {
      removed = presenceInfoToString(userDefined.front());
      userDefined.erase(userDefined.begin());
    }
    userDefined.push_back(status);
    storeUserDefined(userDefined);
    index = static_cast<unsigned>(predefined().size() + userDefined.size() - 1);
    if (!isActive()) return index;
  }
  dataPresenceChangeHandlers_.callHandlers(&IDataPresenceChangeHandler::onStatusAdded, added, removed);
  return index;
}

void UserStatusManager::setManagedNotes(const std::vector<PresenceStatusInfo>& notes) {
  std::vector<std::wstring> removed;
  std::vector<std::wstring> added;
  {
    std::vector<PresenceStatusInfo> kept;
    for (const PresenceStatusInfo& note : notes) {
      const std::wstring text = presenceInfoToString(note);
      const bool duplicate = std::any_of(kept.begin(), kept.end(), [&](const PresenceStatusInfo& k) {
        return equalsIgnoreCase(presenceInfoToString(k), text);
      });
      const bool predefined = std::any_of(predefined_.begin(), predefined_.end(), [&](const PresenceStatusInfo& p) {
        return equalsIgnoreCase(presenceInfoToString(p), text);
      });
      if (text.empty() || duplicate || predefined || kept.size() >= kMaximumUserNotes) continue;
      kept.push_back(note);
    }
    auto textsOf = [](const std::vector<PresenceStatusInfo>& list) {
      std::vector<std::wstring> texts;
      for (const PresenceStatusInfo& s : list) texts.push_back(presenceInfoToString(s));
      return texts;
    };
    const std::vector<std::wstring> before = textsOf(loadUserDefined());
    const std::vector<std::wstring> after = textsOf(kept);
    for (const std::wstring& t : before)
      if (std::find(after.begin(), after.end(), t) == after.end()) removed.push_back(t);
    for (const std::wstring& t : after)
      if (std::find(before.begin(), before.end(), t) == before.end()) added.push_back(t);
    storeUserDefined(kept);
    if (!isActive()) return;
  }
  for (const std::wstring& t : removed)
    dataPresenceChangeHandlers_.callHandlers(&IDataPresenceChangeHandler::onStatusRemoved, t);
  const std::wstring none;
  for (const std::wstring& t : added)
    dataPresenceChangeHandlers_.callHandlers(&IDataPresenceChangeHandler::onStatusAdded, t, none);
}

std::uint32_t UserStatusManager::getMaximumNumberUserNotes() { return kMaximumUserNotes; }

std::wstring UserStatusManager::presenceInfoToString(const PresenceStatusInfo& status) {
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
    if (!active_ || pbxConnected_ == connected) return;
    pbxConnected_ = connected;
  }
  pbxPresenceChangeHandlers_.callHandlers(&IPBXPresenceChangeHandler::onPBXPhoneConnectedStatus, connected);
}

bool UserStatusManager::isPBXPhoneConnected() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pbxConnected_;
}

void UserStatusManager::deactivate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
}

void UserStatusManager::activate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = true;
  myStatus_ = PresenceStatusInfo();
  chosen_ = false;
}

bool UserStatusManager::isActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

}  // namespace Data
}  // namespace VRQ
