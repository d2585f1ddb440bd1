#include "Controller/Share/AppShareController.h"

#include <arpa/inet.h>
#include <windows.h>

#include "Controller/Share/ShareServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Controller {

namespace {

bool isHostName(const std::string& name) {
  if (name.empty() || name.size() > 253) return false;
  std::size_t label = 0;
  char previous = '.';
  for (char c : name) {
    if (c == '.') {
      if (label == 0 || previous == '-') return false;
      label = 0;
    } else {
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (!letter && !(c == '-' && label > 0)) return false;
      if (++label > 63) return false;
    }
    previous = c;
  }
  return previous != '-' && previous != '.';
}

}  // namespace

AppShareController::AppShareController(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details)
    : CollabSessionController(handler, details, "appShareCollabHandler_") {}

AppShareController::~AppShareController() {
  VRQ_TRACE_FUNCTION();
  releaseHandle();
  listeners_.callHandlers(&IAppShareControllerEventListener::onAppShareControllerDone, taskId_, doneCode_);
}

void AppShareController::stop() {
  VRQ_TRACE_FUNCTION();
  const int was = endHere();
  if (handler_ == nullptr) return;
  if (was == Active)
    network_->collaborationHandler_Stop(handler_);
  else
    network_->collaborationHandler_Reject(handler_, VRQ::Net::Collab::Withdrawn);
}

void AppShareController::onCollaborationActivated(std::uint64_t id) {
  VRQ_TRACE_FUNCTION_ARGS("id:" << id);
  setState(Active);
  listeners_.callHandlers(&IAppShareControllerEventListener::onAppShareControllerActivated, id);
}

void AppShareController::onCollaborationPartyChanged(const VRQ::Net::RemotePartyInfo& party) {
  VRQ_TRACE_FUNCTION_ARGS("updatedPartyInfo:" << party.getNormalizedDisplayName(false, false));
  listeners_.callHandlers(&IAppShareControllerEventListener::onAppSharePartyChanged, party);
}

bool AppShareController::isSafeAddress(const std::string& address) {
  unsigned char bytes[16];
  if (inet_pton(AF_INET, address.c_str(), bytes) == 1 || inet_pton(AF_INET6, address.c_str(), bytes) == 1) return true;
  return isHostName(address);
}

std::list<std::wstring> AppShareController::programArguments(const VRQ::Net::AppSharingActivation& activation,
                                                             const std::wstring& partyName,
                                                             const std::wstring& languageFile) {
  return {fromUtf8(activation.address) + L":" + std::to_wstring(activation.port),
          std::to_wstring(activation.display),
          activation.sharingSide ? L"WinVNC.exe" : L"VNCViewer.exe",
          partyName,
          L"0",
          languageFile};
}

void AppShareController::onAppSharingActivated(const VRQ::Net::RemotePartyInfo& party,
                                               const VRQ::Net::AppSharingActivation& activation) {
  VRQ_TRACE_FUNCTION_ARGS("sharing:" << activation.sharingSide);
  sharingSide_ = activation.sharingSide;
  // The address and port reach another program's command line: only what
  // names a host and a port goes there.
  if (!isSafeAddress(activation.address) || activation.port < 1 || activation.port > 65535) {
    VRQ_TRACE_ERROR("Refusing to start the sharing program for address [" << activation.address << "] port "
                                                                          << activation.port);
    return;
  }
  ShareServices& services = ClientContext::current().share();
  // By its path in the installation, never looked for along a search path.
  const std::wstring program = services.sharingProgramFolder() + (sharingSide_ ? L"/Sendral" : L"/Viewral");
  const std::list<std::wstring> arguments = programArguments(activation, party.getNormalizedDisplayName(false, false),
                                                             fromUtf8(services.languageResourceFile()));
  if (!services.startProgram(program, arguments)) VRQ_TRACE_ERROR("Cannot start the sharing program " << program);
}

void AppShareController::onAppSharingDeactivated() {
  VRQ_TRACE_FUNCTION();
  const UINT message = RegisterWindowMessageW(L"VNCAPI.Notify.Message");
  if (message == 0) {
    VRQ_TRACE_ERROR("Can't find registered message for shutting down the VNC stub!");
    return;
  }
  HWND window = FindWindowW(sharingSide_ ? L"VNCAPI.Server.Notify.Window" : L"VNCAPI.Client.Notify.Window", nullptr);
  if (window == nullptr) {
    VRQ_TRACE_ERROR("Can't find VNC stub window by class!");
    return;
  }
  PostMessageW(window, message, 100, 0);
}

}  // namespace Controller
}  // namespace VRQ
