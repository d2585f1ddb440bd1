#include "Shell/ClientWiring.h"

#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/Devices/PellinetInterface.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controller/SignIn/ReLoginBackoff.h"
#include "Misc/ActionWindow.h"
#include "Update/ASUScriptExecutor.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQ {

Controller::ControllerServices makeControllerServices(const ShellParts& parts) {
  Controller::ControllerServices services;
  services.network = parts.network;
  services.mainQueue = parts.mainQueue;
  services.recursiveQueue = parts.recursiveQueue;
  services.views = parts.views;
  services.settings = parts.settings;
  services.shutdownMutex = parts.shutdownMutex;
  services.interfaceSource = &IpConnectivityManager::systemInterfaces;
  services.reLoginJitter = Controller::ReLoginBackoff::seededRandom();
  services.makeUpdateExecutor = [] { return std::make_unique<ASUScriptEngine::ASUScriptExecutor>(); };
  // Log Out and Exit ask or refuse while a call or a collaboration runs.
  Controller::SessionListenersManager* sessions = parts.sessions;
  services.hasActiveCall = [sessions] { return sessions->hasActiveCall(); };
  services.hasActiveCollab = [sessions] { return sessions->hasActiveCollab(); };
  services.isDeskPhonePairingActive = &Controller::PellinetInterface::pairingActive;
  // The forwarded-call reminder keeps quiet while a call rings.
  services.sessionCallStates = [sessions] { return sessions->callStates(); };
  services.stopIMSessions = [sessions] { sessions->stopIMSessions(); };
  // Exit ends every session before the network library stops.
  services.shutdownSessions = [sessions] { sessions->shutdown(); };
  services.cameraCheck = [] { return Net::Media::ZvVideo::TessalyVideoConfigurator::instance().cameraCheckDialog(); };
  // The Tools menu's meet-me conference: a call to the provisioned bridge.
  services.launchMeetMe = [] { Controller::MakeSessionUtils::launchMeetMeConf(nullptr); };
  ActionWindow* queue = parts.mainQueue;
  services.flushMainQueue = [queue] {
    if (queue != nullptr) queue->flush();
  };
  // The desk-phone pairing: the controller listens to it and lets the phone
  // go at logout and exit.
  services.joinDeskPhone = &Controller::PellinetInterface::joinPhoneStatusListeners;
  services.releaseDeskPhone = &Controller::PellinetInterface::releasePhone;
  return services;
}

}  // namespace VRQ
