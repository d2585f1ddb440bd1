#include "Controller/IM/IMServices.h"

#include <sys/stat.h>

#include <cerrno>

#include <windows.h>

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/BrowserUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/IMPluginManager.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SpellCheckManager.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqmisc/UrlKinds.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

bool shellOpen(const std::wstring& what) {
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", what.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

std::wstring withSeparator(std::wstring folder) {
  if (!folder.empty() && folder.back() != L'/') folder += L'/';
  return folder;
}
}  // namespace

IMServices::~IMServices() = default;

VRQ::Net::INetwork& IMServices::network() { return *VRQ::Net::INetwork::instance(); }

const void* IMServices::firstMatchingSession(const VRQ::Net::RemotePartyInfo& party) {
  const SessionListenersManager::SessionList sessions = SessionListenersManager::instance().findMatchingSessions(party);
  return sessions.empty() ? nullptr : dynamic_cast<const void*>(sessions.front());
}

std::uint32_t IMServices::getEnabledFeatures() {
  static VRQ::Data::EnabledFeaturesHelper features;
  return features.getEnabledFeatures();
}

bool IMServices::soundAlertOn() { return VRQ::Data::PreferencesManager::instance().getIMPrefs().getSoundAlertOn(); }

void IMServices::playIncomingIMSound() {
  VRQ::Data::PreferencesManager::instance().getAudioPrefs().getIncomingIMSound().play(false);
}

bool IMServices::pluginManagesContact(const std::wstring& address) {
  return VRQ::Data::IMPluginManager::instance().managesContact(address);
}

bool IMServices::pluginSendIM(const std::wstring& address, const std::wstring& html) {
  return VRQ::Data::IMPluginManager::instance().sendIM(address, html);
}

bool IMServices::spellCheckInitialized() { return VRQ::Data::SpellCheckManager::instance().isInitialized(); }
std::uint32_t IMServices::startSpellCheckSession() { return VRQ::Data::SpellCheckManager::instance().startSession(); }
void IMServices::stopSpellCheckSession(std::uint32_t session) {
  VRQ::Data::SpellCheckManager::instance().stopSession(session);
}
bool IMServices::isWordValid(std::uint32_t session, const std::wstring& word) {
  return VRQ::Data::SpellCheckManager::instance().isWordValid(session, word);
}
void IMServices::areWordsValid(std::uint32_t session, VRQ::WordParser& parser) {
  VRQ::Data::SpellCheckManager::instance().areWordsValid(session, parser);
}
std::vector<std::wstring> IMServices::getSuggestions(const std::wstring& word) {
  return VRQ::Data::SpellCheckManager::instance().getSuggestions(word);
}
bool IMServices::addWord(const std::wstring& word) { return VRQ::Data::SpellCheckManager::instance().addWord(word); }
void IMServices::ignoreWord(std::uint32_t session, const std::wstring& word) {
  VRQ::Data::SpellCheckManager::instance().ignoreWord(session, word);
}
void IMServices::savePrefs() { VRQ::Data::PreferencesManager::instance().savePrefs(false); }

std::wstring IMServices::logsPath() { return withSeparator(VRQ::Data::ProfilesManager::instance().getCurrentProfileLogsPath()); }

std::wstring IMServices::historyFolder() {
  const std::wstring profile = VRQ::Data::ProfilesManager::instance().getCurrentProfilePath();
  if (profile.empty()) return std::wstring();
  const std::wstring folder = withSeparator(profile) + L"History";
  const std::string narrowFolder = VRQ::toCodePage(folder, 65001);
  // Other users of the machine must not read the conversations exported here.
  if (::mkdir(narrowFolder.c_str(), 0700) != 0 && errno != EEXIST) {
    VRQ_TRACE_ERROR("cannot create the history folder " << narrowFolder << " errno=" << errno);
    return std::wstring();
  }
  ::chmod(narrowFolder.c_str(), 0700);
  return withSeparator(folder);
}

bool IMServices::displayURL(const std::wstring& url) { return VRQ::displayURL(url, true, std::wstring()); }

bool IMServices::displayFTP(const std::wstring& location) { return shellOpen(L"ftp://" + location); }

void IMServices::sendEmail(const std::wstring& address) {
  if (!VRQ::sendEmail(address)) VRQ_TRACE_ERROR("No mail program for " << address);
}

bool IMServices::openHistoryFile(const std::wstring& path) {
  const std::wstring folder = historyFolder();
  // Only a page this client wrote itself: a name without folders, inside
  // the private folder.
  if (folder.empty() || path.compare(0, folder.size(), folder) != 0 ||
      path.find(L'/', folder.size()) != std::wstring::npos || path.find(L"..") != std::wstring::npos) {
    VRQ_TRACE_ERROR("refusing to open a file outside the history folder: " << path);
    return false;
  }
  return shellOpen(path);
}

}  // namespace Controller
}  // namespace VRQ
