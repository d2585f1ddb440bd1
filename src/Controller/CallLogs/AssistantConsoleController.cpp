// The assistant console's controller.
#include "Controller/CallLogs/AssistantConsoleController.h"

#include <sstream>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/ContactActions.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/NewCallParams.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Controller {

namespace {

using Data::AssistedUserInfo;
using Data::text;
using UserEvent = AssistedUserInfo::UserEvent;

std::string pointerText(const void* p) {
  std::ostringstream os;
  os << p;
  return os.str();
}


// The party of a call as the session registry matches it.
Net::RemotePartyInfo partyOf(const UserEvent& event) {
  Net::RemotePartyInfo party;
  party.setUserInfo(event.getRemoteAddress(), 0);
  return party;
}

}  // namespace

AssistantConsoleController::AssistantConsoleController(ClientContext& context, Data::AssistedUsersManager* users,
                                                       SessionListenersManager* sessions, Net::INetwork* network)
    : buddyListServices_(context.buddyList()), users_(users), sessions_(sessions), network_(network) {}

AssistantConsoleController::~AssistantConsoleController() = default;

Data::AssistedUsersManager& AssistantConsoleController::users() {
  return users_ ? *users_ : Data::AssistedUsersManager::instance();
}

SessionListenersManager& AssistantConsoleController::sessions() {
  return sessions_ ? *sessions_ : SessionListenersManager::instance();
}

Net::INetwork* AssistantConsoleController::network() { return network_ ? network_ : Net::INetwork::instance(); }

void AssistantConsoleController::viewAttached() {
  VRQ_TRACE_FUNCTION();
  users().assistedUserEventListeners_.add(this);
  Data::ConnectionManager::instance().connectivityHandlers_.add(this);
  if (Data::ConnectionManager::instance().getConnectionStatus()) refreshAssistedUsers();
}

void AssistantConsoleController::viewDetached() {
  VRQ_TRACE_FUNCTION();
  Data::ConnectionManager::instance().connectivityHandlers_.remove(this);
  users().assistedUserEventListeners_.remove(this);
}

void AssistantConsoleController::close() {
  VRQ_TRACE_FUNCTION();
  buddyListServices_.destroyView(kViewId);
  buddyListServices_.removeController(kViewId);
  delete this;
}

void AssistantConsoleController::refreshAssistedUsers() {
  consoleEventHandlers_.callHandlers(&IAssistantConsoleEventListener::onRefreshAssistedUsers,
                                     users().getAssistedUsersList());
}

const AssistedUserInfo* AssistantConsoleController::findAssistedUser(UserID userId) {
  return users().getAssistedUserInfo(userId);
}

void AssistantConsoleController::onNewAssistedUser(const AssistedUserInfo* user) {
  consoleEventHandlers_.callHandlers(&IAssistantConsoleEventListener::onNewAssistedUser, user);
}

void AssistantConsoleController::onRemoveAssistedUser(const AssistedUserInfo* user) {
  consoleEventHandlers_.callHandlers(&IAssistantConsoleEventListener::onRemoveAssistedUser, user);
}

void AssistantConsoleController::onChangeAsssistedUser(const AssistedUserInfo* user) {
  consoleEventHandlers_.callHandlers(&IAssistantConsoleEventListener::onChangeAsssistedUser, user);
}

void AssistantConsoleController::onConnectionEvent(const ConnectionEvent& event) {
  VRQ_TRACE_FUNCTION_ARGS("phase=" << event.phase << " status=" << event.status);
  if (event.phase == Phase_Registering && event.status == Status_Success) refreshAssistedUsers();
}

void AssistantConsoleController::onFirewallDetectionResult(int result) {
  VRQ_TRACE_FUNCTION_ARGS("firewallDetected=" << (result != 0));
}

void AssistantConsoleController::onDisconnect(DisconnectReason reason) {
  VRQ_TRACE_FUNCTION_ARGS("reason=" << static_cast<int>(reason));
  consoleEventHandlers_.callHandlers(&IAssistantConsoleEventListener::onRefreshAssistedUsers, UserList());
}

CommandNode AssistantConsoleController::getPossibleCommands(UserID userId, EventID eventId) {
  VRQ_TRACE_FUNCTION_ARGS("userId=" << userId << " userEventId=" << eventId);
  return eventId != nullptr ? buildEventCommands(userId, eventId) : buildUserCommands(userId);
}

CommandNode AssistantConsoleController::buildUserCommands(UserID userId) {
  CommandNode root;
  const AssistedUserInfo* user = users().getAssistedUserInfo(userId);
  if (user == nullptr) {
    VRQ_TRACE_ERROR("Unable to find assisted user with id:" + pointerText(userId));
    return root;
  }
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  Data::ServicePackage::CollabParams collab;
  bool haveIM = false;
  if (package) {
    collab = package->getCollabParams();
    haveIM = package->haveInstantMessage();
  }
  auto act = [&](int type) { return makeFunctor(this, &AssistantConsoleController::performAction, type, userId,
                                                EventID(nullptr)); };
  auto add = [&](CommandNode& parent, int id, const std::wstring& label, bool visible, const Functor& action) {
    CommandNode& node = parent.addChild(ContactActions::entry(id, label, true, action));
    node.visible = visible;
    return &node;
  };
  const std::wstring address = user->getAddress();
  add(root, CmdCall, formatString(text(L"CONTEXTMENU_CALL"), address), true, act(ActionCall));
  add(root, CmdCallOnBehalf, formatString(text(L"CONTEXTMENU_CALLONBEHALF"), address), true,
      act(ActionCallOnBehalf));
  add(root, CmdSendIM, text(L"CONTEXTMENU_SENDIM"), haveIM, act(ActionSendIM));
  add(root, CmdSendFile, text(L"CONTEXTMENU_SENDFILE"), collab.haveSendFile, act(ActionSendFile));
  CommandNode* sharing = add(root, CmdSharing, text(L"CONTEXTMENU_SHARING"),
                             collab.haveSendWebPage || collab.haveTransferClipboard || collab.haveShareWhiteboard,
                             Functor());
  add(*sharing, CmdSendWebPage, text(L"CONTEXTMENU_SENDWEBPAGE"), collab.haveSendWebPage, act(ActionSendWebPage));
  add(*sharing, CmdShareWhiteboard, text(L"CONTEXTMENU_SHAREWHITEBOARD"), collab.haveShareWhiteboard,
      act(ActionShareWhiteboard));
  add(*sharing, CmdTransferClipboard, text(L"CONTEXTMENU_TRANSFERCLIPBOARD"), collab.haveTransferClipboard,
      act(ActionTransferClipboard));
  const Data::AssistedUserEventHandler* route = users().getAssistedUserEventHandler(userId);
  if (route != nullptr && route->isDefaultRouteEnabled())
    add(root, CmdDeactivateRoute, text(L"CONTEXTMENU_DEACTIVATEASSISTANTROUTE"), true, act(ActionToggleRoute));
  else
    add(root, CmdActivateRoute, text(L"CONTEXTMENU_ACTIVATEASSISTANTROUTE"), true, act(ActionToggleRoute));
  return root;
}

CommandNode AssistantConsoleController::buildEventCommands(UserID userId, EventID eventId) {
  CommandNode root;
  const AssistedUserInfo* user = users().getAssistedUserInfo(userId);
  if (user == nullptr) {
    VRQ_TRACE_ERROR("Unable to find assisted user with id:" + pointerText(userId));
    return root;
  }
  const UserEvent* event = user->findUserEvent(eventId);
  if (event == nullptr) {
    VRQ_TRACE_ERROR("Unable to find user event with id:" + pointerText(eventId));
    return root;
  }
  auto act = [&](int type) { return makeFunctor(this, &AssistantConsoleController::performAction, type, userId,
                                                eventId); };
  const int state = event->getState();
  if (event->getKind() == "parking" && (state == UserEvent::Held || state == UserEvent::Parked)) {
    root.addChild(ContactActions::entry(CmdRetrieveCall, text(L"CONTEXTMENU_RETRIEVECALL"), true,
                                        act(ActionRetrieveCall)));
  } else if (event->getKind() == "dialog" && state == UserEvent::Ringing && hasRingingSession(*event)) {
    root.addChild(ContactActions::entry(CmdAnswer, text(L"CALLVIEW_ANSWER"), true, act(ActionAnswer)));
    root.addChild(ContactActions::entry(CmdIgnore, text(L"CALLVIEW_IGNORE"), true, act(ActionIgnore)));
  }
  return root;
}

void AssistantConsoleController::performAction(int type, UserID userId, EventID eventId) {
  VRQ_TRACE_FUNCTION_ARGS("type=" << type << " userId=" << userId << " userEventId=" << eventId);
  const AssistedUserInfo* user = users().getAssistedUserInfo(userId);
  if (user == nullptr) {
    VRQ_TRACE_ERROR("Unable to find assisted user with id:" + pointerText(userId));
    return;
  }
  if (eventId == nullptr) {
    performActionOnUser(type, user);
    return;
  }
  const UserEvent* event = user->findUserEvent(eventId);
  if (event == nullptr) {
    VRQ_TRACE_ERROR("Unable to find assisted user event with id:" + pointerText(eventId));
    return;
  }
  performActionOnEvent(type, event);
}

void AssistantConsoleController::placeCall(const std::wstring& address) {
  ContactActions::callAddress(buddyListServices_, address, 0, Net::MlppResourcePriority(-1), this);
}

void AssistantConsoleController::performActionOnUser(int type, const AssistedUserInfo* user) {
  const std::wstring address = user->getAddress();
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  Data::ServicePackage::CollabParams collab;
  if (package) collab = package->getCollabParams();
  switch (type) {
    case ActionDefault:
      if (Data::PreferencesManager::instance().getMiscPrefs().getDoubleClickAction() != 0)
        buddyListServices_.makeInstantMessage(address);
      else
        placeCall(address);
      break;
    case ActionCall:
      placeCall(address);
      break;
    case ActionCallOnBehalf:
      makeCallOnBehalf(address);
      break;
    case ActionSendIM:
      if (package && package->haveInstantMessage()) buddyListServices_.makeInstantMessage(address);
      break;
    case ActionSendFile:
      if (collab.haveSendFile) buddyListServices_.transferFile(address);
      break;
    case ActionSendWebPage:
      if (collab.haveSendWebPage) buddyListServices_.sendWebPage(address);
      break;
    case ActionShareWhiteboard:
      if (collab.haveShareWhiteboard) buddyListServices_.shareWhiteBoard(address);
      break;
    case ActionTransferClipboard:
      if (collab.haveTransferClipboard) buddyListServices_.transferClipboard(address);
      break;
    case ActionToggleRoute:
      if (Data::AssistedUserEventHandler* route = users().getAssistedUserEventHandler(user->getId()))
        route->toggleRoute();
      break;
    default:
      VRQ_TRACE_ERROR("Invalid action type.");
      break;
  }
}

void AssistantConsoleController::performActionOnEvent(int type, const UserEvent* record) {
  const int state = record->getState();
  if (type == ActionRetrieveCall) {
    if (record->getKind() != "parking" || (state != UserEvent::Held && state != UserEvent::Parked)) return;
    const auto* event = dynamic_cast<const AssistedUserInfo::ParkingUserEvent*>(record);
    VRQ_ASSERT(event);
    // A record whose kind does not match its class carries no parked call to retrieve.
    if (event == nullptr) return;
    auto& prefs = Data::PreferencesManager::instance();
    Net::NewCallParams params;
    params.quality = prefs.getConnectionPrefs().getConnectionSpeed() != Data::ConnectionSpeed::High ? 1 : 0;
    params.callerIdBlocked = prefs.getUserSettings().getCallerIdBlocking();
    if (Net::INetwork* net = network()) net->retrieveCallWithInfo(event->getParkedCallInfo(), params);
    return;
  }
  if (type == ActionAnswer || type == ActionIgnore) {
    if (record->getKind() != "dialog" || state != UserEvent::Ringing) return;
    const auto* event = dynamic_cast<const AssistedUserInfo::DialogUserEvent*>(record);
    VRQ_ASSERT(event);
    if (event == nullptr) return;
    answerOrIgnore(*event, type == ActionAnswer);
    return;
  }
  VRQ_TRACE_ERROR("Action type not supported for this event.");
}

namespace {
// Only a call of the party still ringing in: the assistant's own call with
// the same party, in progress, is never answered or dropped from here.
bool isRinging(INewCallListener* call) { return call != nullptr && call->getCallState() == 1; }
}  // namespace

bool AssistantConsoleController::hasRingingSession(const UserEvent& event) {
  for (ISessionListener* session : sessions().findMatchingSessions(partyOf(event)))
    if (isRinging(session->getNewCallListener())) return true;
  return false;
}

bool AssistantConsoleController::answerOrIgnore(const UserEvent& event, bool answer) {
  for (ISessionListener* session : sessions().findMatchingSessions(partyOf(event))) {
    INewCallListener* call = session->getNewCallListener();
    if (!isRinging(call)) continue;
    if (answer)
      call->answerCall();
    else
      call->ignoreCall();
    return true;
  }
  return false;
}

void AssistantConsoleController::makeCallOnBehalf(const std::wstring& address) {
  MakeSessionParams params;
  params.onBehalfOf = address;
  buddyListServices_.showModalDialog(kMakeSessionDialogId, this, &params);
}

}  // namespace Controller
}  // namespace VRQ
