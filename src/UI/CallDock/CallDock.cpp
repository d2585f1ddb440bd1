// The call dock's life: construction, creation of its controls, skinning,
// its skin property, and its face towards its controller.

#include "Controls/CreateChildren.h"
#include "UI/CallDock/CallDock.h"

#include <afxwin.h>

#include "Controller/Context/ClientContext.h"
#include "Controller/Session/DockableCallController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Skin/PropertyMarshaller.h"
#include "UI/CallDock/CallDockViews.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace UI {

CallDock::CallDock(Controller::CallDockController* controller, IDockServer* dockServer)
    : ManagedWindow(controller, kViewId, dockServer) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<const void*>(controller));
  VRQ_ASSERT(controller_ != 0);
  create();
}

CallDock::~CallDock() {
  VRQ_TRACE_FUNCTION();
  Controller::ClientContext::current().callDockViews().destroyView(kVideoSlideOutView);
  Controller::ClientContext::current().callDockViews().destroyView(kPreviewVideoView);
  USBKeypadHandler::instance().setCallDockWindow(nullptr);
  Data::SessionLog::instance().recentsChangedEventHandlers_.remove(this);
  if (pickupListTimer_ != nullptr) timerScheduler_.cancel(pickupListTimer_);
  pickupListTimer_ = nullptr;
  if (attached_ && controller_ != nullptr) {
    controller_->view_ = nullptr;
    controller_->viewDetached();
  }
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

void CallDock::createControls() {
  callListContainer_.create(this, kCallListContainer);
  callList_.changeStyle(0, LVS_REPORT | LVS_SINGLESEL);
  createChildren(this, child(callList_, kCallList, 3, false),
                 child(pickupGroupListContainer_, kPickupGroupListContainer));
  pickupGroupList_.changeStyle(0, LVS_REPORT | LVS_SINGLESEL);
  createChildren(this, child(pickupGroupList_, kPickupGroupList, 2, false),
                 child(activeCallContainer_, kActiveCallContainer), child(activeCallLabel_, kActiveCallLabel, 0));
  adHocPickupCallList_.changeStyle(0, LVS_REPORT | LVS_SINGLESEL);
  createChildren(this, child(adHocPickupCallList_, kAdHocPickupCallList, 3, false),
                 child(activeCallSeparator1_, kActiveCallSeparator1),
                 child(activeCallSeparator2_, kActiveCallSeparator2), child(newCallContainer_, kNewCallContainer),
                 child(videoButton_, kVideoButton), child(videoContextMenu_, kVideoContextMenu),
                 child(videoContainer_, kVideoContainer), child(videoSizeButton_, kVideoSizeButton),
                 child(videoHideButton_, kVideoHideButton), child(videoSizeContextMenu_, kVideoSizeContextMenu),
                 child(videoImage_, kVideoImage), child(callContainer_, kCallContainer), child(imButton_, kIMButton),
                 child(sendFileButton_, kSendFileButton), child(callPickupButton_, kCallPickupButton),
                 child(displayPickupListButton_, kDisplayPickupListButton),
                 child(pickupGroupListCloseButton_, kPickupGroupListClose), child(moreButton_, kMoreButton),
                 child(moreMenu_, kMoreMenu), child(dialEdit_, kDialEdit), child(dialCombo_, kDialCombo),
                 child(precedenceContainer_, kPrecedenceContainer));
  // The row starts hidden (collapsed and disabled), so that the first
  // package with precedence levels shows it and grows the dock.
  precedenceContainer_.EnableWindow(FALSE);
  precedenceCombo_.changeStyle(CBS_DROPDOWN, CBS_DROPDOWNLIST);
  createChildren(this, child(precedenceCombo_, kPrecedenceCombo), child(iddButton_, kIDDButton),
                 child(dialButton_, kDialButton), child(listContextMenu_, kListContextMenu),
                 child(cancelButton_, kCancelButton), child(directoryButton_, kDirectoryButton),
                 child(callLogsButton_, kCallLogsButton), child(showRedialButton_, kShowRedialButton),
                 child(hideRedialButton_, kHideRedialButton), child(redialButton_, kRedialButton));
  for (SkinGrid* list : {&redialIncomingList_, &redialOutgoingList_}) list->changeStyle(0, LVS_REPORT | LVS_SINGLESEL);
  createChildren(this, child(redialIncomingList_, kRedialIncomingList, 2, false),
                 child(redialOutgoingList_, kRedialOutgoingList, 2, false),
                 child(redialIncomingButton_, kRedialIncomingButton),
                 child(redialOutgoingButton_, kRedialOutgoingButton),
                 child(redialIncomingContainer_, kRedialIncomingContainer),
                 child(redialOutgoingContainer_, kRedialOutgoingContainer), child(redialContainer_, kRedialContainer),
                 child(keypadButton_, kKeypadButton), child(dialPadButton_, kDialPadButton),
                 child(keypadFlyout_, kKeypadFlyout));
  uiUpdateHandlers().add(&keypadFlyout_);
  createChildren(this, child(showCallsButton_, kShowCallsButton), child(callsFlyout_, kCallsFlyout));
  uiUpdateHandlers().add(&callsFlyout_);
  createChildren(this, child(dialPadPopup_, kDialPadContainer), child(dialPadExitButton_, kDialPadExitButton),
                 child(dialPadEdit_, kDialPadEdit));
  dialPadEdit_.ModifyStyle(0, ES_AUTOHSCROLL);
  dialPadEdit_.SendMessage(EM_SETREADONLY, TRUE, 0);
  for (int i = 0; i < 12; ++i) dialPadButtons_[i].create(this, kFirstDialPadKey + i);
}

int CallDock::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinDockClient::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateCallDockException>("CallDock creation failed.", [this] {
    createControls();
    PostMessage(WM_CALLDOCK_POSTCREATE, 0, 0);
  });
  if (controller_ != nullptr) {
    controller_->view_ = this;
    controller_->viewAttached();
    attached_ = true;
  }
  USBKeypadHandler::instance().setCallDockWindow(this);
  Data::SessionLog::instance().recentsChangedEventHandlers_.add(this);
  onRecentCallsChanged();
  EnableToolTips(TRUE);
  return 0;
}

LRESULT CallDock::onPostCreate(WPARAM, LPARAM) {
  if (Data::PreferencesManager::instance().getUserIntfPrefs().getSkinMode() != 1) return 0;
  Controller::ClientContext::current().callDockViews().createView(kPreviewVideoView);
  videoWindows_.remote = videoImage_.GetSafeHwnd();
  videoWindows_.notify = GetSafeHwnd();
  return 0;
}

void CallDock::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS(L"name=" << name << L" value=" << value);
  if (name == L"showstatusincalllist") {
    VRQ::Skin::PropertyMarshaller::unmarshalProperty(value, showStatusInCallList_);
    return;
  }
  SkinDockClient::setProperty(name, value);
}

void CallDock::resetProperties() {
  showStatusInCallList_ = false;
  SkinDockClient::resetProperties();
}

void CallDock::doneSkinning() {
  SkinDockClient::doneSkinning();
  keypadFlyout_.show(false, nullptr);
  callsFlyout_.show(false, nullptr);
  videoSizeButton_.collapse();
  videoHideButton_.collapse();
  updatePickupListButton();
  // The pickup-group list and the redial lists are shown only on request,
  // whatever the skin says; the new-call box is what an empty dock shows.
  pickupGroupListContainer_.ShowWindow(SW_HIDE);
  if (!redialShown_) redialContainer_.ShowWindow(SW_HIDE);
  if (dockedCalls_.empty()) activeCallContainer_.ShowWindow(SW_HIDE);
  // The skin gave the active call's container its full height again, and
  // the call list none.
  activeCallFold_ = 0;
  callListRoom_ = 0;
  fitActiveCallPanels();
}

void CallDock::OnDestroy() {
  USBKeypadHandler::instance().setCallDockWindow(nullptr);
  Data::SessionLog::instance().recentsChangedEventHandlers_.remove(this);
  uiUpdateHandlers().remove(&keypadFlyout_);
  uiUpdateHandlers().remove(&callsFlyout_);
  SkinDockClient::OnDestroy();
}

CWnd& CallDock::control(int id) {
  if (id >= kFirstDialPadKey && id < kFirstDialPadKey + 12) return dialPadButtons_[id - kFirstDialPadKey];
  switch (id) {
    case kCallListContainer: return callListContainer_;
    case kCallList: return callList_;
    case kPickupGroupListContainer: return pickupGroupListContainer_;
    case kPickupGroupList: return pickupGroupList_;
    case kAdHocPickupCallList: return adHocPickupCallList_;
    case kActiveCallContainer: return activeCallContainer_;
    case kActiveCallLabel: return activeCallLabel_;
    case kActiveCallSeparator1: return activeCallSeparator1_;
    case kActiveCallSeparator2: return activeCallSeparator2_;
    case kNewCallContainer: return newCallContainer_;
    case kDialButton: return dialButton_;
    case kDialEdit: return dialEdit_;
    case kDialCombo: return dialCombo_;
    case kDialPadButton: return dialPadButton_;
    case kDialPadContainer: return dialPadPopup_;
    case kDialPadEdit: return dialPadEdit_;
    case kPrecedenceContainer: return precedenceContainer_;
    case kPrecedenceCombo: return precedenceCombo_;
    case kIDDButton: return iddButton_;
    case kCancelButton: return cancelButton_;
    case kRedialContainer: return redialContainer_;
    case kCallContainer: return callContainer_;
    case kIMButton: return imButton_;
    case kVideoButton: return videoButton_;
    case kVideoContainer: return videoContainer_;
    case kVideoImage: return videoImage_;
    case kVideoSizeButton: return videoSizeButton_;
    case kVideoHideButton: return videoHideButton_;
    case kSendFileButton: return sendFileButton_;
    case kCallPickupButton: return callPickupButton_;
    case kMoreButton: return moreButton_;
    case kDisplayPickupListButton: return displayPickupListButton_;
    case kPickupGroupListClose: return pickupGroupListCloseButton_;
    case kShowRedialButton: return showRedialButton_;
    case kHideRedialButton: return hideRedialButton_;
    case kRedialButton: return redialButton_;
    case kRedialIncomingList: return redialIncomingList_;
    case kRedialOutgoingList: return redialOutgoingList_;
    case kRedialIncomingButton: return redialIncomingButton_;
    case kRedialOutgoingButton: return redialOutgoingButton_;
    case kRedialIncomingContainer: return redialIncomingContainer_;
    case kRedialOutgoingContainer: return redialOutgoingContainer_;
    case kKeypadFlyout: return keypadFlyout_;
    case kCallsFlyout: return callsFlyout_;
    default: return *this;
  }
}

VRQ::Net::MlppResourcePriority CallDock::getSelectedPrecedence() {
  const int selection = precedenceCombo_.GetSafeHwnd() ? precedenceCombo_.GetCurSel() : CB_ERR;
  if (controller_ != nullptr && (controller_->getEnabledFeatures() & VRQ::Data::ServicePackage::Precedence) != 0 &&
      selection != CB_ERR)
    return VRQ::Net::MlppResourcePriority(static_cast<int>(precedenceCombo_.GetItemData(selection)));
  return VRQ::Net::MlppResourcePriority(-1);
}

namespace {

// The dock's controller, with the pickup sessions as the docked calls'
// session controllers.
Controller::CallDockController* makeDockController(Controller::ClientContext* context) {
  auto* controller = new Controller::CallDockController(Controller::ClientData::ofRun(),
                                                        Controller::ClientContext::given(context));
  Controller::CallDockController::PickupSessions sessions;
  sessions.create = [](const Data::CallPickupEntry& entry) {
    return Controller::SessionListenersManager::instance().onNewPickupCall(entry);
  };
  sessions.callOf = [](Controller::ISessionListener* session, Controller::CallController*& call) {
    auto* docked = dynamic_cast<Controller::DockableCallController*>(session);
    call = docked != nullptr ? docked->getCallController() : nullptr;
    return docked != nullptr;
  };
  sessions.close = [](Controller::ISessionListener* session) {
    if (auto* docked = dynamic_cast<Controller::DockableCallController*>(session)) docked->close();
  };
  controller->setPickupSessions(sessions);
  return controller;
}

}  // namespace

void registerCallDockView(ViewManager& views) {
  ViewKind kind;
  kind.needsMainWindow = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return makeDockController(creation.context);
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new CallDock(dynamic_cast<Controller::CallDockController*>(creation.controller),
                        creation.mainWindow);
  };
  views.registerViewKind(CallDock::kViewId, kind);
  ContainerViewKind container;
  container.staticViewId = CallDock::kViewId;
  container.makeController = [](Controller::ClientContext* context) -> Controller::IController* {
    return makeDockController(context);
  };
  container.makeView = [](Controller::IController* controller) -> IManagedView* {
    return new CallDock(dynamic_cast<Controller::CallDockController*>(controller), nullptr);
  };
  views.registerContainerViewKind(L"calldock", container);
}

}  // namespace UI
}  // namespace VRQ
