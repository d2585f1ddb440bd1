// The attended users' records and their calls as user events, kept in step
// with what the service reports; ids stay put while a user or an event lasts.

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Data {

AssistedUserInfo::UserEvent::UserEvent(const char* kind, const VRQ::Net::AttendedCall& call)
    : kind_(kind), call_(call), start_(static_cast<time_t>(call.startSeconds), 0) {}

std::vector<const AssistedUserInfo::UserEvent*> AssistedUserInfo::getUserEvents() const {
  std::vector<const UserEvent*> out;
  for (const auto& e : events_) out.push_back(e.get());
  return out;
}

const AssistedUserInfo::UserEvent* AssistedUserInfo::findUserEvent(const UserEvent::ID* id) const {
  for (const auto& e : events_)
    if (e->getId() == id) return e.get();
  return nullptr;
}

void AssistedUserEventHandler::toggleRoute() {
  if (VRQ::Net::INetwork* network = VRQ::Net::INetwork::instance())
    network->toggleAttendedUserRoute(address_);
  else
    VRQ_TRACE_ERROR("No service to switch the route of " << address_);
}

std::list<const AssistedUserInfo*> AssistedUsersManager::getAssistedUsersList() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::list<const AssistedUserInfo*> out;
  for (const auto& info : infos_) out.push_back(info.get());
  return out;
}

const AssistedUserInfo* AssistedUsersManager::getAssistedUserInfo(const AssistedUserInfo::ID* id) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const auto& info : infos_)
    if (info->getId() == id) return info.get();
  return nullptr;
}

AssistedUserEventHandler* AssistedUsersManager::getAssistedUserEventHandler(const AssistedUserInfo::ID* id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = routes_.find(id);
  return it == routes_.end() ? nullptr : it->second.get();
}

void AssistedUsersManager::updateEvents(AssistedUserInfo& info, const VRQ::Net::AttendedUser& user) {
  std::vector<std::unique_ptr<AssistedUserInfo::UserEvent>> next;
  for (const VRQ::Net::AttendedCall& call : user.calls) {
    const bool parking = call.state == VRQ::Net::AttendedCall::Parked;
    auto it = std::find_if(info.events_.begin(), info.events_.end(), [&](const auto& e) {
      return e != nullptr && e->call_.id == call.id && (e->getKind() == "parking") == parking;
    });
    if (it != info.events_.end()) {
      // The same event, in its new state: its id stays.
      (*it)->call_ = call;
      (*it)->start_ = ACE_Time_Value(static_cast<time_t>(call.startSeconds), 0);
      next.push_back(std::move(*it));
    } else if (parking) {
      next.push_back(std::make_unique<AssistedUserInfo::ParkingUserEvent>(call));
    } else {
      next.push_back(std::make_unique<AssistedUserInfo::DialogUserEvent>(call));
    }
  }
  info.events_ = std::move(next);
  info.user_ = user;
  info.user_.calls.clear();
}

void AssistedUsersManager::onAttendedUsers(const std::vector<VRQ::Net::AttendedUser>& users, bool whole) {
  std::vector<const AssistedUserInfo*> added, changed;
  std::vector<std::unique_ptr<AssistedUserInfo>> removed;
  std::vector<const AssistedUserEventHandler*> routesChanged;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_) return;
    for (const VRQ::Net::AttendedUser& user : users) {
      auto it = std::find_if(infos_.begin(), infos_.end(),
                             [&](const auto& i) { return equalsIgnoreCase(i->getAddress(), user.address); });
      AssistedUserInfo* info;
      if (it == infos_.end()) {
        infos_.push_back(std::make_unique<AssistedUserInfo>());
        info = infos_.back().get();
        routes_[info->getId()] = std::make_unique<AssistedUserEventHandler>(user.address);
        added.push_back(info);
      } else {
        info = it->get();
        changed.push_back(info);
      }
      updateEvents(*info, user);
      AssistedUserEventHandler& route = *routes_[info->getId()];
      if (route.enabled_ != user.routeEnabled) {
        route.enabled_ = user.routeEnabled;
        if (it != infos_.end()) routesChanged.push_back(&route);
      }
    }
    if (whole) {
      for (auto it = infos_.begin(); it != infos_.end();) {
        const bool kept = std::any_of(users.begin(), users.end(), [&](const VRQ::Net::AttendedUser& u) {
          return equalsIgnoreCase(u.address, (*it)->getAddress());
        });
        if (kept) {
          ++it;
          continue;
        }
        routes_.erase((*it)->getId());
        removed.push_back(std::move(*it));
        it = infos_.erase(it);
      }
      std::vector<std::wstring> addresses, gone, came;
      for (const auto& info : infos_) addresses.push_back(info->getAddress());
      users_.assign(addresses, gone, came);
    }
  }
  for (const auto& info : removed)
    assistedUserEventListeners_.callHandlers(&IAssistedUserEventListener::onRemoveAssistedUser, info.get());
  for (const AssistedUserInfo* info : added)
    assistedUserEventListeners_.callHandlers(&IAssistedUserEventListener::onNewAssistedUser, info);
  for (const AssistedUserInfo* info : changed)
    assistedUserEventListeners_.callHandlers(&IAssistedUserEventListener::onChangeAsssistedUser, info);
  for (const AssistedUserEventHandler* route : routesChanged)
    assistedUserEventListeners_.callHandlers(&IAssistedUserEventListener::onAssistedUserEventHandlerChanged, route);
  // A removed user's record lives until its listeners have heard of it.
}

}  // namespace Data
}  // namespace VRQ
