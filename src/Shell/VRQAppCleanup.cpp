// The shutdown: the exiting marker and the clean-up, which copes with a
// start-up that stopped at any step.
#include <com/create.h>
#include <kernel/shellapi.h>
#include <kernel/userinstance.h>
#include <win/styles.h>

#include "ClientAPI/SoapServer.h"
#include "ClientAPI/VRQLink.h"
#include "Controller/SignIn/AuthenticationManager.h"
#include "Controller/Devices/PellinetInterface.h"
#include "Controller/Calls/PreemptionManager.h"
#include "Misc/ActionWindow.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/Functor.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Misc/TimerScheduler.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "Shell/InstanceHandOver.h"
#include "Shell/VRQApp.h"
#include "power/ExecutionState.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/FileCacheManager.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/SipInstanceManager.h"
#include "vrqdata/SipTerminalControlManager.h"
#include "vrqdata/SpellCheckManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/VRQDataApi.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {

void VRQApp::onExitCommence() {
  exitingEvent_ = CreateUserMarkerW(kExitingEventName);
  if (exitingEvent_ == nullptr) VRQ_TRACE_ERROR("Could not create a named event: VRQDetectAppExitingEvent");
}

int VRQApp::ExitInstance() {
  VRQ_TRACE_TYPED(DbgMsg::AdvUserLogId, DbgMsg::LogLineType::LLT_Level1(), "EXITING APPLICATION");
  // Every window goes before any controller, and the main controller
  // before the clean-up.
  destroyMainController();
  doCleanup();
  return CWinApp::ExitInstance();
}

void VRQApp::doCleanup() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp::doCleanup start cleaning...");
  cleanupSteps_.clear();
  cleanupStep("start");
  if (authenticationStarted_) {
    cleanupStep("devices and plug-ins");
    UI::USBKeypadHandler::instance().stopUsingDevice();
    Controller::AuthenticationManager::finalize();
    Data::PreferencesManager& prefs = managers_->prefs;
    cleanupStep("instability flag");
    prefs.getUserPrefs().setInstabilityDetected(Functor::nullPointerDetected);
    cleanupStep("preferences saved");
    // Nothing can be asked of the person now; a run's settings that are lost
    // (a full disk) are said where support looks.
    if (!prefs.savePrefs(false))
      VRQ_TRACE_ERROR("The settings could not be stored at the exit: " << prefs.getLastError());
    prefs.enableListeners(false);
    // The call log's last changes, before the queue that would store them goes.
    Data::SessionLog::instance().serialize();
    cleanupStep("managers");
    Controller::PreemptionManager::exitInstance();
    Controller::PellinetInterface::exitInstance();
    Data::SpellCheckManager::instance().exitInstance();
    Data::ASUManager::instance().exitInstance();
    Data::SipInstanceManager::instance().deactivate();
    Data::SipTerminalControlManager::instance().deactivate();
    Data::SipTerminalControlManager::instance().exitInstance();
    Data::Directory::instance().exitInstance();
    Data::CallPickupManager::instance().exitInstance();
    Data::FileCacheManager::instance().exitInstance();
    cleanupStep("profiles");
    managers_->profiles.serializeProfilesData();
    managers_->profiles.deactivate();
    cleanupStep("action windows");
    // The server's connections and its event sinks go before the queue
    // their operations run on halts.
    if (managers_->ini.getClientApiPort() > 0) ClientAPI::SoapServer::SoapServer::instance().stopServer();
    if (actionWindow_ != nullptr) actionWindow_->halt();
    if (recursiveActionWindow_ != nullptr) recursiveActionWindow_->halt();
    resetMainActionQueue();
    VRQDataApi::disconnectNetwork(*network_);
    network_->setCallbackQueue(nullptr);
    // A client that ends with calls up lets the system sleep again.
    power::releaseExecutionState();
    cleanupStep("logs and audio");
    VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp::doCleanup Stopping logging.");
    stopLogging();
    network_->terminateAudioEngine();
    managers_->logs.stop(false);
    rollBackCleanup();
    authenticationStarted_ = false;
  }
  if (librariesStarted_) {
    cleanupStep("connection manager");
    Data::ConnectionManager::instance().deactivate();
    librariesStarted_ = false;
  }
  m_pMainWnd = nullptr;
  cleanupStep("instance markers");
  handOver_.reset();
  for (HANDLE* marker : {&runningEvent_, &sameProfileEvent_, &exitingEvent_}) {
    if (*marker != nullptr) {
      CloseHandle(*marker);
      *marker = nullptr;
    }
  }
  cleanupStep("timer scheduler");
  if (timerScheduler_ != nullptr) {
    timerScheduler_->cancel(memoryTimer_);
    memoryTimer_ = nullptr;
    delete timerScheduler_;
    timerScheduler_ = nullptr;
  }
  cleanupStep("COM");
  // Its destructor withdraws it from the running-object table, while COM
  // is still there.
  delete vrqLink_;
  vrqLink_ = nullptr;
  COleObjectFactory::RevokeAll();
  CoUninitialize();
  closeSplash();
}

void VRQApp::rollBackCleanup() {
  // The update helper and the roll-back folder an update left sit beside
  // the program's folder, in the installation.
  std::wstring installation = installationPath();
  if (installation.empty() || installation.back() != L'/') installation += L'/';
  const std::wstring helper = installation + L"bin/Orrick";
  const std::wstring rollBack = installation + L"asurollback";
  if (!fileExists(helper) || !dirExists(rollBack)) return;
  cleanupStep("roll-back clean-up");
  const std::wstring parameter = L"cleanASURollback:" + rollBack;
  ShellExecuteW(nullptr, nullptr, helper.c_str(), parameter.c_str(), nullptr, SW_HIDE);
}

}  // namespace VRQ
