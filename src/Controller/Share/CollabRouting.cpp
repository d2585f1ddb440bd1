#include "Controller/Share/CollabRouting.h"

#include "Controller/SessionRouting/RejectReasons.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controller/Share/ShareServices.h"
#include "Controller/Share/ViewlessShareController.h"
#include "Misc/DbgMsg.h"
#include "Misc/Runtime.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

CollabRouting& CollabRouting::instance() {
  return Misc::Runtime::current().object<CollabRouting>([] { return new CollabRouting(SessionListenersManager::instance()); });
}

VRQ::Net::INetwork& CollabRouting::network() {
  return network_ != nullptr ? *network_ : ClientContext::current().share().network();
}

void CollabRouting::attachNetwork(VRQ::Net::INetwork* network) {
  network_ = network;
  this->network().setNewCollabListener(this);
}

void CollabRouting::detachNetwork() {
  network().setNewCollabListener(nullptr);
  network_ = nullptr;
}

INewCollabHandler* CollabRouting::findSession(const VRQ::Net::RemotePartyInfo& party, int type) {
  INewCollabHandler* first = nullptr;
  for (ISessionListener* session : sessions_.findMatchingSessions(party)) {
    INewCollabHandler* collab = session->getNewCollabHandler();
    if (collab == nullptr) continue;
    // A session already busy with a collaboration of this kind is passed over.
    const bool busy = type == VRQ::Net::Collab::AppSharing     ? collab->isAppSharingCollabAlive()
                      : type == VRQ::Net::Collab::CollabPlugin ? collab->isCollabPluginAlive()
                                                               : collab->isMultiCollabAlive();
    if (busy) continue;
    if (collab->isCollabAlive()) return collab;
    if (first == nullptr) first = collab;
  }
  return first;
}

void CollabRouting::onNewCollaboration(VRQ::Net::CollaborationHandler* handler, const CollabDetails& details) {
  VRQ_TRACE_FUNCTION_ARGS("newCollab=" << static_cast<const void*>(handler)
                                       << "contact:" << details.remoteParty.getUserInfo());
  VRQ::Net::INetwork& net = network();
  if (details.incoming) {
    int refusal = -1;
    if (!VRQ::Data::KeswinIni::instance().isCollabEnabled())
      refusal = kRejectRefused;
    else if (VRQ::Data::PreferencesManager::instance().getUserSettings().getDoNotDisturb())
      refusal = kRejectDoNotDisturb;
    if (refusal >= 0) {
      net.collaborationHandler_Reject(handler, refusal);
      net.collaborationHandler_Release(handler);
      return;
    }
  }
  if (INewCollabHandler* session = findSession(details.remoteParty, details.type)) {
    session->onNewCollaboration(handler, details);
    return;
  }
  // No session takes it: a controller of its own, which goes when it is done.
  auto* viewless = new ViewlessShareController(ClientContext::current());
  viewless->onNewCollaboration(handler, details);
}

void CollabRouting::onNewWebPush(VRQ::Net::InstantMessageHandler* handler, const CollabDetails& details) {
  VRQ_TRACE_FUNCTION_ARGS("contact:" << details.remoteParty.getUserInfo());
  if (INewCollabHandler* session = findSession(details.remoteParty, VRQ::Net::Collab::WebPush)) {
    session->onNewWebPush(handler, details);
    return;
  }
  // The library has no refusal of a push: given back, it goes unanswered.
  network().instantMessageHandler_Release(handler);
}

}  // namespace Controller
}  // namespace VRQ
