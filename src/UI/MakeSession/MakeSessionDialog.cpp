/*
 * Builds the window and its controls, switches its panels and ties it to the controller, the data
 * services and the keypad. The constructor settles the mode's flags and then creates the window;
 * OnCreate makes the controls, fills them and registers the listeners, and the destructor takes
 * the registrations back before it destroys the window. Skinning opens the mode's default panel
 * and then lays the stored panels over it, while resetSkin and OnClose save them. The view id
 * drives these choices through isMode, and isModal_ decides whether the dialog ends with a code or
 * closes through its controller.
 */
#include "UI/MakeSession/MakeSessionDialog.h"

#include <afxwin.h>

#include <algorithm>

#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/IM/ChatServices.h"
#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Controls/SkinNotify.h"
#include "Controls/WindowSwitches.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {

// Control ids of the element names.
enum : int {
  // The message map and createControls must use the same id for a control, or its notifications go
  // nowhere. The dial pad's ids must stay contiguous, since one ON_CONTROL_RANGE entry and one
  // creation loop cover them from kDialPadFirst to kDialPadLast.
  kHangup = 5817, kCalleeEdit = 5818, kDirectoryButton = 5819, kDirectoryCollapsible = 5820, kDirectoryView = 5821,
  kFriendsButton = 5822, kFriendsContainer = 5823, kFriendsTree = 5824, kRecentCollabButton = 5825,
  kRecentCollabContainer = 5826, kRecentCollabList = 5827, kDialPadButton = 5828, kQuickDialButton = 5829,
  kRecentCallButton = 5830, kDialPadContainer = 5831, kRecentCallContainer = 5832, kRecentCallTree = 5833,
  kQuickDialContainer = 5834, kQuickDialList = 5835, kSubjectContainer = 5836, kSubjectCombo = 5837,
  kSubjectText = 5838, kPrecedenceContainer = 5839, kPrecedenceCombo = 5840, kCallButtonContainer = 5842,
  kMakePhoneCall = 5843, kMakeVideoCall = 5844, kAddParticipants = 5845, kRemoveParticipants = 5846,
  kParticipantsList = 5847, kStartIM = 5848, kStartBCIM = 5849, kShareWhiteBoard = 5859, kSendWebPage = 5860,
  kTransferClipboard = 5861, kShareApp = 5862, kSelectFile = 5863, kCalleeCombo = 5864, kAnnounceCaller = 5865,
  kDirectTransfer = 5866, kToVoicemail = 5867, kRedirect = 5868, kInvite = 5869, kRoomNameEdit = 5870,
  kTopicEdit = 5871, kRoomTypeCombo = 5872, kPasswordEdit = 5873, kPasswordConfirmEdit = 5874,
  kInviteOtherEdit = 5875, kCreateChatroom = 5876, kPrecedenceText = 5077, kPhoneNumberCombo = 6051,
  kDialPadFirst = 5034, kDialPadLast = 5045,
};

}  // namespace

// registerMakeSessionViews walks this table, so a mode left out of it gets no view kind. The ids
// are listed one by one because 5806, in the middle of the run, is not a mode.
const unsigned long MakeSessionDialog::kModes[13] = {5803, 5804, 5805, 5807, 5808, 5809, 5810,
                                                     5811, 5812, 5813, 5814, 5815, 5816};

// The trees' selection change is mapped in both its Unicode and its ANSI form, because the notify
// format settled between a control and its parent decides which of the two arrives. Both forms
// lead to the same handler.
BEGIN_MESSAGE_MAP(MakeSessionDialog, SkinDialog)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_MESSAGE(WM_VRQNOTIFY, &MakeSessionDialog::onVRQNotify)
  ON_EN_CHANGE(kCalleeEdit, &MakeSessionDialog::onCalleeEditChange)
  ON_EN_CHANGE(kInviteOtherEdit, &MakeSessionDialog::onInviteOtherEditChange)
  ON_NOTIFY(TVN_SELCHANGEDW, kFriendsTree, &MakeSessionDialog::onFriendsTreeSelChanged)
  ON_NOTIFY(TVN_SELCHANGEDA, kFriendsTree, &MakeSessionDialog::onFriendsTreeSelChanged)
  ON_NOTIFY(NM_DBLCLK, kFriendsTree, &MakeSessionDialog::onFriendsTreeDblClick)
  ON_LBN_SELCHANGE(kRecentCollabList, &MakeSessionDialog::onRecentCollabListSelChanged)
  ON_LBN_DBLCLK(kRecentCollabList, &MakeSessionDialog::onRecentCollabListDblClick)
  ON_CONTROL_RANGE(BN_CLICKED, kDialPadFirst, kDialPadLast, &MakeSessionDialog::onDialPadToneButtons)
  ON_NOTIFY(TVN_SELCHANGEDW, kRecentCallTree, &MakeSessionDialog::onRecentCallTreeSelChanged)
  ON_NOTIFY(TVN_SELCHANGEDA, kRecentCallTree, &MakeSessionDialog::onRecentCallTreeSelChanged)
  ON_NOTIFY(NM_DBLCLK, kRecentCallTree, &MakeSessionDialog::onRecentCallTreeDblClick)
  ON_LBN_SELCHANGE(kQuickDialList, &MakeSessionDialog::onQuickDialListSelChanged)
  ON_LBN_SELCHANGE(kParticipantsList, &MakeSessionDialog::onParticipantsListSelChanged)
  ON_CBN_SELCHANGE(kRoomTypeCombo, &MakeSessionDialog::onRoomTypeChanged)
  ON_CBN_EDITCHANGE(kPhoneNumberCombo, &MakeSessionDialog::onEditPhoneNumber)
  ON_CBN_SELCHANGE(kPhoneNumberCombo, &MakeSessionDialog::onSelectPhoneNumber)
  ON_CBN_EDITCHANGE(kCalleeCombo, &MakeSessionDialog::onEditCalleeEditCombo)
  ON_CBN_SELCHANGE(kCalleeCombo, &MakeSessionDialog::onSelectAssistedUser)
END_MESSAGE_MAP()

MakeSessionDialog::MakeSessionDialog(unsigned long viewId, Controller::MakeSessionController* controller,
                                     const MakeSessionViewServices& services, CWnd* parent)
    : ManagedWindow(controller, static_cast<int>(viewId)),
      services_(services),
      viewId_(viewId),
      // Closed from the start, so that its first skinning keeps it closed.
      directoryCollapsible_(true),
      directoryView_(controller != nullptr ? controller->getDirectoryController() : nullptr) {
  VRQ_TRACE_FUNCTION_ARGS("viewId=" << viewId);
  VRQ_ASSERT(controller_ != 0);
  // Leaves multiple selection to InstantMessage, InviteToChatroom and CreateChatroom; the ten
  // modes listed here take a single target. It has to be set before create, because createControls
  // passes it to the directory, the buddy tree and the collaboration list as they are made.
  multiSelect_ = !isMode({MakeCall, MakeCallWithRecord, Sharing, SendFile, Transfer, TransferQuickDial, CstaMakeCall,
                          CstaMakeCall2, Redirect, RedirectQuickDial});
  // A picked contact only fills the address here: no menus, no actions, no
  // refills while the panel is folded away, and columns as its skin has them.
  directoryView_.setAllowCallAtMenu(isMode({MakeCall, MakeCallWithRecord, Transfer, TransferQuickDial, CstaMakeCall,
                                            CstaMakeCall2}));
  directoryView_.setAllowContextMenu(false);
  directoryView_.setAllowDoubleClickAction(false);
  directoryView_.setAllowViewUpdates(false);
  directoryView_.setKeepsColumnPreferences(false);
  // OnCreate runs inside this call, so whatever it reads (viewId_, multiSelect_, services_ and the
  // directory view's switches) must be set above.
  create(parent);
  // The skin draws the dialog's own header: no system caption above it.
  dropSystemCaption();
  services_.data.provisioning.servicePackageUpdateHandlers_.add(this);
}

// Unregisters first and destroys the window last, so no listener call can reach a half-destroyed
// dialog. DestroyWindow belongs in this body: here the object is still a MakeSessionDialog, with
// its control members alive and its own message handlers in force, which is no longer so in a base
// destructor.
MakeSessionDialog::~MakeSessionDialog() {
  VRQ_TRACE_FUNCTION();
  if (drivesKeypad()) services_.keypad.setMakeCallWindow(nullptr);
  services_.data.directory.removeDirectoryContactsHandler(this);
  services_.data.sessionLog.recentsChangedEventHandlers_.remove(this);
  // The controller learns that its dialog is gone before it is told that the view is detached, the
  // same order as the attaching in OnCreate.
  if (controller_ != nullptr) {
    controller_->getDirectoryController()->workingContactsHandlers_.remove(this);
    controller_->setMakeSessionDialog(nullptr);
    controller_->removeEnabledFeaturesListener(this);
    controller_->viewDetached(static_cast<int>(viewId_));
  }
  services_.data.provisioning.servicePackageUpdateHandlers_.remove(this);
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

bool MakeSessionDialog::isMode(std::initializer_list<unsigned long> modes) const {
  for (unsigned long mode : modes)
    if (mode == viewId_) return true;
  return false;
}

// Adds the sizing border before the base class sees the structure, so that the base works on the
// final style.
BOOL MakeSessionDialog::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_THICKFRAME;
  return SkinDialog::PreCreateWindow(cs);
}

// Makes the controls in every mode. A container comes before the controls placed in it, because a
// child needs its parent's window handle, and a list is filled after its combo exists. Styles are
// changed before create: Windows fixes a combo box's type when the window is made.
void MakeSessionDialog::createControls() {
  createChildren(this, child(hangupButton_, kHangup).onClick(&MakeSessionDialog::onHangupButton),
                 child(calleeEdit_, kCalleeEdit));
  // A text limit is a message to the edit window, so it follows creation. It holds back typing and
  // pasting by the user; text set by the program is not cut to it.
  calleeEdit_.SetLimitText(253);
  phoneNumberCombo_.changeStyle(3, 2);
  createChildren(this, child(phoneNumberCombo_, kPhoneNumberCombo),
                 child(directoryButton_, kDirectoryButton).onClick(&MakeSessionDialog::onDirectoryButton),
                 child(directoryCollapsible_, kDirectoryCollapsible));
  // The view is a child of the collapsible, not of the dialog, so folding the collapsible takes
  // the view with it.
  directoryView_.create(&directoryCollapsible_, kDirectoryView, 0, multiSelect_);
  createChildren(this, child(friendsButton_, kFriendsButton).onClick(&MakeSessionDialog::onFriendsButton),
                 child(friendsContainer_, kFriendsContainer));
  friendsTree_.create(&friendsContainer_, kFriendsTree, multiSelect_);
  // Takes away the lines at the root level and turns on info tips, for which the tree asks its
  // parent by notification.
  friendsTree_.ModifyStyle(TVS_LINESATROOT, TVS_INFOTIP);
  createChildren(this,
                 child(recentCollabButton_, kRecentCollabButton).onClick(&MakeSessionDialog::onRecentCollabButton),
                 child(recentCollabContainer_, kRecentCollabContainer));
  recentCollabList_.create(&recentCollabContainer_, kRecentCollabList, multiSelect_);
  createChildren(this, child(dialPadButton_, kDialPadButton).onClick(&MakeSessionDialog::onDialPadButton),
                 child(dialPadContainer_, kDialPadContainer));
  // Key i gets the id kDialPadFirst + i: the first is 5034 and the twelfth, with i = 11, is 5045,
  // which is kDialPadLast. Adding a key means widening the array, this loop and the id range
  // together.
  for (int i = 0; i < 12; ++i) dialPadKeys_[i].create(&dialPadContainer_, kDialPadFirst + i);
  createChildren(this, child(recentCallButton_, kRecentCallButton).onClick(&MakeSessionDialog::onRecentCallButton),
                 child(recentCallContainer_, kRecentCallContainer));
  // Single selection in every mode, unlike the buddy tree and the collaboration list, which follow
  // multiSelect_.
  recentCallTree_.create(&recentCallContainer_, kRecentCallTree, false);
  subjectContainer_.create(this, kSubjectContainer);
  subjectCombo_.changeStyle(3, 2);
  subjectCombo_.create(&subjectContainer_, kSubjectCombo);
  subjectCombo_.LimitText(100);
  subjectText_.create(&subjectContainer_, kSubjectText, 0);
  precedenceContainer_.create(this, kPrecedenceContainer);
  precedenceCombo_.changeStyle(3, 3);
  precedenceCombo_.create(&precedenceContainer_, kPrecedenceCombo);
  precedenceText_.create(&precedenceContainer_, kPrecedenceText, 0);
  // Needs subjectCombo_ to exist already, which is why it stands in the middle of the creation.
  updateSubjectsList();
  createChildren(
      this, child(callButtonContainer_, kCallButtonContainer),
      child(makePhoneCallButton_, kMakePhoneCall).onClick(&MakeSessionDialog::onMakePhoneCallButton),
      child(makeVideoCallButton_, kMakeVideoCall).onClick(&MakeSessionDialog::onMakeVideoCallButton),
      child(addParticipantsButton_, kAddParticipants).onClick(&MakeSessionDialog::onAddParticipantsButton),
      child(removeParticipantsButton_, kRemoveParticipants).onClick(&MakeSessionDialog::onRemParticipantsButton),
      child(participantsList_, kParticipantsList, true),
      child(startIMButton_, kStartIM).onClick(&MakeSessionDialog::onStartIMSessionButton),
      child(startBCIMButton_, kStartBCIM).onClick(&MakeSessionDialog::onStartBroadcastIMSessionButton),
      child(shareWhiteBoardButton_, kShareWhiteBoard).onClick(&MakeSessionDialog::onShareWhiteBoardButton),
      child(sendWebPageButton_, kSendWebPage).onClick(&MakeSessionDialog::onSendWebPageButton),
      child(transferClipboardButton_, kTransferClipboard).onClick(&MakeSessionDialog::onTransferClipboardButton),
      child(shareAppButton_, kShareApp).onClick(&MakeSessionDialog::onShareAppButton),
      child(selectFileButton_, kSelectFile).onClick(&MakeSessionDialog::onSelectFileButton));
  calleeCombo_.changeStyle(3, 2);
  calleeCombo_.create(this, kCalleeCombo);
  calleeCombo_.LimitText(253);
  // Comes after the callee combo's creation for the same reason as the subjects above.
  updateCallTransferList();
  createChildren(this,
                 child(announceCallerButton_, kAnnounceCaller).onClick(&MakeSessionDialog::onAnnounceCallerButton),
                 child(directTransferButton_, kDirectTransfer).onClick(&MakeSessionDialog::onDirectTransferButton),
                 child(toVoicemailButton_, kToVoicemail).onClick(&MakeSessionDialog::onTransferToVoiceMailButton),
                 child(redirectButton_, kRedirect).onClick(&MakeSessionDialog::onRedirectButton),
                 child(quickDialButton_, kQuickDialButton).onClick(&MakeSessionDialog::onQuickDialButton),
                 child(quickDialContainer_, kQuickDialContainer));
  quickDialList_.create(&quickDialContainer_, kQuickDialList, false);
  createChildren(this, child(inviteButton_, kInvite).onClick(&MakeSessionDialog::onInviteButton),
                 child(roomNameEdit_, kRoomNameEdit));
  roomNameEdit_.SetLimitText(20);
  topicEdit_.create(this, kTopicEdit);
  topicEdit_.SetLimitText(50);
  roomTypeCombo_.changeStyle(3, 3);
  roomTypeCombo_.create(this, kRoomTypeCombo);
  // The masking style goes in before create, so the edit has it from its first moment. The second
  // password field below is set up the same way, with the same limit of 20, so that both can hold
  // the same text.
  passwordEdit_.changeStyle(0, ES_PASSWORD);
  passwordEdit_.create(this, kPasswordEdit);
  passwordEdit_.SetLimitText(20);
  passwordConfirmEdit_.changeStyle(0, ES_PASSWORD);
  passwordConfirmEdit_.create(this, kPasswordConfirmEdit);
  passwordConfirmEdit_.SetLimitText(20);
  createChildren(this, child(inviteOtherEdit_, kInviteOtherEdit),
                 child(createChatroomButton_, kCreateChatroom).onClick(&MakeSessionDialog::onCreateChatroomButton));
  // Actions that need a target start disabled. The disabled state is also a gate for code:
  // dialIfAllowed reads it from the phone call button. The voicemail and create-room buttons are
  // not in this list and keep the state they were created with.
  for (CWnd* off : std::initializer_list<CWnd*>{&makePhoneCallButton_, &makeVideoCallButton_, &addParticipantsButton_,
                                                 &removeParticipantsButton_, &startIMButton_, &startBCIMButton_,
                                                 &shareWhiteBoardButton_, &sendWebPageButton_,
                                                 &transferClipboardButton_, &shareAppButton_, &selectFileButton_,
                                                 &announceCallerButton_, &directTransferButton_, &redirectButton_,
                                                 &inviteButton_})
    off->EnableWindow(FALSE);
}

// Works in three steps: make the controls, fill them, then register with the outside. Registering
// last means that a callback cannot find a list or button that has no window yet. Returning -1
// makes Windows give up the window's creation.
int MakeSessionDialog::OnCreate(LPCREATESTRUCT cs) {
  if (SkinDialog::OnCreate(cs) == -1) return -1;
  createOrFail<CreateMakeSessionDialogException>("MakeSessionDialog creation failed.", [this] {
    createControls();
    buildFriendsImages();
  });
  // The room types must be in the combo before onRoomTypeChanged reads the selection to set the
  // password fields.
  populateChatroomTypeComboBox();
  onRoomTypeChanged();
  updateControls();
  // Takes over what the controller already holds, so a dialog opened with known participants or a
  // room name starts with them shown.
  if (controller_ != nullptr) {
    for (const std::wstring& participant : controller_->getParticipants()) addToParticipantsList(participant);
    setTextOf(roomNameEdit_, controller_->getRoomName());
  }
  if (controller_ != nullptr) controller_->getDirectoryController()->workingContactsHandlers_.add(this);
  services_.data.directory.addDirectoryContactsHandler(this);
  services_.data.sessionLog.recentsChangedEventHandlers_.add(this);
  if (controller_ != nullptr) {
    // The controller gets its pointer to the dialog before viewAttached, so it can already reach
    // the dialog while it handles the attaching.
    controller_->setMakeSessionDialog(this);
    controller_->viewAttached(static_cast<int>(viewId_));
    controller_->addEnabledFeaturesListener(this);
  }
  if (drivesKeypad()) services_.keypad.setMakeCallWindow(this);
  return 0;
}

// The four modes that place a call. OnCreate, OnClose and the destructor all use this test, so the
// keypad's pointer is set and cleared for the same modes; a mode added here is covered in all
// three.
bool MakeSessionDialog::drivesKeypad() const {
  return isMode({MakeCall, MakeCallWithRecord, CstaMakeCall, CstaMakeCall2});
}

void MakeSessionDialog::bringToTop() { SetForegroundWindow(); }

// Inverts the button's check, which is the record of whether the directory is open.
void MakeSessionDialog::toggleDirectory() { setActivePanel(Directory, !directoryButton_.getCheck()); }

// Opens the recent calls when they are not open yet. The check matters: setActivePanel clears the
// tree's selection, so opening the panel again on each key press would lose the place reached so
// far.
void MakeSessionDialog::selectPreviousContact() {
  if (!recentCallButton_.getCheck()) setActivePanel(RecentCalls, true);
  recentCallTree_.SetFocus();
  // Posted rather than sent, so the key waits in the queue like a real one and the tree's own
  // keyboard handling moves the selection.
  recentCallTree_.PostMessage(WM_KEYDOWN, VK_UP, 0);
}

void MakeSessionDialog::selectNextContact() {
  if (!recentCallButton_.getCheck()) setActivePanel(RecentCalls, true);
  recentCallTree_.SetFocus();
  // The tree opens the selected item completely, then moves down.
  recentCallTree_.PostMessage(WM_KEYDOWN, VK_MULTIPLY, 0);
  // Posted messages keep their order, so the expansion is finished before the move. Down can then
  // enter the children of a group that was closed.
  recentCallTree_.PostMessage(WM_KEYDOWN, VK_DOWN, 0);
}

// Takes the button's enabled state as the answer to whether a call can be placed now, so the
// keypad and the mouse obey the same condition.
void MakeSessionDialog::dialIfAllowed() {
  if (makePhoneCallButton_.IsWindowEnabled()) onMakePhoneCallButton();
}

// The field a user fills first: the room's name for a new chat room, the callee's address in the
// other modes.
CWnd& MakeSessionDialog::focusControl() {
  return viewId_ == CreateChatroom ? static_cast<CWnd&>(roomNameEdit_) : static_cast<CWnd&>(calleeEdit_);
}

// isModal_ must be true before the base class starts the modal run, because closeWindow, OnClose
// and the storing of panels branch on it while the dialog is up.
int MakeSessionDialog::showModal() {
  isModal_ = true;
  focusControl().SetFocus();
  return SkinDialog::showModal();
}

// Returns false when the state was carried out and true when it was neither SHOW nor HIDE; in that
// case the window is left as it was.
bool MakeSessionDialog::showView(int state) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << state);
  int command = SW_SHOW;
  if (state == SHOW) {
    VRQ_ASSERT(!isModal_);
    focusControl().SetFocus();
  } else if (state == HIDE) {
    command = SW_HIDE;
  } else {
    VRQ_TRACE_ERROR("Invalid show state.");
    return true;
  }
  // The window keeps its place across showing and hiding: moving it by the
  // monitor's origin every time would walk it off a second monitor.
  ShowWindow(command);
  return false;
}

// The code reaches a caller in a modal run alone; a plain window drops it. WM_CLOSE is posted, so
// the button handler that asked for the closing returns before OnClose runs.
void MakeSessionDialog::closeWindow(int code) {
  if (isModal_)
    endDialog(code);
  else
    PostMessage(WM_CLOSE);
}

// A modal dialog closed from its frame ends with HungUp, the same result as the hang-up button.
// Otherwise the base OnClose is not called, as it would destroy the window on the spot: the
// controller decides what closing means.
void MakeSessionDialog::OnClose() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != NULL);
  if (drivesKeypad()) services_.keypad.setMakeCallWindow(nullptr);
  if (isModal_) {
    endDialog(HungUp);
    return;
  }
  // The panels are read from the buttons' checks, so they must be saved while the buttons still
  // exist. The controller's close comes last, and nothing of the dialog is used after it.
  saveActivePanels();
  Controller::MakeSessionController* controller = controller_;
  if (controller != nullptr) controller->close();
}

// Keeps the open panels across a change of skin, since doneSkinning folds the directory and picks
// defaults again. Before the first restore the buttons do not yet show the user's choice, and
// saving then would overwrite the stored set.
void MakeSessionDialog::resetSkin() {
  if (panelsRestored_) saveActivePanels();
  SkinDialog::resetSkin();
}

// The order counts: the base finishes the skin, the directory is folded, the mode's default panel
// opens, and the stored panels are applied over it. InviteToChatroom has no default here and takes
// what restoreActivePanels opens.
void MakeSessionDialog::doneSkinning() {
  SkinDialog::doneSkinning();
  directoryCollapsible_.collapse();
  directoryButton_.setCheck(false);
  if (isMode({MakeCall, MakeCallWithRecord, Transfer, TransferQuickDial, CstaMakeCall, CstaMakeCall2, Redirect,
              RedirectQuickDial}))
    setActivePanel(DialPad, true);
  else if (isMode({InstantMessage, Sharing, SendFile, CreateChatroom}))
    setActivePanel(Friends, true);
  // Folds the button away by the ini setting; it comes after the base call, so the fold is applied
  // to the finished skin.
  if (!services_.data.ini.isAppSharingEnabled()) shareAppButton_.collapse();
  updateLists();
  restoreActivePanels();
  onEnabledFeaturesChanged();
}

// Five panels share one check mark: opening one unchecks the other four and clears the selections
// of four lists, so a target picked in one does not linger behind another. They share two places
// on screen: dial pad, recent calls and quick dials in one, friends and recent collaborations in
// the other. Opening a panel hides its neighbours in the same place and leaves the other place as
// it is. The directory stands apart and can be open beside them.
void MakeSessionDialog::setActivePanel(int kind, bool on) {
  if (kind == DialPad || kind == RecentCalls || kind == Friends || kind == RecentCollabs || kind == QuickDials) {
    // The quick dial button is a SmartCollapsible, so its pointer is cast to give the braced list
    // one element type.
    for (SkinButton* button : {&dialPadButton_, &recentCallButton_, static_cast<SkinButton*>(&quickDialButton_),
                               &friendsButton_, &recentCollabButton_})
      button->setCheck(false);
    recentCallTree_.clearSelection();
    friendsTree_.clearSelection();
    recentCollabList_.clearSelection();
    quickDialList_.clearSelection();
  }
  switch (kind) {
    case DialPad:
      // For the five exclusive panels `on` sets the button's check alone; the container is shown
      // either way. Folding by `on` happens just for the directory.
      dialPadButton_.setCheck(on);
      setShown(recentCallContainer_, false);
      setShown(quickDialContainer_, false);
      setShown(dialPadContainer_, true);
      break;
    case RecentCalls:
      recentCallButton_.setCheck(on);
      setShown(dialPadContainer_, false);
      setShown(quickDialContainer_, false);
      setShown(recentCallContainer_, true);
      break;
    case QuickDials:
      quickDialButton_.setCheck(on);
      setShown(dialPadContainer_, false);
      setShown(recentCallContainer_, false);
      setShown(quickDialContainer_, true);
      break;
    case Friends:
      friendsButton_.setCheck(on);
      setShown(recentCollabContainer_, false);
      setShown(friendsContainer_, true);
      break;
    case RecentCollabs:
      recentCollabButton_.setCheck(on);
      setShown(friendsContainer_, false);
      setShown(recentCollabContainer_, true);
      break;
    case Directory:
      // The check, the fold and the permission to refill change together here, since the check is
      // later read as the directory's state.
      directoryButton_.setCheck(on);
      collapseIf(directoryCollapsible_, !on);
      // Only an open panel follows the directory's changes.
      directoryView_.setAllowViewUpdates(on);
      break;
    default: break;
  }
}

// Passes true whatever the check is: a click on the button of an open panel leaves it open and
// clears the list selections. The three panel buttons below and the quick dial button behave
// alike, while the directory button toggles.
void MakeSessionDialog::onDialPadButton() { setActivePanel(DialPad, true); }
void MakeSessionDialog::onRecentCallButton() { setActivePanel(RecentCalls, true); }
void MakeSessionDialog::onFriendsButton() { setActivePanel(Friends, true); }
void MakeSessionDialog::onRecentCollabButton() { setActivePanel(RecentCollabs, true); }
void MakeSessionDialog::onQuickDialButton() { setActivePanel(QuickDials, true); }

// The panel's container tells no one of its own folding: the button keeps
// the state.
void MakeSessionDialog::onDirectoryButton() { setActivePanel(Directory, !directoryButton_.getCheck()); }

// Brings the button and the refill switch into line with a fold that was announced by
// notification. It sets them directly, because setActivePanel would fold the container a second
// time. The header pointer travels in wParam.
LRESULT MakeSessionDialog::onVRQNotify(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = SkinFrameWnd::onVRQNotify(wParam, lParam);
  const auto* header = reinterpret_cast<const notifyHeader*>(wParam);
  // The code and id are checked before the cast below, because only a collapse notification has
  // the longer structure with newState.
  if (header != nullptr && header->code == NOTIFY_COLLAPSE && header->id == kDirectoryCollapsible) {
    const auto* change = reinterpret_cast<const notifyCollapse*>(wParam);
    const bool expanded = change->newState == 0;
    directoryButton_.setCheck(expanded);
    // Only an open panel follows the directory's changes.
    directoryView_.setAllowViewUpdates(expanded);
  }
  (void)lParam;
  return result;
}

// For the view id 5803 the name is "MakeSessionDialogMiscSettings.5803", so the panels of one mode
// do not disturb another's.
std::wstring MakeSessionDialog::panelsSettingName(unsigned long viewId) {
  // One value per view id under the one setting name.
  return std::wstring(kPanelsSetting) + L"." + std::to_wstring(viewId);
}

// Builds the bit set from the buttons' checks: recent calls with the directory open give 2 + 16 =
// 18. As the five exclusive panels share one check, at most one of their bits is set, with or
// without the directory's.
void MakeSessionDialog::saveActivePanels() {
  activePanels_ = 0;
  if (dialPadButton_.getCheck()) activePanels_ |= DialPad;
  if (recentCallButton_.getCheck()) activePanels_ |= RecentCalls;
  if (quickDialButton_.getCheck()) activePanels_ |= QuickDials;
  if (friendsButton_.getCheck()) activePanels_ |= Friends;
  if (recentCollabButton_.getCheck()) activePanels_ |= RecentCollabs;
  if (directoryButton_.getCheck()) activePanels_ |= Directory;
  // A modal run keeps its panels for a theme change only.
  if (!isModal_) services_.data.prefs.getUserSettings().setMiscIntSetting(panelsSettingName(viewId_), activePanels_);
}

// A modal run reads the set kept in this object and a plain window reads the user setting,
// matching where saveActivePanels put it.
void MakeSessionDialog::restoreActivePanels() {
  const int value = isModal_ ? activePanels_
                             : services_.data.prefs.getUserSettings().getMiscIntSetting(panelsSettingName(viewId_), 0);
  // Zero means that nothing was stored or that no panel was open; both lead to the recent
  // collaborations. The value 18 opens the recent calls and then the directory, which leaves the
  // first one checked. Bits outside the list are ignored.
  if (value != 0) {
    for (int bit : {DialPad, RecentCalls, Friends, RecentCollabs, Directory, QuickDials})
      if (value & bit) setActivePanel(bit, true);
  } else {
    setActivePanel(RecentCollabs, true);
  }
  // From here on the checks reflect a real choice, and resetSkin may save them.
  panelsRestored_ = true;
}

// Adds the pressed key at the end of the callee field, wherever the caret was, and repeats it in
// the combo that mirrors the address. With "12" in both, the key 3 gives "123" in both. An id that
// has no character is ignored.
void MakeSessionDialog::onDialPadToneButtons(UINT id) {
  const wchar_t key = keyPadCharacter(id);
  if (key == 0) return;
  const int length = calleeEdit_.GetWindowTextLength();
  calleeEdit_.SetSel(length, length);
  calleeEdit_.SendMessage(EM_SCROLLCARET);
  const bool transfer = isMode({Transfer, TransferQuickDial});
  // Read before ReplaceSel, because the insertion raises EN_CHANGE and runs onCalleeEditChange at
  // once, which could find or leave the combo in another state.
  std::wstring typed = textOf(transfer ? static_cast<CWnd&>(calleeCombo_) : static_cast<CWnd&>(phoneNumberCombo_));
  const wchar_t insert[2] = {key, 0};
  calleeEdit_.ReplaceSel(insert, FALSE);
  typed += key;
  if (transfer) setTextOf(calleeCombo_, typed);
  // The phone number combo is written in the transfer modes too, with the text taken from the
  // callee combo.
  setTextOf(phoneNumberCombo_, typed);
}

// The password fields depend on the entry at index 2, so the order in which the room types are
// filled in is part of this rule. With no selection GetCurSel gives -1 and the fields are
// disabled.
void MakeSessionDialog::onRoomTypeChanged() {
  const bool password = roomTypeCombo_.GetCurSel() == 2;
  setEnabled(passwordEdit_, password);
  setEnabled(passwordConfirmEdit_, password);
}

// The combo has precedence; the callee field counts just when the combo is empty. Both texts are
// returned as typed.
std::wstring MakeSessionDialog::getTransferTarget() {
  const std::wstring combo = textOf(calleeCombo_);
  return combo.empty() ? textOf(calleeEdit_) : combo;
}

void MakeSessionDialog::onHangupButton() { closeWindow(HungUp); }

// Does nothing without a window, so it can be called before the controls are made or after they
// are gone. textOf gives an empty string in that case.
void MakeSessionDialog::setTextOf(CWnd& window, const std::wstring& text) {
  if (::IsWindow(window.GetSafeHwnd())) window.SetWindowText(text.c_str());
}

std::wstring MakeSessionDialog::textOf(CWnd& window) {
  return ::IsWindow(window.GetSafeHwnd()) ? windowTextOf(window) : std::wstring();
}

// ---- View kinds ----

void registerMakeSessionViews(ViewManager& views) {
  // One kind serves the thirteen modes, as the view id passed at creation tells the dialog which
  // mode it is. The view factory holds `views` by reference, so the manager must outlive the
  // registered kind.
  ViewKind kind;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    Controller::ClientContext& context = Controller::ClientContext::given(creation.context);
    // controllerData is cast without a check: whoever opens one of these views has to pass
    // MakeSessionParams there.
    return new Controller::MakeSessionController(Controller::ClientData::ofRun(), context.makeSession(),
                                                 context.buddyList(),
                                                 static_cast<Controller::MakeSessionParams*>(creation.controllerData));
  };
  // The cast relies on makeController above having made the controller, since the two factories
  // are registered as a pair. Both return plain new objects and keep no pointer to them.
  kind.makeView = [&views](const ViewCreation& creation) -> IManagedView* {
    return new MakeSessionDialog(creation.viewId, static_cast<Controller::MakeSessionController*>(creation.controller),
                                 MakeSessionViewServices::ofRun(&views), creation.parentWindow);
  };
  for (unsigned long mode : MakeSessionDialog::kModes) views.registerViewKind(mode, kind);
}

}  // namespace UI
}  // namespace VRQ
