#include "Controller/IM/BroadcastIMController.h"

#include <algorithm>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/IM/IMServices.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/IMLog.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {
bool listed(const std::vector<std::wstring>& list, const std::wstring& address) {
  return std::find(list.begin(), list.end(), address) != list.end();
}
}  // namespace

BroadcastIMFrameController::BroadcastIMFrameController(ClientContext& context,
                                                       const std::vector<std::wstring>& addresses)
    : buddyListServices_(context.buddyList()) {
  VRQ_TRACE_FUNCTION_ARGS(addresses.size() << L" addresses");
  for (const std::wstring& address : addresses)
    if (!listed(participants_, address)) participants_.push_back(address);
  broadcastIMController_ = std::make_unique<BroadcastIMController>(context, this);
}

BroadcastIMFrameController::~BroadcastIMFrameController() { VRQ_TRACE_FUNCTION(); }

void BroadcastIMFrameController::setFrameWindow(IBroadcastIMFrameWindow* window) {
  frameWindow_ = window;
  if (frameWindow_ != nullptr) frameWindow_->onParticipantList(participants_);
}

void BroadcastIMFrameController::pushList() {
  if (frameWindow_ != nullptr) frameWindow_->onParticipantList(participants_);
}

void BroadcastIMFrameController::addParticipants(const std::vector<std::wstring>& addresses) {
  for (const std::wstring& address : addresses)
    if (!listed(participants_, address)) participants_.push_back(address);
  pushList();
}

void BroadcastIMFrameController::removeParticipants(const std::vector<std::wstring>& addresses) {
  for (const std::wstring& address : addresses) {
    const auto it = std::find(participants_.begin(), participants_.end(), address);
    if (it != participants_.end()) participants_.erase(it);
  }
  pushList();
}

void BroadcastIMFrameController::close() {
  VRQ_TRACE_FUNCTION();
  BuddyListServices& views = buddyListServices_;
  const unsigned long viewId = viewId_;
  views.destroyView(viewId);
  views.removeController(viewId);
  // A window the view manager does not hold yet (closed while its making
  // failed) is still here: its maker discards it and then this controller.
  if (frameWindow_ != nullptr) return;
  delete this;
}

BroadcastIMController::BroadcastIMController(ClientContext& context, BroadcastIMFrameController* frameController)
    : InstantMessageController(context, frameController, nullptr, VRQ::Net::RemotePartyInfo()),
      frameController_(frameController) {
  chat_ = new VRQ::Data::ChatLog();
}

BroadcastIMController::~BroadcastIMController() {
  // A broadcast in flight must not report to a controller that is gone.
  imServices_.network().forgetBroadcastIMHandler(this);
}

void BroadcastIMController::onBroadcastIM(VRQ::Net::InstantMessageHandler* newIM,
                                          const VRQ::Net::INewMessageListener::IMDetails& details) {
  InstantMessageController::onBroadcastIM(newIM, details);
}

void BroadcastIMController::sendMessageToNetwork() {
  VRQ_TRACE_FUNCTION();
  auto* chatLog = dynamic_cast<VRQ::Data::ChatLog*>(chat_);
  VRQ_ASSERT(chatLog);
  if (chatLog == nullptr) return;
  const std::wstring html = chatLog->addOutgoingMessage(message_, timestampsOn_);
  if (BroadcastIMFrameController::IBroadcastIMFrameWindow* window = frameController_->getFrameWindow())
    window->onInstantMessage(html);
  if (frameController_->getParticipants().empty()) {
    buddyListServices_.infoBox(L"BROADCASTIM_NOUSERS_MSG", L"BROADCASTIM_NOUSERS_TITLE", 0, 0);
    return;
  }
  handleBroadcast();
}

void BroadcastIMController::handleBroadcast() {
  IMServices& services = imServices_;
  const std::vector<std::wstring> participants = frameController_->getParticipants();
  std::vector<std::wstring> pluginContacts;
  std::vector<std::wstring> networkContacts;
  for (const std::wstring& address : participants)
    (services.pluginManagesContact(address) ? pluginContacts : networkContacts).push_back(address);
  if (!networkContacts.empty()) services.network().sendBroadcastIM(networkContacts, message_, this);
  if (!pluginContacts.empty()) sendIMToPlugins(pluginContacts);
}

void BroadcastIMController::sendIMToPlugins(const std::vector<std::wstring>& contacts) {
  IMServices& services = imServices_;
  for (const std::wstring& address : contacts) services.pluginSendIM(address, message_);
}

void BroadcastIMController::onAddButton() {
  VRQ_TRACE_FUNCTION();
  MakeSessionParams params;
  const int result = buddyListServices_.showModalDialog(kInviteDialogId, frameController_, &params);
  if (result != kInvited) return;
  frameController_->addParticipants(std::vector<std::wstring>(params.targets.begin(), params.targets.end()));
}

void BroadcastIMController::removeParticipants(const std::vector<std::wstring>& addresses) {
  frameController_->removeParticipants(addresses);
}

}  // namespace Controller
}  // namespace VRQ
