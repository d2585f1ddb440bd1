// Calls, the meet-me conference, instant messages, collaborations and the
// IM plug-ins: the sessions start on the UI thread, and what the plug-ins
// are asked to do goes out as events.
#include "ClientAPI/ApiReports.h"
#include "ClientAPI/AppCaller2Impl.h"
#include "ClientAPI/AppCallerHost.h"
#include "ClientAPI/ConvertUtils.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/Devices/PellinetInterface.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "VRQSoap/IEventDispatchIF.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqnetwork/INetwork2.h"
#include "vrqnetwork/NewCallParams.h"

namespace VRQ {
namespace ClientAPI {

namespace {

// The call placement of a request, later from the recursive action window;
// without the main controller when the request came, nothing is placed.
// The main window's dialogs (the dialing prefix) are owned by `parent`.
void placeNewCall(Net::NewCallParams params, Controller::MainWindowController* controller,
                  Controller::IController* parent) {
  if (controller == nullptr) {
    VRQ_TRACE_ERROR("MainWindowController is NULL");
    return;
  }
  Controller::MakeSessionUtils(makeSessionServices()).makePhoneCall(params, parent);
}

bool deskPhonePaired() {
  const Controller::PellinetInterface* pairing = Controller::PellinetInterface::instance();
  return pairing != nullptr && pairing->isActive();
}

}  // namespace

int placeClickToCall(std::wstring contact) {
  VRQ_TRACE_FUNCTION();
  const FullSipAddress target(contact);
  const Net::MlppResourcePriority priority(-1);
  Controller::MainWindowController* controller = getMainWindowController();
  if (controller == nullptr) {
    VRQ_TRACE_ERROR("MainWindowController is NULL");
    return -1;
  }
  return Controller::MakeSessionUtils(makeSessionServices())
      .makePhoneCall(target, std::wstring(), false, false, std::wstring(),
                     viewManager().getMainWindowParentController(), priority, false, 0);
}

void AppCaller2Impl::newCallImpl(VRQClientAPI::API__NewCallParams newCallParams, bool deskPhoneActive) {
  VRQ_TRACE_FUNCTION();
  Net::NewCallParams params;
  ConvertUtils::populateNewCallParams(params, newCallParams);
  params.deskPhoneActive = deskPhoneActive;
  defer(makeFunctor(&placeNewCall, params, getMainWindowController(), viewManager().getMainWindowParentController()));
}

void AppCaller2Impl::answerImpl(VRQClientAPI::API__DialogId dialogId, bool video, std::wstring customHeader) {
  VRQ_TRACE_FUNCTION();
  managers_.network2.callHandler_Answer(dialogId, video, deskPhonePaired(), customHeader);
}

void AppCaller2Impl::enableSessionWindowImpl(bool forCall, bool forIM, bool forCollab) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Session Window forCall=" << (forCall ? "1" : "0") << " forIM=" << (forIM ? "1" : "0")
                                                            << " forCollab=" << (forCollab ? "1" : "0"));
  Controller::SessionListenersManager& routing = sessions();
  routing.setViewlessModeForCall(!forCall);
  routing.setViewlessModeForIM(!forIM);
  routing.setViewlessModeForSharing(!forCollab);
}

void AppCaller2Impl::activateIMImpl(std::wstring contact) {
  VRQ_TRACE_FUNCTION();
  sessions().activateIM(contact);
}

void AppCaller2Impl::activateCollabSession(std::wstring contact, VRQClientAPI::API__CollabType type) {
  VRQ_TRACE_FUNCTION();
  switch (type) {
    case VRQClientAPI::CTFileSharing:
    case VRQClientAPI::CTClipboardSharing:
    case VRQClientAPI::CTWhiteBoard:
    case VRQClientAPI::CTWebPush:
      sessions().activateCollaboration(contact, type);
      break;
    default:
      VRQ_TRACE_ERROR("Unsupported collaboration type");
      break;
  }
}

void AppCaller2Impl::clickToCall(std::wstring contact) {
  VRQ_TRACE_FUNCTION();
  defer(makeFunctor(&placeClickToCall, contact));
}

void AppCaller2Impl::retrieveParkedCallWithIDImpl(std::wstring callID) {
  if (callID.empty()) return;
  VRQ_TRACE_FUNCTION();
  Controller::MainWindowController* controller = getMainWindowController();
  if (controller == nullptr) {
    VRQ_TRACE_ERROR("MainWindowController is NULL");
    return;
  }
  controller->retrieveParkedCallWithId(callID);
}

void AppCaller2Impl::retrieveMeetMeInfoImpl() {
  VRQ_TRACE_FUNCTION();
  reportMeetMeInfo(dispatch_, managers_.data.provisioning, managers_.data.prefs.getMeetMePrefs());
}

void AppCaller2Impl::onMeetMeInfoUpdated() {
  VRQ_TRACE_FUNCTION();
  reportMeetMeInfo(dispatch_, managers_.data.provisioning, managers_.data.prefs.getMeetMePrefs());
}

void AppCaller2Impl::hostMeetmeConferenceImpl() {
  VRQ_TRACE_FUNCTION();
  if (Controller::MainWindowController* controller = getMainWindowController()) controller->onLaunchMeetMe();
}

void AppCaller2Impl::setPluginStateImpl(bool state) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SetPluginRunningState=" << (state ? "1" : "0"));
  defer(makeFunctor(getMainWindowController(), &Controller::MainWindowController::updatePluginState, state));
}

void AppCaller2Impl::registerIMPluginImpl(std::wstring networkLabel, std::wstring networkId) {
  VRQ_TRACE_FUNCTION();
  // The manager takes the network id first: it is the scheme of the
  // plug-in's contacts, the label only its name.
  managers_.data.imPlugins.registerIMPlugin(networkId, networkLabel);
}

void AppCaller2Impl::receivedIMImpl(VRQClientAPI::API__Contact from, std::wstring message) {
  VRQ_TRACE_FUNCTION();
  Data::Directory::Contact sender;
  ConvertUtils::convertContact(sender, from);
  sessions().onReceivedExternalIM(sender, message);
}

void AppCaller2Impl::onSendIM(const std::wstring& contact, const std::wstring& message) {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQClientAPI::API__PluginSendIMEvent event;
  event.contact = contact;
  event.message = message;
  dispatch_->dispatchEvent(event);
}

void AppCaller2Impl::onPluginDisplay(const std::wstring& networkId, const std::wstring& displayContext) {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQClientAPI::API__PluginDisplayEvent event;
  event.networkId = networkId;
  event.context = displayContext == L"AddContact" ? VRQClientAPI::PDAddContact : VRQClientAPI::PDUserPreferences;
  dispatch_->dispatchEvent(event);
}

void AppCaller2Impl::onPluginRemoveFriend(const std::wstring& contact) {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQClientAPI::API__PluginRemoveFriendEvent event;
  event.contact = contact;
  dispatch_->dispatchEvent(event);
}

}  // namespace ClientAPI
}  // namespace VRQ
