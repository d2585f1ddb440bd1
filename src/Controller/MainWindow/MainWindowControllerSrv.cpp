// Finding the proxy through the DNS SRV records of the active server entry.

#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/NetLink.h"

namespace VRQ {
namespace Controller {

namespace {

using VRQ::Data::text;

}  // namespace

void MainWindowController::queueLoginCommand() {
  services_.recursiveQueue->push_back(bindToLife(life_, this, &MainWindowController::loginAfterLookup), 5);
}

void MainWindowController::loginAfterLookup() {
  const bool underWay = onLoginCommand(false);
  if (!lookupSignInDone_) return;
  // A sign-in window that was already open answers for itself.
  if (!underWay && (views_.hasView(IControllerViews::Id::loginOnlyDialogID) ||
                    views_.hasView(IControllerViews::Id::loginLocationDialogID)))
    return;
  lookupSignInDone_(underWay);
}

void MainWindowController::lookupDnsSrvProxy() {
  VRQ_TRACE_FUNCTION();
  if (srvQueryState_ != Idle) VRQ_TRACE_ERROR("Assertion failed: srvQueryState_ == Idle");
  const VRQ::NetLink link(toUtf8(settings_.getActiveIPAddr()), static_cast<std::uint16_t>(settings_.getDNSPort()),
                          toUtf8(settings_.getDNSServer()), 0);
  ServerEntry entry;
  settings_.activeEntry(entry);
  net_.initDNS(link, this);
  const std::wstring name = settings_.ini().srvRecInquiryForProxy ? entry.proxyAddress : entry.domain;
  net_.queryDNSSRVRecords(toUtf8(name));
  srvQueryState_ = Querying;
  VRQ::Net::PresenceStatusInfo status = settings_.getMyStatus();
  status.setPresenceState(0);
  status.setNote(text(L"CONNECTION_STATUS_USING_SRV"));
  tellStatus(status);
  userConnectedHandlers_.callHandlers(&IUserConnectedHandler::onLoginAvailable);
}

void MainWindowController::onSRVResponse(const std::vector<SRVRecord>& answers) {
  VRQ_TRACE_FUNCTION();
  if (srvQueryState_ != Querying) VRQ_TRACE_ERROR("Assertion failed: srvQueryState_ == Querying");
  if (answers.empty()) VRQ_TRACE_ERROR("Assertion failed: !answers.empty()");
  srvRecords_.assign(answers.begin(), answers.end());
  resolveNextSRVRecord();
}

void MainWindowController::resolveNextSRVRecord() {
  VRQ_TRACE_FUNCTION();
  if (srvRecords_.empty()) {
    net_.closeDNS();
    srvQueryState_ = Idle;
    handleSRVLookupFailed();
    return;
  }
  srvQueryState_ = Resolving;
  currentSrvRecord_ = srvRecords_.front();
  srvRecords_.pop_front();
  net_.queryDNSAddressRecords(currentSrvRecord_.target);
  VRQ::Net::PresenceStatusInfo status = settings_.getMyStatus();
  status.setPresenceState(0);
  status.setNote(text(L"CONNECTION_STATUS_RESOLVING") + L" " + getProxy() + L"...");
  tellStatus(status);
}

void MainWindowController::onAddressResponse(const std::string& address) {
  VRQ_TRACE_FUNCTION();
  if (srvQueryState_ != Resolving) VRQ_TRACE_ERROR("Assertion failed: srvQueryState_ == Resolving");
  srvQueryState_ = Resolved;
  currentSrvRecord_.address = address;
  queueLoginCommand();
}

void MainWindowController::onDNSFailure(int /*error*/, const std::wstring& errorText) {
  VRQ_TRACE_ERROR("DNS ERROR: " + toUtf8(errorText));
  const SrvQueryState was = srvQueryState_;
  srvQueryState_ = Idle;
  if (was == Querying) {
    handleSRVLookupFailed();
  } else if (was == Resolving) {
    resolveNextSRVRecord();
  }
}

void MainWindowController::handleSRVLookupFailed() {
  VRQ_TRACE_FUNCTION();
  const int answer = views_.messageBox(L"MAINWINDOW_SRVFAIL_MSG", L"MAINWINDOW_SRVFAIL_TITLE", 2, 2);
  if (answer == 2) {
    useDefaultProxy_ = true;
    queueLoginCommand();
    return;
  }
  tellConnection(IUserConnectedHandler::ConnectionEvent_Disconnected, L"MAINWINDOW_STATUS_DISCONNECTED");
  registering_ = false;
  VRQ::Net::PresenceStatusInfo status = settings_.getMyStatus();
  status.setPresenceState(0);
  tellStatus(status);
  // Declining the default proxy ends this sign-in as a closed sign-in
  // window would: before the first sign-in no window is left to go on from.
  if (lookupSignInDone_) lookupSignInDone_(false);
}

std::wstring MainWindowController::getProxy() const {
  switch (srvQueryState_) {
    case Resolved:
      return fromUtf8(currentSrvRecord_.address);
    case Resolving:
      return fromUtf8(currentSrvRecord_.target);
    case Querying:
      return text(L"MAINWINDOW_SRV_QUERYPROXY");
    case Idle:
    default: {
      ServerEntry entry;
      settings_.activeEntry(entry);
      return entry.proxyAddress;
    }
  }
}

}  // namespace Controller
}  // namespace VRQ
