/*
 * Runs the phone panel: a number field with a dial pad, three tabs for calling, messaging and
 * sharing, quick dials and a grid of missed calls. OnCreate builds the controls, registers the
 * panel with its controller, the preferences and the mode events, and then fills it; the
 * destructor takes the registrations back. An action reads and empties the number field and hands
 * the address to the controller. Notices from outside come back through the on... handlers, which
 * recompute the buttons, tabs or lists concerned. The feature flags and the current tab are the
 * state that these handlers share. registerPhoneView tells the view manager how to make the panel
 * and its controller.
 */
#include "UI/MakeSession/PhoneView.h"

#include <ace/OS_NS_time.h>

#include <cwchar>
#include <memory>

#include "Controller/Context/ClientContext.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Controls/SkinComponentUtils.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace UI {

using VRQ::Controller::PhoneController;

namespace {

using Package = Data::ServicePackage;

// Grids without an "itemheight" draw rows of this height.
const int kDefaultRowHeight = 20;

// Indexed by a key's distance from kDialPadFirst, so the order must match the button ids: distance
// 10 is the star and 11 the hash.
const wchar_t* const kDialPadTexts[] = {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"*", L"#"};

// Switches a control off and folds it away in one step, so a hidden control cannot be used and a
// shown one is enabled.
template <class Collapsible>
void showCollapsible(Collapsible& control, bool on) {
  control.EnableWindow(on ? TRUE : FALSE);
  collapseIf(control, !on);
}

}  // namespace

BEGIN_MESSAGE_MAP(PhoneView, SkinDockClient)
ON_WM_CREATE()
ON_WM_SIZE()
ON_NOTIFY(LVN_ITEMACTIVATE, PhoneView::Id::phoneMissedCallsGrid, &PhoneView::onMissedCallsItemActivate)
ON_CBN_EDITCHANGE(PhoneView::Id::phoneNumberComboBox, &PhoneView::onPhoneNumberEditChange)
ON_CBN_SELCHANGE(PhoneView::Id::phoneNumberComboBox, &PhoneView::onPhoneNumberSelChange)
ON_CONTROL_RANGE(BN_CLICKED, PhoneView::kDialPadFirst, PhoneView::kDialPadLast, &PhoneView::onDialPadToneButtons)
END_MESSAGE_MAP()

PhoneView::PhoneView(PhoneController* controller, const MakeSessionViewServices& services, IDockServer* dockServer)
    : ManagedWindow(controller, Id::phoneViewID, dockServer), services_(services) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<const void*>(controller));
  VRQ_ASSERT(controller_ != 0);
  // Creating the window runs OnCreate before this constructor has ended, so controller_ and
  // services_ must be set by now. A failure there leaves as CreatePhoneViewException.
  create();
}

PhoneView::~PhoneView() {
  // listening_ is set at the end of OnCreate, so a panel whose creation failed skips both blocks.
  // Handler lists left with this pointer would call a destroyed object.
  if (listening_ && controller_ != nullptr) {
    controller_->missedCallsHandlers_.remove(this);
    // Pairs with viewAttached in OnCreate.
    controller_->viewDetached();
    controller_->recentPhoneListHandlers_.remove(this);
    controller_->mwiHandlers_.remove(this);
    controller_->quickDialHandlers_.remove(this);
    controller_->removeEnabledFeaturesListener(this);
  }
  if (listening_) {
    Data::PreferencesManager& prefs = services_.data.prefs;
    services_.data.modes.telvoxModeEventHandlers_.remove(this);
    prefs.getVideoPrefs().videoPrefsHandlers_.remove(this);
    prefs.getVoiceMailPrefs().voiceMailPrefsHandlers_.remove(this);
  }
  // The window may already be gone. If not, it is destroyed here, while the child controls, which
  // are members, still exist.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

// Works in a fixed order: make the children, register for notices, then fill the panel. Handlers
// touch the controls, so they may be called only once those exist.
int PhoneView::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinDockClient::OnCreate(createStruct) == -1) return -1;
  try {
    // The style is changed before the window is made, here as for the grid and the other combos
    // below, so that each control is created with it.
    numberCombo_.changeStyle(3, 2);
    createChildren(this, child(numberCombo_, Id::phoneNumberComboBox),
                   child(voiceMailButton_, Id::phoneVoiceMailButton).onClick(&PhoneView::onVoiceMailButton));
    // Hidden until onMWI reports a waiting message.
    voiceMailButton_.ShowWindow(SW_HIDE);
    dialPadContainer_.create(this, Id::phoneDialPadContainer);
    // Key i gets the id kDialPadFirst + i. control() and onDialPadToneButtons subtract the same
    // base to get back to i.
    for (int i = 0; i < 12; ++i) dialPadKeys_[i].create(this, kDialPadFirst + i);
    missedCallsGrid_.changeStyle(0, LVS_SINGLESEL);
    createChildren(
        this, child(missedCallsGrid_, Id::phoneMissedCallsGrid, 2, false),
        child(callTabButton_, Id::phoneCallTabButton).onClick(&PhoneView::onCallTabButton),
        child(imTabButton_, Id::phoneIMTabButton).onClick(&PhoneView::onIMTabButton),
        child(collaborateTabButton_, Id::phoneCollaborateTabButton).onClick(&PhoneView::onCollaborateTabButton),
        child(callContainer_, Id::phoneCallContainer), child(imContainer_, Id::phoneIMContainer),
        child(shareContainer_, Id::phoneShareContainer), child(appShareContainer_, Id::phoneAppShareContainer),
        child(quickDialContainer_, Id::phoneQuickDialContainer));
    subjectCombo_.changeStyle(3, 2);
    createChildren(this, child(subjectCombo_, Id::phoneSubjectComboBox),
                   child(callButtonsContainer_, Id::phoneCallButtonsContainer),
                   child(callButton_, Id::phoneCallButton).onClick(&PhoneView::onCallButton),
                   child(videoCallButton_, Id::phoneVideoCallButton).onClick(&PhoneView::onVideoCallButton),
                   child(precedenceContainer_, Id::phoneCallPrecedenceContainer));
    precedenceCombo_.changeStyle(3, 3);
    createChildren(
        this, child(precedenceCombo_, Id::phoneCallPrecedenceComboBox),
        child(precedenceText_, Id::phoneCallPrecedenceText, 0),
        child(imButton_, Id::phoneIMButton).onClick(&PhoneView::onIM),
        child(shareWeb_, Id::phoneShareWeb).onClick(&PhoneView::onShareWeb),
        child(shareFile_, Id::phoneShareFile).onClick(&PhoneView::onShareFile),
        child(shareApplication_, Id::phoneShareApplication).onClick(&PhoneView::onShareApp),
        child(shareClipboard_, Id::phoneShareClipboard).onClick(&PhoneView::onShareClipboard),
        child(shareWhiteboard_, Id::phoneShareWhiteboard).onClick(&PhoneView::onShareWhiteboard),
        child(quickDialSetButton_, Id::phoneQuickDialSetButton).onClick(&PhoneView::onSetButton),
        child(voiceMailQuickDialButton_, Id::phoneVoiceMailQuickDialButton).onClick(&PhoneView::onVoiceMailButton),
        child(quickDialTaskList_, Id::phoneQuickDialTaskList));
    if (controller_ != nullptr) {
      // The one registration made inside the try, which is why the catch takes back this one
      // alone. The others wait until all children exist.
      controller_->quickDialHandlers_.add(this);
      refreshQuickDials();
    }
  } catch (const ComponentException& e) {
    // The panel never comes to be: the controller must not call it.
    if (controller_ != nullptr) controller_->quickDialHandlers_.remove(this);
    VRQ_TRACE_ERROR("Throwing CreatePhoneViewException(\"TemplateView creation failed.\") : " << e.what());
    throw CreatePhoneViewException("TemplateView creation failed.");
  }
  Data::PreferencesManager& prefs = services_.data.prefs;
  if (controller_ != nullptr) {
    controller_->recentPhoneListHandlers_.add(this);
    controller_->missedCallsHandlers_.add(this);
    controller_->mwiHandlers_.add(this);
    controller_->addEnabledFeaturesListener(this);
    controller_->viewAttached();
  }
  // Decided once, from the client ini. No handler here changes the container's visibility later.
  appShareContainer_.ShowWindow(services_.data.ini.isAppSharingEnabled() ? SW_SHOW : SW_HIDE);
  services_.data.modes.telvoxModeEventHandlers_.add(this);
  prefs.getVideoPrefs().videoPrefsHandlers_.add(this);
  prefs.getVoiceMailPrefs().voiceMailPrefsHandlers_.add(this);
  // Set after the last registration, so that the destructor removes them all or none.
  listening_ = true;
  // Handlers report changes only, so the first contents are fetched here. The number field is
  // still empty, hence the buttons start disabled, and selectTab loads the quick dials for the
  // call tab.
  onRecentPhoneListUpdated();
  updateActionButtons(true);
  updateSubjectList();
  selectTab(CallTab);
  return 0;
}

// The folding rules are applied again once the base class has finished skinning the panel.
void PhoneView::doneSkinning() {
  SkinDockClient::doneSkinning();
  if (controller_ != nullptr) controller_->requestUpdate();
  voiceMailQuickDialButton_.uncollapse();
  onEnabledFeaturesChanged();
  // onEnabledFeaturesChanged returns early without a service package and then skips this rule.
  // Calling it here folds the button away in that case too, after the uncollapse above.
  applyVoiceMailRule();
}

// Gives the child window for an id. The dial pad is one range and is worked out by subtraction:
// kDialPadFirst + 10 is dialPadKeys_[10], the star. An id not listed gives the panel itself, so a
// caller that needs a certain child cannot tell a wrong id by a null.
CWnd& PhoneView::control(int id) {
  if (id >= kDialPadFirst && id <= kDialPadLast) return dialPadKeys_[id - kDialPadFirst];
  switch (id) {
    case Id::phoneNumberComboBox:
      return numberCombo_;
    case Id::phoneCallPrecedenceContainer:
      return precedenceContainer_;
    case Id::phoneCallPrecedenceComboBox:
      return precedenceCombo_;
    case Id::phoneCallButton:
      return callButton_;
    case Id::phoneVideoCallButton:
      return videoCallButton_;
    case Id::phoneVoiceMailButton:
      return voiceMailButton_;
    case Id::phoneMissedCallsGrid:
      return missedCallsGrid_;
    case Id::phoneCallTabButton:
      return callTabButton_;
    case Id::phoneIMTabButton:
      return imTabButton_;
    case Id::phoneCollaborateTabButton:
      return collaborateTabButton_;
    case Id::phoneSubjectComboBox:
      return subjectCombo_;
    case Id::phoneIMButton:
      return imButton_;
    case Id::phoneShareWeb:
      return shareWeb_;
    case Id::phoneShareFile:
      return shareFile_;
    case Id::phoneShareApplication:
      return shareApplication_;
    case Id::phoneShareWhiteboard:
      return shareWhiteboard_;
    case Id::phoneShareClipboard:
      return shareClipboard_;
    case Id::phoneCallContainer:
      return callContainer_;
    case Id::phoneIMContainer:
      return imContainer_;
    case Id::phoneShareContainer:
      return shareContainer_;
    case Id::phoneAppShareContainer:
      return appShareContainer_;
    case Id::phoneQuickDialSetButton:
      return quickDialSetButton_;
    case Id::phoneVoiceMailQuickDialButton:
      return voiceMailQuickDialButton_;
    default: return *this;
  }
}

// Knows only the ids listed. False therefore means either that the control is unfolded or that its
// id is not covered here.
bool PhoneView::isCollapsed(int id) {
  switch (id) {
    case Id::phoneCallPrecedenceContainer:
      return precedenceContainer_.getCollapsedState() != COLLAPSE_NONE;
    case Id::phoneIMTabButton:
      return imTabButton_.getCollapsedState() != COLLAPSE_NONE;
    case Id::phoneCollaborateTabButton:
      return collaborateTabButton_.getCollapsedState() != COLLAPSE_NONE;
    case Id::phoneShareWeb:
      return shareWeb_.getCollapsedState() != COLLAPSE_NONE;
    case Id::phoneShareFile:
      return shareFile_.getCollapsedState() != COLLAPSE_NONE;
    case Id::phoneShareClipboard:
      return shareClipboard_.getCollapsedState() != COLLAPSE_NONE;
    case Id::phoneShareWhiteboard:
      return shareWhiteboard_.getCollapsedState() != COLLAPSE_NONE;
    case Id::phoneVoiceMailQuickDialButton:
      return voiceMailQuickDialButton_.getCollapsedState() != COLLAPSE_NONE;
    default: return false;
  }
}

// Uses controller_ without a test, so callers must make sure it is set: OnCreate and selectTab
// check it, and onQuickDialChange is registered with the controller itself. The commands depend on
// currentTab_.
void PhoneView::refreshQuickDials() {
  Data::UserPrefs& user = services_.data.prefs.getUserPrefs();
  quickDialTaskList_.setCommands(
      controller_->getPossibleCommands(user.getBeginningOfContacts(), user.getEndOfContacts(), currentTab_));
  quickDialTaskList_.updateContextTaskList();
}

// Shows one container, checks its tab button and reloads the quick dials. A tab value other than
// the three hides all containers.
void PhoneView::selectTab(int tab) {
  callContainer_.ShowWindow(tab == CallTab ? SW_SHOW : SW_HIDE);
  imContainer_.ShowWindow(tab == IMTab ? SW_SHOW : SW_HIDE);
  shareContainer_.ShowWindow(tab == CollaborateTab ? SW_SHOW : SW_HIDE);
  callTabButton_.setCheck(tab == CallTab);
  imTabButton_.setCheck(tab == IMTab);
  collaborateTabButton_.setCheck(tab == CollaborateTab);
  // Set before the refresh below, which asks for the commands of currentTab_.
  currentTab_ = tab;
  if (controller_ != nullptr) refreshQuickDials();
}

// Takes whether the number field is empty. An action needs a number and, where it has one, its
// feature flag: with a number typed and imEnabled_ false, the call button is on and the message
// button stays off.
void PhoneView::updateActionButtons(bool empty) {
  Data::VideoPrefs& video = services_.data.prefs.getVideoPrefs();
  const bool any = !empty;
  callButton_.EnableWindow(any);
  imButton_.EnableWindow(any && imEnabled_);
  shareWeb_.EnableWindow(any && webPushEnabled_);
  shareFile_.EnableWindow(any && fileTransferEnabled_);
  // Application sharing has no flag of its own here. Its container is shown or hidden in OnCreate.
  shareApplication_.EnableWindow(any);
  shareClipboard_.EnableWindow(any && clipboardEnabled_);
  shareWhiteboard_.EnableWindow(any && whiteboardEnabled_);
  // Duoline calls carry their voice on the desk phone: no video from here.
  videoCallButton_.EnableWindow(any && video.canOfferVideo() && !services_.data.modes.isConverged());
}

void PhoneView::onPhoneNumberEditChange() { updateActionButtons(numberCombo_.GetWindowTextLength() == 0); }
// A combo box sends CBN_SELCHANGE before the chosen text reaches its edit field. The text length
// would still be that of the former number, so the selection is asked instead.
void PhoneView::onPhoneNumberSelChange() { updateActionButtons(numberCombo_.GetCurSel() == CB_ERR); }
// The mode and the video preferences affect only the video button, but all buttons are recomputed
// from the number as it now stands.
void PhoneView::onTelvoxModeChanged() { updateActionButtons(numberCombo_.GetWindowTextLength() == 0); }
void PhoneView::onVideoPrefsChanged() { updateActionButtons(numberCombo_.GetWindowTextLength() == 0); }
void PhoneView::onVoiceMailPrefsChanged() { applyVoiceMailRule(); }
void PhoneView::onQuickDialChange() { refreshQuickDials(); }
void PhoneView::onMWI(bool messageWaiting) { voiceMailButton_.ShowWindow(messageWaiting ? SW_SHOW : SW_HIDE); }
void PhoneView::onMissedCallsUpdated() { updateMissedCalls(); }

// The quick-dial button needs both a voice mail number and the feature. Since either can change
// alone, the preference handler and the feature handler both call this.
void PhoneView::applyVoiceMailRule() {
  const bool numbered = !services_.data.prefs.getVoiceMailPrefs().getPhoneNumber().empty();
  collapseIf(voiceMailQuickDialButton_, !(numbered && voiceMailEnabled_));
}

// Derives the flags and the visible tabs from the service package and the controller's feature
// bits. Voice mail is read from the package, everything else from the bits, and without a
// controller the bits are 0, which turns those features off.
void PhoneView::onEnabledFeaturesChanged() {
  const auto package = services_.data.provisioning.getServicePackage();
  // Without a package only the voice mail flag is reset, and the tabs and the other flags keep
  // their state.
  if (package == nullptr) {
    voiceMailEnabled_ = false;
    return;
  }
  const std::uint32_t bits = controller_ != nullptr ? controller_->getEnabledFeatures() : 0;
  voiceMailEnabled_ = package->hasFeature(Data::ServicePackage::VoiceMail);
  // Reads voiceMailEnabled_, so it has to follow the assignment above.
  applyVoiceMailRule();
  imEnabled_ = (bits & Package::InstantMessaging) != 0;
  showCollapsible(imTabButton_, imEnabled_);
  // The tab button has just been folded away. If its tab was open, the user would be left on a
  // page with no button, so the call tab takes over.
  if (!imEnabled_ && currentTab_ == IMTab) selectTab(CallTab);
  const bool collaborate = (bits & Package::Collaboration) != 0;
  // Ties each share button to its flag and its feature bit, so that one loop keeps the three in
  // step. A further share kind that follows this pattern needs a row here and its flag in
  // updateActionButtons.
  const struct {
    SmartCollapsible<SkinButton>* button;
    bool* flag;
    std::uint32_t bit;
  } shares[] = {{&shareWeb_, &webPushEnabled_, Package::SendWebPage},
                {&shareWhiteboard_, &whiteboardEnabled_, Package::ShareWhiteboard},
                {&shareClipboard_, &clipboardEnabled_, Package::TransferClipboard},
                {&shareFile_, &fileTransferEnabled_, Package::SendFile}};
  showCollapsible(collaborateTabButton_, collaborate);
  for (const auto& share : shares) {
    *share.flag = collaborate && (bits & share.bit) != 0;
    // A share needs the collaboration bit as well as its own. With SendFile set but Collaboration
    // clear, the flag is false and the button is folded away. With Collaboration set and SendFile
    // clear, it is also disabled.
    if (collaborate)
      showCollapsible(*share.button, *share.flag);
    else
      share.button->collapse();
  }
  // Same fallback as for the message tab, made after the flags are final.
  if (!collaborate && currentTab_ == CollaborateTab) selectTab(CallTab);
  applyPrecedence(bits);
}

// Fills the list of call priorities and decides whether it is seen. It is folded away when the
// feature bit is clear, when there is no package, when the package has MLPP switched off, or when
// the user's configured priority is routine.
void PhoneView::applyPrecedence(std::uint32_t bits) {
  if ((bits & Package::Precedence) == 0) {
    precedenceContainer_.collapse();
    return;
  }
  precedenceCombo_.ResetContent();
  const auto package = services_.data.provisioning.getServicePackage();
  if (package == nullptr || !package->isMLPPEnabled()) {
    precedenceContainer_.collapse();
    return;
  }
  const auto& config = package->getMLPPUserConfig();
  // Affects only the visibility at the end. The levels are loaded and the first one selected even
  // for a routine user, so call() finds a selection in the folded combo.
  const bool shown = !config.isRoutine(config.getConfiguredPriority());
  for (const auto& level : config.getPriorityMap()) {
    const int at = precedenceCombo_.AddString(level.second.getPriorityName().c_str());
    // The level goes on the position that AddString returned, because a sorting combo may place
    // the row anywhere. call() reads it back from there.
    precedenceCombo_.SetItemData(at, static_cast<DWORD_PTR>(level.first));
  }
  if (precedenceCombo_.GetCount() > 0) precedenceCombo_.SetCurSel(0);
  collapseIf(precedenceContainer_, !shown);
}

// Hands out the typed number once: the text is read before the field is cleared, and the buttons
// go off because nothing is left to act on. A caller has to keep the result, as a second call
// gives an empty string.
std::wstring PhoneView::takeAddress() {
  VRQ_ASSERT(controller_ != NULL);
  const std::wstring address = windowTextOf(numberCombo_);
  // Dropping the selection comes first, so that no list row stays chosen behind the emptied field.
  numberCombo_.SetCurSel(-1);
  numberCombo_.SetWindowText(L"");
  updateActionButtons(true);
  return address;
}

// Takes the number, then adds the subject and the precedence and starts the call. The number field
// is emptied even when there is no controller to call with.
void PhoneView::call(bool video) {
  const std::wstring address = takeAddress();
  if (controller_ == nullptr) return;
  const std::wstring subject = windowTextOf(subjectCombo_);
  // Stays -1 when the feature bit is clear or no level is selected. The bit is asked again here,
  // since applyPrecedence leaves the combo's rows in place when the bit goes away.
  int precedence = -1;
  if ((controller_->getEnabledFeatures() & Package::Precedence) != 0 && precedenceCombo_.GetCurSel() != CB_ERR)
    precedence = static_cast<int>(precedenceCombo_.GetItemData(precedenceCombo_.GetCurSel()));
  controller_->makePhoneCall(address, subject, video, Net::MlppResourcePriority(precedence));
  // The controller may have remembered the subject.
  updateSubjectList();
}

void PhoneView::onCallButton() { call(false); }
void PhoneView::onVideoCallButton() { call(true); }

// Defines the handlers that need nothing but the address. onIM, for example, takes the number out
// of the field and passes it to makeInstantMessage. The number is taken before the controller
// test, so the field is emptied in either case.
#define VRQ_PHONE_ACTION(handler, operation)                   \
  void PhoneView::handler() {                                  \
    const std::wstring address = takeAddress();                \
    if (controller_ != nullptr) controller_->operation(address); \
  }
VRQ_PHONE_ACTION(onIM, makeInstantMessage)
VRQ_PHONE_ACTION(onShareWeb, sendWebPage)
VRQ_PHONE_ACTION(onShareFile, transferFile)
VRQ_PHONE_ACTION(onShareApp, shareApp)
VRQ_PHONE_ACTION(onShareClipboard, transferClipboard)
VRQ_PHONE_ACTION(onShareWhiteboard, shareWhiteBoard)
#undef VRQ_PHONE_ACTION

BOOL PhoneView::PreTranslateMessage(MSG* msg) {
  // Only the Enter key going down is handled here. All other messages take the base class's way.
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_RETURN) return SkinDockClient::PreTranslateMessage(msg);
  const HWND focus = ::GetFocus();
  // While the user types, the focus is on the edit window inside the combo and not on the combo
  // itself, so the test is for a child.
  const bool inField = focus != nullptr && ::IsChild(numberCombo_.GetSafeHwnd(), focus);
  // Enter acts only on the call and message tabs. On the collaboration tab there are several share
  // actions and none is chosen for the key.
  if (inField && currentTab_ == CallTab)
    onCallButton();
  else if (inField && currentTab_ == IMTab)
    onIM();
  // Enter never reaches a default button of the panel.
  return TRUE;
}

void PhoneView::onDialPadToneButtons(UINT id) {
  // Keeps the subtraction below inside the twelve entries of kDialPadTexts.
  if (id < kDialPadFirst || id > kDialPadLast) return;
  // The key is added at the end, wherever the caret stands: the hash key turns "12" into "12#".
  numberCombo_.SetWindowText((windowTextOf(numberCombo_) + kDialPadTexts[id - kDialPadFirst]).c_str());
  updateActionButtons(numberCombo_.GetWindowTextLength() == 0);
}

void PhoneView::onVoiceMailButton() {
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ != nullptr) controller_->callVoiceMail();
}

void PhoneView::onSetButton() {
  // A panel without a view manager opens no windows, so the button then does nothing.
  if (services_.views == nullptr) return;
  ViewManager& views = *services_.views;
  const unsigned long id = views.createView(Id::editQuickDialsWindowID, nullptr, false);
  // Shown only if the manager could make the window; otherwise there is no id to show.
  if (id != ViewManager::INVALID_VIEW_ID) views.showView(id, IManagedView::SHOW);
}

// Refills the drop-down while the user may be typing. ResetContent clears the edit field too, so
// its text and selection are saved first and restored after the new rows are in.
void PhoneView::onRecentPhoneListUpdated() {
  if (controller_ == nullptr) return;
  const std::wstring typed = windowTextOf(numberCombo_);
  const DWORD selection = numberCombo_.GetEditSel();
  numberCombo_.ResetContent();
  for (const auto& entry : controller_->getRecentCallees()) {
    std::wstring shown = entry.getAddressForCall();
    // Only an address with an @ is shortened: "sip:2001@host" is listed as "2001", while
    // "sip:2001" stays whole.
    const std::size_t at = shown.find(L'@');
    if (at != std::wstring::npos) {
      shown.erase(at);
      // The user part alone: the scheme would only be typed over again.
      for (const wchar_t* scheme : {L"sip:", L"sips:"})
        if (shown.compare(0, std::wcslen(scheme), scheme) == 0) shown.erase(0, std::wcslen(scheme));
    }
    numberCombo_.AddString(shown.c_str());
  }
  numberCombo_.SetWindowText(typed.c_str());
  numberCombo_.SetEditSel(LOWORD(selection), HIWORD(selection));
}

void PhoneView::updateSubjectList() {
  // Emptied first because this runs again after each call, and the subjects would otherwise pile
  // up.
  subjectCombo_.ResetContent();
  if (controller_ == nullptr) return;
  for (const std::wstring& subject : controller_->getSubjects()) subjectCombo_.AddString(subject.c_str());
}

// Counts whole rows only, as the division drops the rest: a height of 90 with rows of 20 gives 4.
// The fallback height also keeps the divisor from being zero.
int PhoneView::rowsThatFit() {
  CRect bounds;
  missedCallsGrid_.GetWindowRect(&bounds);
  // A grid skinned with no row height uses the default one.
  const int rowHeight = missedCallsGrid_.getItemHeight() > 0 ? missedCallsGrid_.getItemHeight() : kDefaultRowHeight;
  return bounds.Height() / rowHeight;
}

// Rebuilds the grid with as many missed calls as fit. Row data is an index into
// missedCallAddresses_, so the grid and that vector are cleared and filled together; otherwise
// activating a row would dial another caller's number.
void PhoneView::updateMissedCalls() {
  if (controller_ == nullptr || !::IsWindow(missedCallsGrid_.GetSafeHwnd())) return;
  // Held to the end of the method, so a visible grid is not painted while it is half filled. An
  // invisible one needs no such guard.
  std::unique_ptr<ScopedPaintDisabler> noPaint;
  if (missedCallsGrid_.IsWindowVisible()) noPaint = std::make_unique<ScopedPaintDisabler>(&missedCallsGrid_, true);
  missedCallsGrid_.clear();
  missedCallAddresses_.clear();
  Data::ResourcesManager& resources = services_.data.texts;
  std::wstring format = resources.getString(L"PHONE_TIMEFORMAT");
  // Getting the key back as the text is taken to mean that no format is defined, and "%#c" is used
  // instead.
  if (format == L"PHONE_TIMEFORMAT") format = L"%#c";
  const int fit = rowsThatFit();
  int taken = 0;
  for (auto it = controller_->getMissedCallsBegin(); it != controller_->getMissedCallsEnd() && taken < fit; ++it) {
    // Counted before the row is made, so an entry whose row fails uses up a place as well and the
    // loop still ends after "fit" entries.
    ++taken;
    SkinGrid::Item* row = missedCallsGrid_.addItem();
    if (row == nullptr) {
      VRQ_TRACE_ERROR("Could not add new item, id=" << it->getID());
      continue;
    }
    // Stored only once the row exists, so the last index always belongs to the row just added,
    // also after a failed one was skipped.
    missedCallAddresses_.push_back(it->getAddressForCall());
    row->setUserData(static_cast<unsigned int>(missedCallAddresses_.size() - 1));
    // The label falls back step by step: display name, user name, address, and finally a fixed
    // text, so that a caller with no details still gets a readable row.
    std::wstring name = it->displayName.empty() ? it->userName : it->displayName;
    if (name.empty()) name = it->getAddressForCall();
    if (name.empty()) name = resources.getString(L"PHONE_EMPTYDISPLAYNAME");
    std::tm local{};
    const time_t start = static_cast<time_t>(it->startTime);
    ACE_OS::localtime_r(&start, &local);
    row->getSubItem(0)->setText(name);
    row->getSubItem(1)->setText(resources.formatTime(format, local));
  }
}

void PhoneView::OnSize(UINT type, int cx, int cy) {
  SkinDockClient::OnSize(type, cx, cy);
  // Size messages can arrive while the panel is being created and the grid has no window yet.
  if (!::IsWindow(missedCallsGrid_.GetSafeHwnd())) return;
  // The list is rebuilt when the number of fitting rows differs from the rows present. Growing
  // from 4 to 6 rows fetches more calls, shrinking drops the surplus. A size change that leaves
  // the count equal costs nothing.
  if (rowsThatFit() != static_cast<int>(missedCallsGrid_.getItemCount())) updateMissedCalls();
}

void PhoneView::onMissedCallsItemActivate(NMHDR* notify, LRESULT* result) {
  if (result != nullptr) *result = 0;
  const NMITEMACTIVATE* activate = reinterpret_cast<const NMITEMACTIVATE*>(notify);
  if (activate == nullptr || activate->hdr.hwndFrom == nullptr || controller_ == nullptr) return;
  SkinGrid::Item* row = missedCallsGrid_.getItem(activate->iItem);
  // Guards against an activation without a row and against row data beyond the stored addresses.
  if (row == nullptr || row->getUserData() >= missedCallAddresses_.size()) return;
  // Dials the stored address directly, so neither the number field nor the subject is read or
  // cleared.
  controller_->makePhoneCall(missedCallAddresses_[row->getUserData()]);
}

bool PhoneView::showView(int showState) { return showDockView(showState); }

void PhoneView::closeWindow() {
  VRQ_ASSERT(controller_ != NULL);
  // Without a view manager the owner closes the panel, and the controller is left to that owner as
  // well.
  if (services_.views == nullptr) return;
  // Both values are copied to locals because destroyView may end this object, after which its
  // members must not be read.
  PhoneController* controller = controller_;
  ViewManager& views = *services_.views;
  views.destroyView(Id::phoneViewID, false);
  views.removeController(Id::phoneViewID);
  // Deleted last, since the panel's destructor still removes its handlers from the controller and
  // the manager should no longer hold it.
  delete controller;
}

// Registers two ways to make the panel: as a window of its own that docks to the main window, and
// as part of a container, where no dock server is passed. The lambdas keep a reference to "views",
// so the manager must outlive their use.
void registerPhoneView(ViewManager& views) {
  ViewKind kind;
  kind.needsMainWindow = true;
  kind.reuse = true;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new PhoneController(Controller::ClientData::ofRun(), Controller::ClientContext::given(creation.context));
  };
  kind.makeView = [&views](const ViewCreation& creation) -> IManagedView* {
    // A controller of another type becomes null through the cast, which the constructor's
    // assertion then reports.
    return new PhoneView(dynamic_cast<PhoneController*>(creation.controller), MakeSessionViewServices::ofRun(&views),
                         creation.mainWindow);
  };
  views.registerViewKind(PhoneView::Id::phoneViewID, kind);
  ContainerViewKind container;
  container.staticViewId = PhoneView::Id::phoneViewID;
  container.makeController = [](Controller::ClientContext* context) -> Controller::IController* {
    return new PhoneController(Controller::ClientData::ofRun(), Controller::ClientContext::given(context));
  };
  container.makeView = [&views](Controller::IController* controller) -> IManagedView* {
    return new PhoneView(dynamic_cast<PhoneController*>(controller), MakeSessionViewServices::ofRun(&views), nullptr);
  };
  views.registerContainerViewKind(L"phoneview", container);
}

}  // namespace UI
}  // namespace VRQ
