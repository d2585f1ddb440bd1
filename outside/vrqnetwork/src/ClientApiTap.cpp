#include "ClientApiTap.h"

#include "NetworkState.h"

namespace VRQ {
namespace Net {

ClientApiTap::~ClientApiTap() = default;

ClientApiTap* tapOf(INetwork::State& state) {
  std::lock_guard<std::mutex> lock(state.mutex);
  return state.apiTap;
}

void noteSession(INetwork::State& state, std::uintptr_t handle, const SipDialog& dialog, const std::string& message,
                 bool webPush) {
  std::lock_guard<std::mutex> lock(state.mutex);
  ClientApiTap::SessionInfo& info = state.apiSessions[handle];
  info.dialog = dialog;
  info.sipMessage = message;
  info.webPush = webPush;
}

void notePartyOf(INetwork::State& state, std::uintptr_t handle, const RemotePartyInfo& party) {
  std::lock_guard<std::mutex> lock(state.mutex);
  state.apiSessions[handle].party = party;
}

ClientApiTap::SessionInfo sessionOf(INetwork::State& state, std::uintptr_t handle) {
  std::lock_guard<std::mutex> lock(state.mutex);
  auto it = state.apiSessions.find(handle);
  return it == state.apiSessions.end() ? ClientApiTap::SessionInfo() : it->second;
}

void forgetSession(INetwork::State& state, std::uintptr_t handle) {
  std::lock_guard<std::mutex> lock(state.mutex);
  state.apiSessions.erase(handle);
}

std::shared_ptr<ClientApiTap::SessionInfo> takeSessionIfTapped(INetwork::State& state, std::uintptr_t handle) {
  std::lock_guard<std::mutex> lock(state.mutex);
  auto it = state.apiSessions.find(handle);
  std::shared_ptr<ClientApiTap::SessionInfo> info;
  if (state.apiTap != nullptr)
    info = it == state.apiSessions.end() ? std::make_shared<ClientApiTap::SessionInfo>()
                                         : std::make_shared<ClientApiTap::SessionInfo>(std::move(it->second));
  if (it != state.apiSessions.end()) state.apiSessions.erase(it);
  return info;
}

}  // namespace Net
}  // namespace VRQ
