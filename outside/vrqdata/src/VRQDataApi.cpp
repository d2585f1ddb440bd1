#include "vrqdata/ServerStoreRelay.h"
#include "vrqdata/PresenceAuthorizationManager.h"
#include "vrqdata/VRQDataApi.h"

#include <atomic>

#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/FileCacheManager.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SpellCheckManager.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ServicePictures.h"

namespace VRQ {
namespace {
std::atomic<bool> initialized{false};
}  // namespace

void VRQDataApi::init() {
  Data::PreferencesManager::instance();
  // The service's pictures of its users come through the file cache.
  Data::FileCacheManager::instance().setServedFiles(&Net::readServicePicture);
  // And the dictionaries it offers, through the spell checker.
  Data::SpellCheckManager::instance().setServedFiles(&Net::readServiceDictionary);
  initialized = true;
}

void VRQDataApi::exit() {
  if (!initialized.exchange(false)) return;
  Data::PreferencesManager::instance().enableListeners(false);
  Data::PreferencesManager::instance().close();
  // The running mark stays: only an orderly stop clears it.
  Data::LogMessages::instance().close();
}

bool VRQDataApi::isInitialized() { return initialized; }

void VRQDataApi::connectNetwork(Net::INetwork& network) {
  network.setSipMessageHandler(&Data::LogMessages::instance());
  network.setConnectivityHandler(&Data::ConnectionManager::instance());
  network.setServicePackageListener(&Data::ProvisioningManager::instance());
  network.setMWIHandler(&Data::MWIManager::instance());
  network.setPresenceChangeHandler(&Data::PresenceSubscriptionManager::instance());
  network.setPresenceNotifyHandler(&Data::PresenceSubscriptionManager::instance());
  network.setServerStoreListener(&Data::ServerStoreRelay::instance());
  Data::PresenceAuthorizationManager::instance().setNetwork(&network);
  // Directed and targeted pickup requests go to the service, whose answer
  // comes back through the store relay.
  Data::CallPickupManager::instance().setRequestSender([&network](const std::wstring& target, bool directed) {
    network.requestAdHocPickup(target, directed);
    return true;
  });
}

void VRQDataApi::disconnectNetwork(Net::INetwork& network) {
  network.setSipMessageHandler(nullptr);
  network.setConnectivityHandler(nullptr);
  network.setServicePackageListener(nullptr);
  network.setMWIHandler(nullptr);
  network.setPresenceChangeHandler(nullptr);
  network.setPresenceNotifyHandler(nullptr);
  network.setServerStoreListener(nullptr);
  Data::PresenceAuthorizationManager::instance().setNetwork(nullptr);
  Data::CallPickupManager::instance().setRequestSender(nullptr);
}

}  // namespace VRQ
