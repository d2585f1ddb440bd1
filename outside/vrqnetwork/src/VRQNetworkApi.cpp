#include "vrqnetwork/VRQNetworkApi.h"

#include <cstdlib>
#include <mutex>
#include <set>

#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/UserDataPath.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/ServicePictures.h"
#include "vrqnetwork/SimulatedService.h"
#include "vrqnetwork/SipLayer.h"

namespace VRQ {

namespace {

std::mutex lifeMutex;
Net::INetwork* theNetwork = nullptr;
std::string lastLoadError;

}  // namespace

Net::INetwork* Net::INetwork::instance() {
  std::lock_guard<std::mutex> lock(lifeMutex);
  return theNetwork;
}

std::wstring VRQNetworkApi::scenarioPath() {
  const char* chosen = std::getenv("QUENBY_SCENARIO");
  if (chosen != nullptr && *chosen != '\0') return fromCurrentCodePage(chosen);
  return getInstallationPath() + L"/scenarios/demo.json";
}

bool VRQNetworkApi::init() {
  Net::Scenario scenario;
  bool loaded = true;
  std::wstring path = scenarioPath();
  try {
    scenario = Net::Scenario::load(path);
  } catch (const Net::ScenarioError& e) {
    // The client still starts; every sign-in then fails, and the error says why.
    loaded = false;
    VRQ_TRACE_ERROR("Simulated service scenario not loaded: " << e.what());
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Simulated service scenario not loaded: " << e.what());
    std::lock_guard<std::mutex> lock(lifeMutex);
    lastLoadError = e.what();
  }
  std::set<std::wstring> domains;
  for (const Net::Scenario::User& user : scenario.users) domains.insert(user.domain);
  const std::size_t slash = path.find_last_of(L'/');
  const std::wstring beside = slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
  Net::servePictures(beside + L"/pictures", domains);
  Net::serveDictionaries(beside + L"/dictionaries", domains);
  auto service = std::make_unique<Net::SimulatedService>(std::move(scenario), Net::SimulatedService::RealClock);
  service->setPresenceTick(Net::SimulatedService::kClientPresenceTickMs);
  // The service stands for a server the user's lists live on: what the user
  // changes there outlasts the run, beside the client's own data.
  service->keepContactListsIn(getUserDataPath() + L"/service");
  init(std::move(service));
  return loaded;
}

void VRQNetworkApi::init(std::unique_ptr<Net::NetworkBackend> backend) {
  auto network = new Net::INetwork(std::move(backend));
  Net::INetwork* old;
  {
    std::lock_guard<std::mutex> lock(lifeMutex);
    old = theNetwork;
    theNetwork = network;
  }
  if (old != nullptr) {
    VRQ_TRACE_ERROR("VRQNetworkApi::init called twice; the first library is ended");
    delete old;
  }
  Net::SipLayer::start();
}

void VRQNetworkApi::exit() {
  Net::INetwork* network;
  {
    std::lock_guard<std::mutex> lock(lifeMutex);
    network = theNetwork;
    theNetwork = nullptr;
  }
  Net::SipLayer::stop();
  delete network;
}

std::string VRQNetworkApi::lastError() {
  std::lock_guard<std::mutex> lock(lifeMutex);
  return lastLoadError;
}

}  // namespace VRQ
