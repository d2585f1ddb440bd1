#include "Controller/MakeSessionUtils.h"

#include <atomic>

#include "Controller/BuddyListServices.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Controller {

namespace {

std::atomic<MakeSessionUtils::ISessionStarter*> sessionStarter{nullptr};

// The starter, or null with the request traced as not started.
MakeSessionUtils::ISessionStarter* starterFor(const char* what, const std::wstring& address) {
  MakeSessionUtils::ISessionStarter* starter = sessionStarter.load();
  if (!starter) VRQ_TRACE_ERROR("no session window can start " << what << " with " << address);
  return starter;
}

}  // namespace

void MakeSessionUtils::setSessionStarter(ISessionStarter* starter) { sessionStarter.store(starter); }

MakeSessionUtils::ISessionStarter* MakeSessionUtils::getSessionStarter() { return sessionStarter.load(); }

int MakeSessionUtils::makePhoneCall(const FullSipAddress& target, const std::wstring& subject, bool video, int flag,
                                    const std::wstring& text, IController* parent,
                                    const VRQ::Net::MlppResourcePriority& priority, int option, int destination) {
  VRQ_TRACE_FUNCTION_ARGS(target.getAddress() << L", destination " << destination);
  if (!VRQ::Data::ConnectionManager::instance().getConnectionStatus()) return NotConnected;
  if (VRQ::Data::IMPluginManager::instance().managesContact(target.getAddress())) return HandledByIMPlugin;
  if (!target.isValid()) return InvalidAddress;
  ISessionStarter* starter = starterFor("a call", target.getAddress());
  if (!starter) return NoSessionStarter;
  PhoneCallRequest request;
  request.address = target.toString();
  request.subject = subject;
  request.video = video;
  request.flag = flag;
  request.text = text;
  request.parent = parent;
  request.priorityValue = priority.hasPriority() ? priority.getValue() : -1;
  request.priorityDomain = priority.getNetworkDomain();
  request.option = option;
  request.destination = destination;
  return starter->placeCall(request);
}

void MakeSessionUtils::makeInstantMessage(const FullSipAddress& target) {
  VRQ_TRACE_FUNCTION_ARGS(target.getAddress());
  if (ISessionStarter* starter = starterFor("an instant message", target.getAddress()))
    starter->startInstantMessage(target.getAddress());
}

bool MakeSessionUtils::makeBroadcastInstantMessage(const std::vector<std::wstring>& addresses) {
  VRQ_TRACE_FUNCTION_ARGS(addresses.size() << L" parties");
  if (!VRQ::Data::ConnectionManager::instance().getConnectionStatus()) return true;
  std::vector<std::wstring> valid;
  for (const std::wstring& address : addresses) {
    const FullSipAddress full(address);
    if (full.isValid()) valid.push_back(full.toString());
  }
  // The window opens after the command that asked for it has returned.
  if (ActionQueue* queue = getMainActionQueue())
    queue->push_back(makeFunctor([valid] { activateBroadcastIM(valid); }));
  else
    activateBroadcastIM(valid);
  return false;
}

void MakeSessionUtils::activateBroadcastIM(const std::vector<std::wstring>& addresses) {
  std::vector<std::wstring> copy = addresses;
  BuddyListServices& views = BuddyListServices::instance();
  const unsigned long view = views.createView(kBroadcastIMWindow, &copy);
  if (view != BuddyListServices::kNoView) views.showView(view, 0);
}

void MakeSessionUtils::transferFile(const std::wstring& address) {
  if (ISessionStarter* starter = starterFor("a file transfer", address)) starter->startCollaboration(SendFile, address);
}

void MakeSessionUtils::sendWebPage(const std::wstring& address) {
  if (ISessionStarter* starter = starterFor("a web page", address)) starter->startCollaboration(SendWebPage, address);
}

void MakeSessionUtils::shareWhiteBoard(const std::wstring& address) {
  if (ISessionStarter* starter = starterFor("a whiteboard", address))
    starter->startCollaboration(ShareWhiteboard, address);
}

void MakeSessionUtils::transferClipboard(const std::wstring& address) {
  if (ISessionStarter* starter = starterFor("a clipboard transfer", address))
    starter->startCollaboration(TransferClipboard, address);
}

}  // namespace Controller
}  // namespace VRQ
