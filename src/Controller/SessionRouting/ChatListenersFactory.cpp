#include "Controller/SessionRouting/ChatListenersFactory.h"
#include "Misc/Runtime.h"

#include "Misc/DbgMsg.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

ChatListenersFactory::Services& defaults() {
  static ChatListenersFactory::Services application;
  return application;
}

}  // namespace

ChatListenersFactory::Services::~Services() = default;

bool ChatListenersFactory::Services::chatAllowed() {
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  return package != nullptr && package->hasFeature(Data::ServicePackage::Chat);
}

bool ChatListenersFactory::Services::canOpenMoreWindows(int howManyMore) {
  return UI::ViewManager::instance().canOpenMoreWindows(howManyMore);
}

unsigned long ChatListenersFactory::Services::createView(unsigned long viewId, void* controllerData) {
  UI::ViewManager& views = UI::ViewManager::instance();
  if (!views.isViewKindRegistered(viewId)) return 0;
  const unsigned long id = views.createView(viewId, controllerData, true);
  return id == UI::ViewManager::INVALID_VIEW_ID ? 0 : id;
}

void ChatListenersFactory::Services::showView(unsigned long viewId, int state) {
  UI::ViewManager::instance().showView(viewId, state);
}

void ChatListenersFactory::Services::decline(Net::ChatSessionHandler* session) {
  Net::INetwork::instance()->chatSessionHandler_respondToInvitation(session, true, std::wstring());
}

void ChatListenersFactory::Services::release(Net::ChatSessionHandler* session) {
  Net::INetwork::instance()->chatSessionHandler_release(session);
}

ChatListenersFactory& ChatListenersFactory::instance() {
  return Misc::Runtime::current().object<ChatListenersFactory>([] {
    auto* made = new ChatListenersFactory(nullptr);
    if (Net::INetwork* network = Net::INetwork::instance()) {
      network->setChatInvitationHandler(made);
      made->invitationsFrom_ = network;
    }
    return made;
  });
}

ChatListenersFactory::ChatListenersFactory(Services* services) : services_(services ? services : &defaults()) {}

ChatListenersFactory::~ChatListenersFactory() {
  // The network outlives a test's run: it must not hand invitations to a
  // factory that went with the run.
  if (invitationsFrom_ != nullptr && invitationsFrom_ == Net::INetwork::instance())
    invitationsFrom_->setChatInvitationHandler(nullptr);
}

void ChatListenersFactory::onInvite(const std::wstring& inviter, const std::wstring& roomName,
                                    Net::ChatSessionHandler* session) {
  VRQ_TRACE_FUNCTION_ARGS("inviter=" << inviter << " room=" << roomName);
  unsigned long view = 0;
  if (services_->chatAllowed() && services_->canOpenMoreWindows(1)) {
    ChatInvitation invitation{session, inviter, roomName};
    view = services_->createView(kInvitationWindow, &invitation);
  }
  if (view == 0) {
    // Left unanswered the inviter would wait for ever and the session would
    // never be given back.
    VRQ_TRACE(DbgMsg::AdvUserLogId, "chat invitation from " << inviter << " declined: no window for it");
    services_->decline(session);
    services_->release(session);
    return;
  }
  // It comes by itself: in front, but the keyboard stays in the window the
  // person is using.
  services_->showView(view, UI::IManagedView::SHOW_UNASKED);
}

}  // namespace Controller
}  // namespace VRQ
