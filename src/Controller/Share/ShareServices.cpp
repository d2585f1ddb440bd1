/*
 * Answers the share controllers' requests by forwarding them to the client's singletons and free
 * functions. It keeps no state of its own: preferences, profile and managers are looked up at the
 * time of the call, so a switched profile or changed preference counts from the next call on. Only
 * the trust check and the transfer folder add logic here; both return a negative answer, false or
 * an empty path, when they lack what they need.
 */
#include "Controller/Share/ShareServices.h"

#include <sys/stat.h>

#include <cerrno>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controller/Share/DDEManager.h"
#include "Controller/Share/ShareController.h"
#include "Misc/BrowserUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/Functor.h"
#include "Misc/ProcessWrapper.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/Directory.h"
#include "vrqdata/FileExchangePrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqmisc/MiscPaths.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Controller {

namespace {

// Strips one leading scheme, matched in lower case only: "sips:desk@host" gives "desk@host", while
// "SIP:desk@host" comes back unchanged. The order of the schemes does not matter, since "sip:"
// cannot match the start of "sips:".
std::wstring withoutScheme(const std::wstring& address) {
  for (const wchar_t* scheme : {L"sip:", L"sips:", L"tel:"}) {
    const std::wstring s(scheme);
    if (address.compare(0, s.size(), s) == 0) return address.substr(s.size());
  }
  return address;
}
}  // namespace

ShareServices::~ShareServices() = default;

VRQ::Net::INetwork& ShareServices::network() { return *VRQ::Net::INetwork::instance(); }

std::wstring ShareServices::fileExchangePath() {
  return VRQ::Data::PreferencesManager::instance().getFileExchPrefs().getFileExchPath();
}

bool ShareServices::soundAlertOn() {
  return VRQ::Data::PreferencesManager::instance().getFileExchPrefs().getSoundAlertOn();
}

// Plays without asking soundAlertOn(), so a caller that honours that preference has to check it
// first. The same holds for playTransferReceivedSound().
void ShareServices::playIncomingSharingSound() {
  VRQ::Data::PreferencesManager::instance().getAudioPrefs().getIncomingSharingSound().play(false);
}

void ShareServices::playTransferReceivedSound() {
  VRQ::Data::PreferencesManager::instance().getAudioPrefs().getXferReceivedSound().play(false);
}

bool ShareServices::isTrustedParty(const VRQ::Net::RemotePartyInfo& party) {
  const std::wstring address = withoutScheme(party.getSipAddress());
  // A bare "sip:" is empty once stripped; without this test it would equal a trusted contact
  // stored with no address.
  if (address.empty()) return false;
  // The directory's look-up forgives case, ports, parameters and phone
  // numbers; trust is given only to the address the contact was stored with.
  const auto contacts = VRQ::Data::Directory::instance().getContactsUsingSipInfo(address, party.isPhoneUser(), false);
  for (const auto& contact : contacts) {
    // Both sides are stripped, so a party "sip:desk@host" matches a contact stored as "desk@host",
    // but not one stored as "Desk@host". One trusted match is enough, even if another contact with
    // the same address is not trusted.
    if (contact.trusted && withoutScheme(contact.primaryContact) == address) return true;
  }
  return false;
}

// The qualified name is needed: a plain displayFolder(folder) would find this method and recurse.
void ShareServices::displayFolder(const std::wstring& folder) { VRQ::displayFolder(folder); }

std::wstring ShareServices::profilePath() { return VRQ::Data::ProfilesManager::instance().getCurrentProfilePath(); }

std::wstring ShareServices::transferFolder() {
  // Not virtual itself, but it asks the virtual profilePath(), so an override of that moves the
  // transfer folder too.
  std::wstring profile = profilePath();
  if (profile.empty()) return std::wstring();
  // Profile paths "/p" and "/p/" both lead to "/p/Transfers/".
  if (profile.back() != L'/') profile += L'/';
  const std::wstring folder = profile + L"Transfers";
  const std::string narrow = toUtf8(folder);
  // Clipboard contents are nobody else's business.
  if (::mkdir(narrow.c_str(), 0700) != 0 && errno != EEXIST) {
    // An existing folder (EEXIST) does not come here. A missing profile folder does, because mkdir
    // creates only the last level of a path.
    VRQ_TRACE_ERROR("cannot create the transfer folder " << narrow << " errno=" << errno);
    return std::wstring();
  }
  ::chmod(narrow.c_str(), 0700);
  return folder + L"/";
}

int ShareServices::chooseFile(IController* owner, std::wstring& path, const std::wstring& filter) {
  return VRQ::fileDialog(owner, path, true, std::wstring(), std::wstring(), filter, std::wstring(), 0,
                         std::wstring());
}

int ShareServices::skinMode() { return VRQ::Data::PreferencesManager::instance().getUserIntfPrefs().getSkinMode(); }

bool ShareServices::hasMatchingActiveCall(const VRQ::Net::RemotePartyInfo& party) {
  return SessionListenersManager::instance().hasMatchingActiveCall(party);
}

void ShareServices::addEmergencyHandler(ShareController* controller) {
  SessionListenersManager::instance().emergencyCallHandlers_.add(controller);
}

void ShareServices::removeEmergencyHandler(ShareController* controller) {
  SessionListenersManager::instance().emergencyCallHandlers_.remove(controller);
}

void ShareServices::abortModalDialogs(IController* owner) {
  VRQ::UI::ViewManager::instance().abortModalDialogs(owner, Functor());
}

// Creating and showing go through the current context's buddy-list services, while hasView() and
// abortView() ask the view manager directly.
unsigned long ShareServices::createView(unsigned long viewId, void* data) {
  return ClientContext::current().buddyList().createView(viewId, data);
}

bool ShareServices::hasView(unsigned long viewId) { return VRQ::UI::ViewManager::instance().hasView(viewId); }

void ShareServices::showView(unsigned long viewId, int showState) {
  ClientContext::current().buddyList().showView(viewId, showState);
}

void ShareServices::abortView(unsigned long viewId) { VRQ::UI::ViewManager::instance().abortView(viewId, Functor()); }

std::wstring ShareServices::currentBrowserURL(unsigned timeoutMs) {
  return VRQ::UI::DDEManager::instance().getCurrentBrowserURL(timeoutMs);
}

VRQ::ActionQueue* ShareServices::modalQueue() { return VRQ::uiUtilsRecursiveQueue(); }

bool ShareServices::openURL(const std::wstring& url) { return VRQ::displayURL(url, false, std::wstring()); }

std::wstring ShareServices::sharingProgramFolder() { return VRQ::getInstallationPath() + L"/bin"; }

std::string ShareServices::languageResourceFile() {
  return VRQ::Data::ResourcesManager::instance().getLanguageResourceFile(true, std::string());
}

bool ShareServices::startProgram(const std::wstring& program, const std::list<std::wstring>& arguments) {
  // Not watched: the program lives on after the wrapper is gone.
  VRQ::ProcessWrapper process(nullptr, nullptr);
  // The result tells only whether the launch worked, not how the program ends.
  return process.start(program, arguments, false, false);
}

}  // namespace Controller
}  // namespace VRQ
