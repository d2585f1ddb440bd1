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

// The dock server is null for a dock made through the container registration at the end of this
// file. The controller comes from a dynamic_cast there, so a controller of another type arrives as
// null and meets the assertion.
CallDock::CallDock(Controller::CallDockController* controller, IDockServer* dockServer)
    : ManagedWindow(controller, Id::callDockID, dockServer) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<const void*>(controller));
  VRQ_ASSERT(controller_ != 0);
  create();
}

CallDock::~CallDock() {
  VRQ_TRACE_FUNCTION();
  // The video views go first, while the dock they belong with still has its window.
  Controller::ClientContext::current().callDockViews().destroyView(kVideoSlideOutView);
  Controller::ClientContext::current().callDockViews().destroyView(kPreviewVideoView);
  // OnDestroy() makes the same two removals; here they also cover a dock whose window did not get
  // that far.
  USBKeypadHandler::instance().setCallDockWindow(nullptr);
  Data::SessionLog::instance().recentsChangedEventHandlers_.remove(this);
  // A pending timer would otherwise call into a deleted dock.
  if (pickupListTimer_ != nullptr) timerScheduler_.cancel(pickupListTimer_);
  pickupListTimer_ = nullptr;
  // Set only after viewAttached() has run, so attach and detach stay paired. The controller's
  // pointer is cleared before it is told, so it cannot call back into this dock from
  // viewDetached().
  if (attached_ && controller_ != nullptr) {
    controller_->view_ = nullptr;
    controller_->viewDetached();
  }
  // Done here rather than left to a base destructor: messages sent during destruction still reach
  // this class's handlers, OnDestroy() among them, while its members are intact.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

// Creation is split into many calls because each changeStyle() has to come before its control is
// created. A new control that needs its own style must keep to that order.
void CallDock::createControls() {
  callListContainer_.create(this, Id::callDockListContainer);
  callList_.changeStyle(0, LVS_REPORT | LVS_SINGLESEL);
  createChildren(this, child(callList_, Id::callDockList, 3, false),
                 child(pickupGroupListContainer_, Id::callDockPickupGroupListContainer));
  pickupGroupList_.changeStyle(0, LVS_REPORT | LVS_SINGLESEL);
  createChildren(this, child(pickupGroupList_, Id::callDockPickupGroupList, 2, false),
                 child(activeCallContainer_, Id::callDockActiveCallContainer),
                 child(activeCallLabel_, Id::callDockActiveCallLabel, 0));
  adHocPickupCallList_.changeStyle(0, LVS_REPORT | LVS_SINGLESEL);
  createChildren(
      this, child(adHocPickupCallList_, Id::callDockAdHocPickupCallList, 3, false),
      child(activeCallSeparator1_, Id::separator4callDockActiveCallContainer1),
      child(activeCallSeparator2_, Id::separator4callDockActiveCallContainer2),
      child(newCallContainer_, Id::callDockNewCallContainer), child(videoButton_, Id::callDockVideoButton),
      child(videoContextMenu_, Id::callDockVideoContextMenu), child(videoContainer_, Id::callDockVideoContainer),
      child(videoSizeButton_, Id::callDockVideoSizeButton), child(videoHideButton_, Id::callDockVideoHideButton),
      child(videoSizeContextMenu_, Id::callDockVideoSizeContextMenu), child(videoImage_, Id::callDockVideoImage),
      child(callContainer_, Id::callDockCallContainer), child(imButton_, Id::callDockIMButton),
      child(sendFileButton_, Id::callDockSendFileButton), child(callPickupButton_, Id::callDockCallPickupButton),
      child(displayPickupListButton_, Id::callDockDisplayPickupListButton),
      child(pickupGroupListCloseButton_, Id::callDockPickupGroupListClose), child(moreButton_, Id::callDockMoreButton),
      child(moreMenu_, kMoreMenu), child(dialEdit_, Id::callDockDialEdit), child(dialCombo_, Id::callDockDialCombo),
      child(precedenceContainer_, Id::callDockPrecedenceContainer));
  // The row starts hidden (collapsed and disabled), so that the first
  // package with precedence levels shows it and grows the dock.
  precedenceContainer_.EnableWindow(FALSE);
  // Windows fixes a combo box's type at creation, so this cannot move below the next call. A
  // drop-down list permits no typed text, so a selection is one of the listed items, whose data
  // getSelectedPrecedence() reads.
  precedenceCombo_.changeStyle(CBS_DROPDOWN, CBS_DROPDOWNLIST);
  createChildren(
      this, child(precedenceCombo_, Id::callDockPrecedenceCombo), child(iddButton_, Id::callDockIDDButton),
      child(dialButton_, Id::callDockDialButton), child(listContextMenu_, kListContextMenu),
      child(cancelButton_, Id::callDockCancelButton), child(directoryButton_, Id::callDockDirectoryButton),
      child(callLogsButton_, Id::callDockCallLogsButton), child(showRedialButton_, Id::callDockShowRedialButton),
      child(hideRedialButton_, Id::callDockHideRedialButton), child(redialButton_, Id::callDockRedialButton));
  for (SkinGrid* list : {&redialIncomingList_, &redialOutgoingList_}) list->changeStyle(0, LVS_REPORT | LVS_SINGLESEL);
  createChildren(this, child(redialIncomingList_, Id::callDockRedialIncomingList, 2, false),
                 child(redialOutgoingList_, Id::callDockRedialOutgoingList, 2, false),
                 child(redialIncomingButton_, Id::callDockRedialIncomingButton),
                 child(redialOutgoingButton_, Id::callDockRedialOutgoingButton),
                 child(redialIncomingContainer_, Id::callDockRedialIncomingContainer),
                 child(redialOutgoingContainer_, Id::callDockRedialOutgoingContainer),
                 child(redialContainer_, Id::callDockRedialContainer), child(keypadButton_, Id::callDockKeypadButton),
                 child(dialPadButton_, Id::callDockDialPadButton), child(keypadFlyout_, Id::callDockKeypadFlyout));
  // The handler list gets the address of a member, so OnDestroy() has to take out both flyouts
  // again. Each is added once its own window exists.
  uiUpdateHandlers().add(&keypadFlyout_);
  createChildren(this, child(showCallsButton_, Id::callDockShowCallsButton),
                 child(callsFlyout_, Id::callDockCallsFlyout));
  uiUpdateHandlers().add(&callsFlyout_);
  createChildren(this, child(dialPadPopup_, Id::callDockDialPadContainer),
                 child(dialPadExitButton_, Id::callDockDialPadExitButton),
                 child(dialPadEdit_, Id::callDockDialPadEdit));
  dialPadEdit_.ModifyStyle(0, ES_AUTOHSCROLL);
  // Sent as a message, so the edit's window must exist by now. The user cannot type into the field
  // directly.
  dialPadEdit_.SendMessage(EM_SETREADONLY, TRUE, 0);
  // The twelve keys get consecutive ids, the last being kFirstDialPadKey + 11. control() relies on
  // this run without gaps to find a key by subtraction.
  for (int i = 0; i < 12; ++i) dialPadButtons_[i].create(this, kFirstDialPadKey + i);
}

int CallDock::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinDockClient::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateCallDockException>("CallDock creation failed.", [this] {
    createControls();
    // Posted rather than sent, so onPostCreate() runs from the message loop once creation is over.
    PostMessage(WM_CALLDOCK_POSTCREATE, 0, 0);
  });
  if (controller_ != nullptr) {
    // The pointer is set before viewAttached(), so the controller can already use the dock in that
    // call. The controls were created above for the same reason.
    controller_->view_ = this;
    controller_->viewAttached();
    attached_ = true;
  }
  USBKeypadHandler::instance().setCallDockWindow(this);
  Data::SessionLog::instance().recentsChangedEventHandlers_.add(this);
  // Called once by hand, because the subscription just made tells of later changes and not of the
  // calls already logged.
  onRecentCallsChanged();
  EnableToolTips(TRUE);
  return 0;
}

// In any skin mode but 1 this neither creates the preview view nor fills in videoWindows_.
LRESULT CallDock::onPostCreate(WPARAM, LPARAM) {
  if (Data::PreferencesManager::instance().getUserIntfPrefs().getSkinMode() != 1) return 0;
  Controller::ClientContext::current().callDockViews().createView(kPreviewVideoView);
  // Window handles can be taken now, as the controls were created before the message was posted.
  // The remote picture goes to the image control, notifications to the dock itself.
  videoWindows_.remote = videoImage_.GetSafeHwnd();
  videoWindows_.notify = GetSafeHwnd();
  return 0;
}

void CallDock::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS(L"name=" << name << L" value=" << value);
  // The name must match exactly, in lower case. This property is used up here; the rest go to the
  // base class.
  if (name == L"showstatusincalllist") {
    VRQ::Skin::PropertyMarshaller::unmarshalProperty(value, showStatusInCallList_);
    return;
  }
  SkinDockClient::setProperty(name, value);
}

void CallDock::resetProperties() {
  // A skin that does not mention the property thus gets false rather than the value the previous
  // skin set.
  showStatusInCallList_ = false;
  SkinDockClient::resetProperties();
}

void CallDock::doneSkinning() {
  // The base class goes first, since the steps below override what the skin has just shown or
  // sized.
  SkinDockClient::doneSkinning();
  keypadFlyout_.show(false, nullptr);
  callsFlyout_.show(false, nullptr);
  videoSizeButton_.collapse();
  videoHideButton_.collapse();
  updatePickupListButton();
  // The pickup-group list and the redial lists are shown only on request,
  // whatever the skin says; the new-call box is what an empty dock shows.
  pickupGroupListContainer_.ShowWindow(SW_HIDE);
  // Redial lists the user has open stay open when the skin is applied again.
  if (!redialShown_) redialContainer_.ShowWindow(SW_HIDE);
  // With at least one docked call the container stays as the skin left it.
  if (dockedCalls_.empty()) activeCallContainer_.ShowWindow(SW_HIDE);
  // The skin gave the active call's container its full height again, and
  // the call list none.
  activeCallFold_ = 0;
  callListRoom_ = 0;
  // Runs after both amounts are back to 0, so that the fitting starts from the fresh layout and
  // not from amounts belonging to the old one.
  fitActiveCallPanels();
}

void CallDock::OnDestroy() {
  // The keypad handler and the session log hold pointers to this dock, and the update list holds
  // its flyouts. They are withdrawn before the base class finishes the window.
  USBKeypadHandler::instance().setCallDockWindow(nullptr);
  Data::SessionLog::instance().recentsChangedEventHandlers_.remove(this);
  uiUpdateHandlers().remove(&keypadFlyout_);
  uiUpdateHandlers().remove(&callsFlyout_);
  SkinDockClient::OnDestroy();
}

// Finds a control by its id. Creating a control does not make it known here: it also needs a case
// below.
CWnd& CallDock::control(int id) {
  // The upper bound is exclusive: kFirstDialPadKey + 3 gives dialPadButtons_[3], while
  // kFirstDialPadKey + 12 falls through to the switch.
  if (id >= kFirstDialPadKey && id < kFirstDialPadKey + 12) return dialPadButtons_[id - kFirstDialPadKey];
  switch (id) {
    case Id::callDockListContainer:
      return callListContainer_;
    case Id::callDockList:
      return callList_;
    case Id::callDockPickupGroupListContainer:
      return pickupGroupListContainer_;
    case Id::callDockPickupGroupList:
      return pickupGroupList_;
    case Id::callDockAdHocPickupCallList:
      return adHocPickupCallList_;
    case Id::callDockActiveCallContainer:
      return activeCallContainer_;
    case Id::callDockActiveCallLabel:
      return activeCallLabel_;
    case Id::separator4callDockActiveCallContainer1:
      return activeCallSeparator1_;
    case Id::separator4callDockActiveCallContainer2:
      return activeCallSeparator2_;
    case Id::callDockNewCallContainer:
      return newCallContainer_;
    case Id::callDockDialButton:
      return dialButton_;
    case Id::callDockDialEdit:
      return dialEdit_;
    case Id::callDockDialCombo:
      return dialCombo_;
    case Id::callDockDialPadButton:
      return dialPadButton_;
    case Id::callDockDialPadContainer:
      return dialPadPopup_;
    case Id::callDockDialPadEdit:
      return dialPadEdit_;
    case Id::callDockPrecedenceContainer:
      return precedenceContainer_;
    case Id::callDockPrecedenceCombo:
      return precedenceCombo_;
    case Id::callDockIDDButton:
      return iddButton_;
    case Id::callDockCancelButton:
      return cancelButton_;
    case Id::callDockRedialContainer:
      return redialContainer_;
    case Id::callDockCallContainer:
      return callContainer_;
    case Id::callDockIMButton:
      return imButton_;
    case Id::callDockVideoButton:
      return videoButton_;
    case Id::callDockVideoContainer:
      return videoContainer_;
    case Id::callDockVideoImage:
      return videoImage_;
    case Id::callDockVideoSizeButton:
      return videoSizeButton_;
    case Id::callDockVideoHideButton:
      return videoHideButton_;
    case Id::callDockSendFileButton:
      return sendFileButton_;
    case Id::callDockCallPickupButton:
      return callPickupButton_;
    case Id::callDockMoreButton:
      return moreButton_;
    case Id::callDockDisplayPickupListButton:
      return displayPickupListButton_;
    case Id::callDockPickupGroupListClose:
      return pickupGroupListCloseButton_;
    case Id::callDockShowRedialButton:
      return showRedialButton_;
    case Id::callDockHideRedialButton:
      return hideRedialButton_;
    case Id::callDockRedialButton:
      return redialButton_;
    case Id::callDockRedialIncomingList:
      return redialIncomingList_;
    case Id::callDockRedialOutgoingList:
      return redialOutgoingList_;
    case Id::callDockRedialIncomingButton:
      return redialIncomingButton_;
    case Id::callDockRedialOutgoingButton:
      return redialOutgoingButton_;
    case Id::callDockRedialIncomingContainer:
      return redialIncomingContainer_;
    case Id::callDockRedialOutgoingContainer:
      return redialOutgoingContainer_;
    case Id::callDockKeypadFlyout:
      return keypadFlyout_;
    case Id::callDockCallsFlyout:
      return callsFlyout_;
    // An id without a case, such as that of the directory button, yields the dock itself. A caller
    // must therefore not take the result as proof that the control was found.
    default: return *this;
  }
}

// Returns the priority kept as item data of the selected entry, or -1 for none. It is -1 too when
// a level is selected but the controller is null or lacks the precedence feature.
VRQ::Net::MlppResourcePriority CallDock::getSelectedPrecedence() {
  // The handle is checked first because the combo box cannot be asked before it is created; that
  // case counts as no selection.
  const int selection = precedenceCombo_.GetSafeHwnd() ? precedenceCombo_.GetCurSel() : CB_ERR;
  if (controller_ != nullptr && (controller_->getEnabledFeatures() & VRQ::Data::ServicePackage::Precedence) != 0 &&
      selection != CB_ERR)
    return VRQ::Net::MlppResourcePriority(static_cast<int>(precedenceCombo_.GetItemData(selection)));
  return VRQ::Net::MlppResourcePriority(-1);
}

// Builds the callbacks through which the controller opens a pickup session, finds its call and
// closes it. They capture nothing, so they may outlive this function and any dock.
Controller::CallDockController::PickupSessions dockPickupSessions() {
  Controller::CallDockController::PickupSessions sessions;
  sessions.create = [](const Data::CallPickupEntry& entry) {
    return Controller::SessionListenersManager::instance().onNewPickupCall(entry);
  };
  // Outside the docked skin mode the offer is a session window's: it too
  // goes when the call is no longer offered, rather than ringing on unseen.
  sessions.callOf = [](Controller::ISessionListener* session, Controller::CallController*& call) {
    // The session must not be null, as the other branch calls through it. There the listener may
    // turn out not to be a CallController; call is then null although the result is still true, so
    // callers have to check it.
    if (auto* docked = dynamic_cast<Controller::DockableCallController*>(session))
      call = docked->getCallController();
    else
      call = dynamic_cast<Controller::CallController*>(session->getNewCallListener());
    return true;
  };
  sessions.close = [](Controller::ISessionListener* session) {
    // The same split as in callOf: a docked session is closed through its own controller, any
    // other is stopped through the listener interface.
    if (auto* docked = dynamic_cast<Controller::DockableCallController*>(session))
      docked->close();
    else
      session->stopSession(false);
  };
  return sessions;
}

namespace {

// The dock's controller, with the dock's pickup sessions.
Controller::CallDockController* makeDockController(Controller::ClientContext* context) {
  // Returned as a plain pointer, so ownership passes to the caller.
  auto* controller = new Controller::CallDockController(Controller::ClientData::ofRun(),
                                                        Controller::ClientContext::given(context));
  // Set before the controller is handed out, so no dock gets to work with one that lacks them.
  controller->setPickupSessions(dockPickupSessions());
  return controller;
}

}  // namespace

// Registers the dock twice: under its view id, for a dock in the main window, and under the name
// "calldock", for one placed in a container. Both use makeDockController(), so the controllers are
// set up alike.
void registerCallDockView(ViewManager& views) {
  ViewKind kind;
  // makeView below passes the main window on as the dock server, so one has to exist first.
  kind.needsMainWindow = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return makeDockController(creation.context);
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new CallDock(dynamic_cast<Controller::CallDockController*>(creation.controller),
                        creation.mainWindow);
  };
  views.registerViewKind(CallDock::Id::callDockID, kind);
  ContainerViewKind container;
  // Both registrations carry the same view id, which is also the one the constructor gives to its
  // base class.
  container.staticViewId = CallDock::Id::callDockID;
  container.makeController = [](Controller::ClientContext* context) -> Controller::IController* {
    return makeDockController(context);
  };
  container.makeView = [](Controller::IController* controller) -> IManagedView* {
    // A dock in a container has no dock server, hence the null.
    return new CallDock(dynamic_cast<Controller::CallDockController*>(controller), nullptr);
  };
  views.registerContainerViewKind(L"calldock", container);
}

}  // namespace UI
}  // namespace VRQ
