// The call panel's default answers: the data library's preferences and
// managers, and the shared boxes.

#include "UI/CallView/CallViewServices.h"

#include <afxwin.h>

#include <utility>

#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "Controller/Devices/PellinetInterface.h"
#include "Controller/Directory/DirectoryDockController.h"
#include "Controller/MainWindow/QuickStartController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "UI/CallView/PresenceIcon.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/Directory.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/QuickDialPrefs.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"
#include "vrqnetwork/RemotePartyInfo.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace UI {

namespace {
// The preference answers below ask the manager anew at each question and this class keeps no copy,
// so a caller that needs one steady value through several steps must hold it itself.
Data::PreferencesManager& prefs() { return Data::PreferencesManager::instance(); }
}  // namespace

CallViewServices::CallViewServices() = default;
CallViewServices::~CallViewServices() = default;

// The answer is a bit mask, tested with & against the Data::ServicePackage values; the call panel
// checks Precedence, CallPark, Presence and InstantMessaging this way.
std::uint32_t CallViewServices::enabledFeatures() { return features_.getEnabledFeatures(); }
// The pointer goes to features_, the helper that also answers enabledFeatures(). Each
// CallViewServices has its own helper, so a listener must be removed through the same object that
// added it.
void CallViewServices::addEnabledFeaturesListener(FeaturesListener* listener) {
  features_.addEnabledFeaturesListener(listener);
}
void CallViewServices::removeEnabledFeaturesListener(FeaturesListener* listener) {
  features_.removeEnabledFeaturesListener(listener);
}
int CallViewServices::telvoxMode() { return Data::TelvoxModeManager::instance().getTelvoxMode(); }
int CallViewServices::skinMode() { return prefs().getUserIntfPrefs().getSkinMode(); }
bool CallViewServices::declineWithoutReason() { return prefs().getUserIntfPrefs().getDeclineWithoutReason(); }
bool CallViewServices::deskPhoneActive() { return Controller::PellinetInterface::pairingActive(); }
bool CallViewServices::keypadAllowed() { return prefs().getAudioPrefs().getUseKeypad(); }
bool CallViewServices::videoEnabled() { return prefs().getVideoPrefs().isVideoEnabled(); }
bool CallViewServices::videoReceiveOnly() { return prefs().getVideoPrefs().getReceiveOnly(); }
// This is one condition among several: handleNewCall also requires receive-only video, enabled
// video and a caller that sends video before it offers the camera.
bool CallViewServices::answerWithCameraWhenReceiveOnly() {
  return Data::KeswinIni::instance().isRestrictedVideoSDPModel();
}
bool CallViewServices::quickDialsInTransfer() { return Data::KeswinIni::instance().getTransferWithQuickDials(); }
std::map<std::wstring, std::wstring> CallViewServices::quickDialMap() {
  return prefs().getQuickDialPrefs().getQuickDialMap();
}

std::vector<std::wstring> CallViewServices::newCallList(bool withQuickDials) {
  std::vector<std::wstring> entries;
  if (withQuickDials) {
    // The prefix is the text and one blank, built exactly as processQuickDialEntry builds it to
    // recognise such an entry. With the text "QD", the key "5" becomes "QD 5"; a change here
    // without the same change there would leave the entry to be called as plain text.
    const std::wstring prefix = Data::text(L"TRANSFER_QUICKDIAL_PREFIX") + L" ";
    // The map is ordered by its wide-string keys, so the entries come in text order, not number
    // order: "10" stands before "2".
    for (const auto& entry : quickDialMap()) entries.push_back(prefix + entry.first);
  }
  return entries;
}

bool CallViewServices::voiceMailTransfer(bool& shown, bool& allowed) {
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  // Without a service package both outputs stay untouched, so the caller must give them values
  // beforehand, as enableTransferControls does.
  if (!package) return false;
  shown = package->hasFeature(Data::ServicePackage::VoiceMail);
  allowed = true;
  return true;
}

bool CallViewServices::completeTransferSupported(bool parked) {
  return Data::AssistedUsersManager::isCompleteTransferSupported(parked);
}
// Above routine as the call's own network names its levels.
bool CallViewServices::existingCallIsPrecedence(const Net::MlppResourcePriority& priority) {
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  Net::ServicePackage::MLPPNamespaceConfig space;
  // The order matters: the domain is read only from a priority that exists, and space is filled by
  // getMLPPNamespace before isRoutine uses it. A missing package, a missing priority or an unknown
  // domain all count as no precedence call, which leaves voice-mail transfer open in
  // enableTransferControls.
  if (!package || !priority.hasPriority() || !package->getMLPPNamespace(priority.getNetworkDomain(), space))
    return false;
  return !space.isRoutine(priority.getValue());
}
// Routine for the user, as the user's own configuration says.
bool CallViewServices::isRoutinePrecedence(const Net::MlppResourcePriority& priority) {
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  // Without a package or a priority the call counts as routine, the opposite default to
  // existingCallIsPrecedence in wording but the same in effect: a ringing call keeps its decline
  // button.
  if (!package || !priority.hasPriority()) return true;
  return package->getMLPPUserConfig().isRoutine(priority.getValue());
}
bool CallViewServices::presenceOldService() { return Data::ProvisioningManager::instance().getHaveOldPresence(); }
std::wstring CallViewServices::iddPrefix() { return Data::KeswinIni::instance().getIddLevel(); }
// The VRQ:: qualification reaches the shared function. Without it the name would find this member
// first and the method would call itself without end; the same holds for the box methods below.
bool CallViewServices::fixContactForCall(std::wstring& target) { return VRQ::fixContactForCall(target); }
void CallViewServices::showInvalidAddressBox() { VRQ::showInvalidAddressBox(); }
bool CallViewServices::canOpenMoreWindows() { return ViewManager::instance().canOpenMoreWindows(1); }
void CallViewServices::showTooManyOpenWindowsBox() { VRQ::showTooManyOpenWindowsBox(); }
// The main window's directory, as its own command opens it; the keyboard
// goes to the main window so that the search can be typed at once. The
// dock's directory hands its activated contacts to the pick.
void CallViewServices::openDirectory(ContactPick pick) {
  ViewManager& views = ViewManager::instance();
  constexpr unsigned long directory = Controller::QuickStartController::Id::directoryDockWindowID;
  // The view is created before it is shown, and hasView is asked in between because creation may
  // leave no view to show.
  views.createView(directory, nullptr, true);
  if (views.hasView(directory)) views.showView(directory, IManagedView::SHOW);
  // The cast gives null when there is no controller or one of another type. The pick is then
  // dropped, and the directory merely opens without handing contacts back.
  if (auto* dock = dynamic_cast<Controller::DirectoryDockController*>(views.getController(directory)))
    dock->getDirectoryController()->pickContactsFor(std::move(pick));
  if (CWnd* main = views.getMainWindow()) main->SetFocus();
}
int CallViewServices::incomingDL3CallCount() {
  return Controller::SessionListenersManager::instance().incomingDL3CallCount();
}
int CallViewServices::activeCallCount() { return Controller::SessionListenersManager::instance().activeCallCount(); }
int CallViewServices::sessionCallCount() { return Controller::SessionListenersManager::instance().callCount(); }
void CallViewServices::infoBox(const std::wstring& textKey, const std::wstring& titleKey, int icon) {
  VRQ::infoBox(textKey, titleKey, icon, InfoBoxKeys::NONE);
}
// MessageBoxW returns only after the person closes the box and handles window messages meanwhile,
// so call events can reach the panel before this method returns.
void CallViewServices::plainErrorBox(HWND owner, const std::wstring& text, const std::wstring& caption) {
  ::MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}
// The presence of the first contact with the party's address, when the user
// watches it.
int CallViewServices::contactPresenceIcon(const Net::RemotePartyInfo& party) {
  // The lookup needs the phone-user flag beside the address, and both come from the same party.
  const Data::Directory::ContactList contacts =
      Data::Directory::instance().getContactsUsingSipInfo(party.getCallableURL(), party.isPhoneUser());
  // Only the first match counts. When it is not a watched contact the answer is 0, even if a later
  // match is one; onCallInfoChanged may then put the voice-mail icon in its place.
  if (contacts.empty() || !contacts.front().buddy) return 0;
  // The reference points into the local list, so it must not outlive this method.
  const Data::Directory::Contact& contact = contacts.front();
  return presenceStateToIcon(contact.getSummaryPresState(), contact.getSummaryPresNote(),
                             Data::KeswinIni::instance().bypassClientDoNotDisturb());
}
// Any number other than 1 gives the second key's name; there is no range check.
std::wstring CallViewServices::memoryKeyName(int number) {
  return Data::text(number == 1 ? L"CALLVIEW_VOICEMAIL_MEMORY1" : L"CALLVIEW_VOICEMAIL_MEMORY2");
}
// The headset keypad's lamps follow every call's state, this one's among them.
void CallViewServices::setCallStatusOnKeypad(int) { USBKeypadHandler::instance().setCallStatusOnKeypad(); }
// While a call's video fills the screen, no call panel takes the keyboard.
bool CallViewServices::fullScreenVideoVisible() {
  return Controller::SessionListenersManager::instance().isFullScreenVideoActive(nullptr);
}
// When this returns false the point was not filled in and must not be read.
bool CallViewServices::cursorPosition(POINT& point) { return ::GetCursorPos(&point) != FALSE; }

}  // namespace UI
}  // namespace VRQ
