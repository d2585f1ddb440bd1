/*
 * Owns the preference groups and moves their values between memory and the profile database.
 * loadPrefs() opens the database and fills the groups; from then on a changed key reaches
 * DatabaseWriter, which updates its row or, during a batch, only notes that something changed.
 * savePrefs() collects all groups and writes the full set, after the secrets have passed through
 * the SecretVault. The manager and its groups share one PrefsState with the writer pointer, the
 * changed mark, the listener switch and a counter for unstored defaults.
 */
#include "vrqdata/PreferencesManager.h"
#include "Misc/Runtime.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/DisplayPrefs.h"
#include "vrqdata/ColumnPrefs.h"
#include "vrqdata/FileExchangePrefs.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PresenceAuthorizationForListsPrefs.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqdata/ProfileDatabase.h"
#include "SecretVault.h"
#include "vrqdata/QuickDialPrefs.h"
#include "vrqdata/ConferencePrefs.h"
#include "vrqdata/SmsPrefs.h"
#include "vrqdata/SystemPrefs.h"
#include "vrqdata/TelvoxPrefs.h"
#include "vrqdata/LDAPPrefs.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqdata/AttendedUsersPrefs.h"
#include "vrqdata/k700xPrefs.h"

namespace VRQ {
namespace Data {

const char* const PreferencesManager::kDatabaseFileName = "profile.db";

// Holds one object for each group that is saved with the profile. A new member must also be listed
// in allGroups(), or it is neither attached to the state nor loaded, saved or cleared.
struct PreferencesManager::Groups {
  UserSettings userSettings;
  AudioPrefs audio;
  ConnectionPrefs connection;
  DisplayPrefs display;
  IMPrefs im;
  MiscPrefs misc;
  MSOfficePrefs msOffice;
  NetworkPrefs network;
  PresencePrefs presence;
  SystemPrefs system;
  UserIntfPrefs userIntf;
  UserPrefs user;
  VideoPrefs video;
  k700xPrefs k700x;
  CallsPrefs calls;
  SmsPrefs sms;
  QuickDialPrefs quickDial;
  ConferencePrefs conference;
  MeetMePrefs meetMe;
  VoiceMailPrefs voiceMail;
  TelvoxPrefs telvox;
  FileExchangePrefs fileExchange;
  PresenceAuthorizationForListsPrefs presenceAuthorizationForLists;
  ColumnPrefs columns;
  LDAPPrefs ldap;
};

PreferencesManager& PreferencesManager::instance() {
  return VRQ::Misc::Runtime::current().object<PreferencesManager>([] { return new PreferencesManager; });
}

// Brings the database in line with one changed key: a plain value is written to its row, a secret
// triggers a full save, and a key that is stored no more has its row erased. It takes effect once
// loadPrefs() has put it into the shared state.
class PreferencesManager::DatabaseWriter : public PrefsWriter {
 public:
  DatabaseWriter(ProfileDatabase& database, PreferencesManager& manager) : database_(database), manager_(manager) {}

  void valueChanged(const PrefsGroup& group, const char* key) override {
    // During a batch only the fact of a change is noted; endBatch() then writes everything in one
    // full save.
    if (manager_.batch_) {
      manager_.heldBack_ = true;
      return;
    }
    const ProfileDatabase::Key row{group.groupName(), key};
    std::string value;
    WipedString secret;
    // A failed write is traced by the database; the next full save retries.
    if (group.storedValue(key, value)) {
      database_.putValue(row, value);
    } else if (group.storedSecret(key, secret)) {
      // A secret goes through the full save, which keeps it in the
      // desktop's secret store where there is one: written alone it would
      // reach the file in the clear.
      manager_.savePrefs(true);
    } else {
      database_.erase(row);
    }
  }

 private:
  ProfileDatabase& database_;
  PreferencesManager& manager_;
};

// The writer keeps references to the database and to this manager. Members are initialised in the
// order of their declaration, whatever the order here, so database_ must be declared before
// writer_.
PreferencesManager::PreferencesManager()
    : state_(std::make_unique<PrefsState>()),
      groups_(std::make_unique<Groups>()),
      database_(std::make_unique<ProfileDatabase>()),
      writer_(std::make_unique<DatabaseWriter>(*database_, *this)),
      vault_(std::make_unique<SecretVault>()) {
  for (PrefsGroup* group : allGroups()) group->attach(state_.get());
}

// The state holds a plain pointer to the object that writer_ owns. It is cleared before the
// members are destroyed, so no group can reach the writer through it while they go.
PreferencesManager::~PreferencesManager() { state_->writer = nullptr; }

std::vector<PrefsGroup*> PreferencesManager::allGroups() const {
  Groups& g = *groups_;
  return {&g.userSettings, &g.audio,     &g.connection, &g.display,      &g.im,
          &g.misc,         &g.msOffice,  &g.network,    &g.presence,     &g.system,
          &g.userIntf,     &g.user,      &g.video,      &g.k700x,        &g.calls,
          &g.sms,          &g.voiceMail, &g.telvox,     &g.fileExchange, &g.presenceAuthorizationForLists,
          &g.quickDial,    &g.meetMe,    &g.columns,    &g.ldap,
          &g.conference};
}

bool PreferencesManager::diskFull() const { return database_->diskFull(); }
bool PreferencesManager::secretStoreUnreachable() const { return vault_->storeUnreachable(); }

bool PreferencesManager::loadPrefs(const std::wstring& path, bool defaultsOnly) {
  VRQ_TRACE_FUNCTION();
  lastError_.clear();
  // Detached before the groups are emptied, so that clearing them cannot reach the database of the
  // profile loaded before.
  state_->writer = nullptr;
  for (PrefsGroup* group : allGroups()) group->clearAll();
  state_->changed = false;
  newProfile_ = true;
  std::wstring folder = path;
  normalizeFilePath(folder, PathNormalizer::Slash);
  if (createPath(folder) != 0) {
    lastError_ = "cannot create the profile's data folder";
    VRQ_TRACE_ERROR("loadPrefs: " << lastError_ << " " << folder);
    return false;
  }
  std::string file = toCurrentCodePage(folder);
  if (!file.empty() && file.back() != '/') file += '/';
  file += kDatabaseFileName;
  ::chmod(toCurrentCodePage(folder).c_str(), 0700);
  const bool opened = database_->open(file);
  // A damaged file was set aside and a fresh one opened: changes go there.
  if (database_->isOpen()) state_->writer = writer_.get();
  if (!opened) {
    lastError_ = database_->getLastError();
    return false;
  }
  newProfile_ = database_->isNew();
  // The groups were emptied above and stay so; the rows of the database are left unread.
  if (defaultsOnly) return true;
  ProfileDatabase::Values values;
  ProfileDatabase::Secrets secrets;
  if (!database_->load(values, secrets)) {
    lastError_ = database_->getLastError();
    return false;
  }
  // Secrets still in the file move to the desktop's store at the next save.
  const bool secretsToMove = vault_->bringBack(file, secrets);
  // A database that exists but yields neither values nor secrets counts as a new profile as well.
  newProfile_ = newProfile_ || (values.empty() && secrets.empty());
  for (PrefsGroup* group : allGroups()) {
    std::map<std::string, std::string> groupValues;
    std::map<std::string, SecureWString> groupSecrets;
    // The map is ordered by group name and then by key, so the rows of a group lie side by side
    // and the loop can stop at the first row of another group.
    for (auto it = values.lower_bound({group->groupName(), ""});
         it != values.end() && it->first.first == group->groupName(); ++it) {
      groupValues[it->first.second] = it->second;
    }
    for (auto it = secrets.lower_bound({group->groupName(), ""});
         it != secrets.end() && it->first.first == group->groupName(); ++it) {
      // The plain copies a conversion needs are wiped straight after.
      std::string bytes(it->second.begin(), it->second.end());
      std::wstring text = fromUtf8(bytes);
      groupSecrets[it->first.second].set(text.c_str(), text.size());
      wipeString(bytes);
      wipeString(text);
    }
    group->replaceAll(std::move(groupValues), std::move(groupSecrets));
  }
  // Set after the groups are filled. Without it savePrefs(false) would see no change and return
  // before the secrets are moved.
  if (secretsToMove) state_->changed = true;
  return true;
}

// Writes all groups in full, not just the changed keys. Without force it returns true at once when
// nothing changed. Without an open database it fails and leaves the changed mark as it was.
bool PreferencesManager::savePrefs(bool force) {
  VRQ_TRACE_FUNCTION();
  // Whatever this save's outcome, the batch has had its one attempt: a
  // failed save leaves the changes for the next one.
  heldBack_ = false;
  if (!force && !state_->changed) return true;
  if (!database_->isOpen()) {
    lastError_ = "no profile loaded";
    VRQ_TRACE_ERROR("savePrefs: " << lastError_);
    return false;
  }
  ProfileDatabase::Values values;
  ProfileDatabase::Secrets secrets;
  for (PrefsGroup* group : allGroups()) {
    std::map<std::string, std::string> groupValues;
    std::map<std::string, WipedString> groupSecrets;
    group->collect(groupValues, groupSecrets);
    for (auto& entry : groupValues) values[{group->groupName(), entry.first}] = std::move(entry.second);
    for (auto& entry : groupSecrets) secrets[{group->groupName(), entry.first}] = std::move(entry.second);
  }
  // Cleared first: a change made while the transaction runs is saved next time.
  state_->changed = false;
  // Has to come before save(), so that the vault handles the secrets before they are written. Its
  // result decides whether the file needs a checkpoint afterwards.
  const bool secretsLeft = vault_->keepOutside(database_->path(), secrets);
  if (!database_->save(values, secrets)) {
    // Marked again, so that the next save without force makes another attempt.
    state_->changed = true;
    lastError_ = database_->getLastError();
    return false;
  }
  // The pages that held them in the clear go from the file and its log.
  if (secretsLeft) database_->checkpoint();
  return true;
}

// Raises a counter for as long as the object lives. A counter rather than a flag lets such objects
// nest: when the inner one goes, 2 becomes 1 and the outer one still holds. It refers to the
// manager's state and so must not outlive the manager.
PreferencesManager::DefaultsUnstored::DefaultsUnstored(PreferencesManager& prefs) : state_(*prefs.state_) {
  ++state_.defaultsUnstored;
}

PreferencesManager::DefaultsUnstored::~DefaultsUnstored() { --state_.defaultsUnstored; }

// Batches do not nest, and each needs its endBatch(): until then changed keys are not written one
// by one, though a call to savePrefs() still writes them all.
void PreferencesManager::beginBatch() {
  VRQ_ASSERT(!batch_);
  batch_ = true;
  heldBack_ = false;
}

bool PreferencesManager::endBatch() {
  batch_ = false;
  // Either nothing changed during the batch, or a save in between has already had its attempt.
  if (!heldBack_) return true;
  return savePrefs(true);
}

void PreferencesManager::setSecretStore(ISecretStore* store) { vault_->setStore(store); }

// Writes the settings as text, with one section per group. The entries collected as secrets are
// not printed; their values serve to mask copies of them inside plain settings.
bool PreferencesManager::savePrefsForSupport(const std::wstring& fileName) const {
  VRQ_TRACE_FUNCTION();
  std::wstring local = fileName;
  const std::string path = toCurrentCodePage(normalizeFilePath(local, PathNormalizer::Slash));
  // The dump holds the user's settings: readable by the user alone, like the database.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  // open() serves only to create the file with mode 0600, which std::ofstream has no way to ask
  // for; the stream then opens it by path.
  if (fd >= 0) ::close(fd);
  std::ofstream out(path, std::ios::trunc);
  if (fd < 0 || !out) {
    VRQ_TRACE_ERROR("savePrefsForSupport: cannot write " << fileName);
    return false;
  }
  out << "; Preferences of the profile (passwords and keys are never written here)\n";
  // A secret can also sit in a plain setting (typed into a note, or under a
  // name that says what it is): those values go out masked.
  const std::vector<WipedString> knownSecrets = secretValues();
  for (PrefsGroup* group : allGroups()) {
    std::map<std::string, std::string> values;
    std::map<std::string, WipedString> secrets;
    group->collect(values, secrets);
    out << "\n[" << group->groupName() << "]\n";
    for (auto& entry : values) {
      // Switches such as "RememberPassword" say nothing secret.
      const bool flag = entry.second == "0" || entry.second == "1" || entry.second == "true" || entry.second == "false";
      // Under a name that namesSecret() picks out, a value such as "hunter" is replaced by kMask,
      // while "1" or an empty value is not.
      if (LogMessages::namesSecret(entry.first) && !flag && !entry.second.empty()) entry.second = LogMessages::kMask;
      LogMessages::maskSecrets(entry.second, knownSecrets);
      out << entry.first << "=" << entry.second << "\n";
    }
  }
  // Flushed here so that a write error, such as a full disk, shows in the result instead of being
  // lost when the stream is destroyed.
  return static_cast<bool>(out.flush());
}

std::vector<WipedString> PreferencesManager::secretValues() const {
  std::vector<WipedString> found;
  for (PrefsGroup* group : allGroups()) {
    std::map<std::string, std::string> values;
    std::map<std::string, WipedString> secrets;
    group->collect(values, secrets);
    for (auto& entry : secrets) {
      if (!entry.second.empty()) found.push_back(std::move(entry.second));
    }
  }
  // The sign-in password of this run is kept apart when it is not remembered.
  const WipedString session = groups_->user.getPassword().toUtf8();
  if (!session.empty()) found.push_back(session);
  return found;
}

// Removes the stored secrets of all groups, the login data and the "Subjects" setting, then forces
// a full save. The keys are collected into local maps first, so removing entries does not disturb
// the loop over them.
void PreferencesManager::clearPrivateData() {
  VRQ_TRACE_FUNCTION();
  for (PrefsGroup* group : allGroups()) {
    std::map<std::string, std::string> values;
    std::map<std::string, WipedString> secrets;
    group->collect(values, secrets);
    for (const auto& entry : secrets) group->remove(entry.first.c_str());
  }
  getUserPrefs().setLoginInfo(SelfCleanWString(), false);
  getUserSettings().remove("Subjects");
  savePrefs(true);
}

// Switches the calls to handlers, not the storing of values. A change made while they are off is
// not reported later: notifyChanged() of MSOfficePrefs, for one, simply returns.
void PreferencesManager::enableListeners(bool enable) { state_->listenersEnabled = enable; }

bool PreferencesManager::listenersEnabled() const { return state_->listenersEnabled; }

bool PreferencesManager::hasUnsavedChanges() const { return state_->changed; }

// The writer is detached before the database closes, so later changes in the groups are not sent
// to a closed one. No savePrefs() happens here: callers must save first what they want to keep.
void PreferencesManager::close() {
  state_->writer = nullptr;
  database_->close();
}

std::wstring PreferencesManager::getCurrentCategoryName() const {
  return groups_->userSettings.getUninterpretedString("PreferencesCategory");
}

void PreferencesManager::setCurrentCategoryName(const std::wstring& name) {
  groups_->userSettings.setUninterpretedString("PreferencesCategory", name);
}

std::wstring PreferencesManager::getSkinFilesPath() const { return getInstallationPath() + L"/skins/"; }

// These getters hand out references into groups_. loadPrefs() refills the same objects, so a
// reference stays valid when another profile is loaded, until the manager itself is destroyed.
UserSettings& PreferencesManager::getUserSettings() { return groups_->userSettings; }
AudioPrefs& PreferencesManager::getAudioPrefs() { return groups_->audio; }
ConnectionPrefs& PreferencesManager::getConnectionPrefs() { return groups_->connection; }
DisplayPrefs& PreferencesManager::getDisplayPrefs() { return groups_->display; }
IMPrefs& PreferencesManager::getIMPrefs() { return groups_->im; }
MiscPrefs& PreferencesManager::getMiscPrefs() { return groups_->misc; }
MSOfficePrefs& PreferencesManager::getMSOfficePrefs() { return groups_->msOffice; }
NetworkPrefs& PreferencesManager::getNetworkPrefs() { return groups_->network; }
PresencePrefs& PreferencesManager::getPresencePrefs() { return groups_->presence; }
SystemPrefs& PreferencesManager::getSystemPrefs() { return groups_->system; }
UserIntfPrefs& PreferencesManager::getUserIntfPrefs() { return groups_->userIntf; }
UserPrefs& PreferencesManager::getUserPrefs() { return groups_->user; }
VideoPrefs& PreferencesManager::getVideoPrefs() { return groups_->video; }
k700xPrefs& PreferencesManager::getk700xPrefs() { return groups_->k700x; }
CallsPrefs& PreferencesManager::getCallsPrefs() { return groups_->calls; }
SmsPrefs& PreferencesManager::getSmsPrefs() { return groups_->sms; }
QuickDialPrefs& PreferencesManager::getQuickDialPrefs() { return groups_->quickDial; }
ConferencePrefs& PreferencesManager::getConferencePrefs() { return groups_->conference; }
MeetMePrefs& PreferencesManager::getMeetMePrefs() { return groups_->meetMe; }
VoiceMailPrefs& PreferencesManager::getVoiceMailPrefs() { return groups_->voiceMail; }
// Not a member of Groups, so the constructor does not attach it and loading or saving passes it
// by.
AttendedUsersPrefs& PreferencesManager::getAttendedUsersPrefs() {
  // Holds nothing of its own: the list is the watched-users manager's.
  static AttendedUsersPrefs attended;
  return attended;
}
TelvoxPrefs& PreferencesManager::getTelvoxPrefs() { return groups_->telvox; }
FileExchangePrefs& PreferencesManager::getFileExchPrefs() { return groups_->fileExchange; }
ColumnPrefs& PreferencesManager::getColumnPrefs() { return groups_->columns; }
LDAPPrefs& PreferencesManager::getLDAPPrefs() { return groups_->ldap; }
PresenceAuthorizationForListsPrefs& PreferencesManager::getPresenceAuthorizationForListsPrefs() {
  return groups_->presenceAuthorizationForLists;
}

// Takes the preferred identity, or else the SIP user name, completed with the active proxy's
// domain if it has no @. User name 1001 with domain office gives sip:1001@office; an identity that
// already starts with sips: is returned unchanged.
std::wstring PreferencesManager::getUserSipAddress() {
  const UserPrefs& user = getUserPrefs();
  std::wstring address = user.getPreferredIdentity();
  if (address.empty()) {
    address = user.getSipUserName();
    // Returned before the prefix is added, so a missing name gives an empty string and not a bare
    // "sip:".
    if (address.empty()) return address;
    if (address.find(L'@') == std::wstring::npos) {
      NetworkPrefs& network = getNetworkPrefs();
      const std::vector<NetworkConfig> entries = network.getProxies();
      const std::size_t active = static_cast<std::size_t>(network.getActiveProxy());
      // The size is checked because getActiveProxy() returns 0 for an empty list too.
      if (active < entries.size() && !entries[active].domain.empty()) address += L"@" + entries[active].domain;
    }
  }
  if (address.compare(0, 4, L"sip:") != 0 && address.compare(0, 5, L"sips:") != 0) address = L"sip:" + address;
  return address;
}

}  // namespace Data
}  // namespace VRQ
