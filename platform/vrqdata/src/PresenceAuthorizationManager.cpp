#include "vrqdata/PresenceAuthorizationManager.h"

#include <algorithm>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

namespace {

using Watcher = PresenceAuthorizationManager::Watcher;

std::vector<Watcher>::iterator findIn(std::vector<Watcher>& list, const std::wstring& uri) {
  return std::find_if(list.begin(), list.end(), [&](const Watcher& w) { return equalsIgnoreCase(w.uri, uri); });
}

}  // namespace

PresenceAuthorizationManager& PresenceAuthorizationManager::instance() {
  static PresenceAuthorizationManager* const manager = new PresenceAuthorizationManager;
  return *manager;
}

std::vector<Watcher> PresenceAuthorizationManager::getWatcherList(VRQ::Net::WatcherList::Type list) const {
  std::lock_guard<std::mutex> lock(mutex_);
  switch (list) {
    case VRQ::Net::WatcherList::ALLOWED:
      return allowed_;
    case VRQ::Net::WatcherList::BLOCKED:
      return blocked_;
    case VRQ::Net::WatcherList::PENDING:
      return pending_;
    default: {
      std::vector<Watcher> all = allowed_;
      all.insert(all.end(), blocked_.begin(), blocked_.end());
      all.insert(all.end(), pending_.begin(), pending_.end());
      return all;
    }
  }
}

void PresenceAuthorizationManager::setWatcherLists(const std::vector<Watcher>& allowed,
                                                   const std::vector<Watcher>& blocked,
                                                   const std::vector<Watcher>& pending) {
  bool newPending = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const Watcher& w : pending)
      if (findIn(pending_, w.uri) == pending_.end()) newPending = true;
    allowed_ = allowed;
    blocked_ = blocked;
    pending_.clear();
    // A watcher on two lists of the service counts where the user decided.
    for (const Watcher& w : pending)
      if (findIn(allowed_, w.uri) == allowed_.end() && findIn(blocked_, w.uri) == blocked_.end())
        pending_.push_back(w);
    if (pending_.empty()) newPending = false;
  }
  handlers_.callHandlers(&IHandler::onWatcherListsReceived);
  if (newPending) handlers_.callHandlers(&IHandler::onNewPendingWatchers);
}

bool PresenceAuthorizationManager::addPendingWatcher(const Watcher& watcher) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (watcher.uri.empty() || findIn(allowed_, watcher.uri) != allowed_.end() ||
        findIn(blocked_, watcher.uri) != blocked_.end() || findIn(pending_, watcher.uri) != pending_.end())
      return false;
    pending_.push_back(watcher);
  }
  handlers_.callHandlers(&IHandler::onNewPendingWatchers);
  return true;
}

void PresenceAuthorizationManager::onWatcherListsError(int code) {
  handlers_.callHandlers(&IHandler::onWatcherListsError, code);
}

bool PresenceAuthorizationManager::take(const std::wstring& uri, Watcher& out) {
  for (std::vector<Watcher>* list : {&allowed_, &blocked_, &pending_}) {
    auto it = findIn(*list, uri);
    if (it == list->end()) continue;
    out = *it;
    list->erase(it);
    return true;
  }
  out = Watcher{uri, L"", L""};
  return false;
}

bool PresenceAuthorizationManager::moveTo(std::vector<Watcher>& list, const std::wstring& uri) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (uri.empty() || findIn(list, uri) != list.end()) return false;
  Watcher w;
  take(uri, w);
  list.push_back(w);
  return true;
}

bool PresenceAuthorizationManager::authorizeWatcher(const std::wstring& uri) {
  if (!moveTo(allowed_, uri)) return false;
  handlers_.callHandlers(&IHandler::onWatcherAuthorized, uri);
  return true;
}

bool PresenceAuthorizationManager::blockWatcher(const std::wstring& uri) {
  if (!moveTo(blocked_, uri)) return false;
  handlers_.callHandlers(&IHandler::onWatcherBlocked, uri);
  return true;
}

bool PresenceAuthorizationManager::removeWatcher(const std::wstring& uri) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Watcher w;
    if (!take(uri, w)) return false;
  }
  handlers_.callHandlers(&IHandler::onWatcherRemoved, uri);
  return true;
}

void PresenceAuthorizationManager::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  allowed_.clear();
  blocked_.clear();
  pending_.clear();
}

}  // namespace Data
}  // namespace VRQ
