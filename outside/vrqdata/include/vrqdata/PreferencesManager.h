#pragma once
// The preferences of the current profile: every group, kept in the profile's
// database. Load at start-up, save on request (one transaction), a dump for
// support that leaves every secret out, and clearing of the private data.

#include <memory>
#include <string>
#include <vector>

#include "vrqdata/Forward.h"
#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace Data {

class PreferencesManager {
 public:
  static PreferencesManager& instance();
  // The database file of a profile's data folder.
  static const char* const kDatabaseFileName;

  PreferencesManager();
  ~PreferencesManager();
  PreferencesManager(const PreferencesManager&) = delete;
  PreferencesManager& operator=(const PreferencesManager&) = delete;

  // Loads the preferences of the profile whose data folder is `path` (made
  // when missing). With `defaultsOnly` the stored values are not read.
  // False with getLastError() when they could not be loaded: the defaults
  // are in force then; a damaged file has been kept aside and a fresh one
  // will take the next save.
  bool loadPrefs(const std::wstring& path, bool defaultsOnly);
  // Writes every group in one transaction; without `force` only when
  // something changed since the last load or save.
  bool savePrefs(bool force);
  // From here to endBatch the per-value writes are held back, so that a
  // sequence of changes reaches the file whole or not at all: a save inside
  // the batch stores them, else endBatch does, in one transaction. The
  // listeners still hear every change at once. Batches do not nest.
  void beginBatch();
  // False with getLastError() when what the batch held back could not be
  // stored; the values stay in force and the next save stores them.
  bool endBatch();
  bool inBatch() const { return batch_; }
  // Begins a batch and ends it when it goes out of scope.
  class Batch {
   public:
    explicit Batch(PreferencesManager& prefs) : prefs_(prefs) { prefs_.beginBatch(); }
    ~Batch() { prefs_.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PreferencesManager& prefs_;
  };
  // While one lives, a setter handed a value equal to the default of a key
  // that holds nothing stores nothing (it reads the same): a window that
  // shows every value and puts each back writes only what the user changed.
  class DefaultsUnstored {
   public:
    explicit DefaultsUnstored(PreferencesManager& prefs);
    ~DefaultsUnstored();
    DefaultsUnstored(const DefaultsUnstored&) = delete;
    DefaultsUnstored& operator=(const DefaultsUnstored&) = delete;

   private:
    PrefsState& state_;
  };
  // A readable dump of the preferences for support; secrets are left out.
  bool savePrefsForSupport(const std::wstring& fileName) const;
  // The values of every secret the profile holds now (passwords, PINs,
  // keys; the session's password too), in UTF-8: what a support archive must
  // never carry, whatever file it turns up in.
  std::vector<WipedString> secretValues() const;
  // Forgets passwords, keys and what the user typed before, and saves.
  void clearPrivateData();
  // Listeners are told of changes only while enabled (off while start-up
  // loads, and from the shutdown on).
  void enableListeners(bool enable);
  bool listenersEnabled() const;
  // The profile had no preferences before this run (or they were lost).
  bool isNewProfile() const { return newProfile_; }
  bool hasUnsavedChanges() const;
  const std::string& getLastError() const { return lastError_; }
  // The last load failed because the disk is full: the profile's file was
  // left as it was and nothing is written to it this run.
  bool diskFull() const;
  // The last load found secrets (the remembered password) kept in the
  // desktop's secret service, which this run cannot reach: they came back
  // empty and stay where they are.
  bool secretStoreUnreachable() const;
  // Closes the database (at exit).
  void close();
  // Where the secrets are kept; null (the default) is the desktop's store.
  void setSecretStore(ISecretStore* store);

  // The category the preferences window showed last (empty at first).
  std::wstring getCurrentCategoryName() const;
  void setCurrentCategoryName(const std::wstring& name);

  // The skins folder of the installation, ending in a separator.
  std::wstring getSkinFilesPath() const;

  // The profile's database, for the call log kept beside the preferences.
  ProfileDatabase& getDatabase() { return *database_; }
  UserSettings& getUserSettings();
  AudioPrefs& getAudioPrefs();
  ConnectionPrefs& getConnectionPrefs();
  DisplayPrefs& getDisplayPrefs();
  IMPrefs& getIMPrefs();
  MiscPrefs& getMiscPrefs();
  MSOfficePrefs& getMSOfficePrefs();
  NetworkPrefs& getNetworkPrefs();
  PresencePrefs& getPresencePrefs();
  SystemPrefs& getSystemPrefs();
  UserIntfPrefs& getUserIntfPrefs();
  UserPrefs& getUserPrefs();
  VideoPrefs& getVideoPrefs();
  k700xPrefs& getk700xPrefs();
  CallsPrefs& getCallsPrefs();
  SmsPrefs& getSmsPrefs();
  QuickDialPrefs& getQuickDialPrefs();
  ConferencePrefs& getConferencePrefs();
  MeetMePrefs& getMeetMePrefs();
  VoiceMailPrefs& getVoiceMailPrefs();
  AttendedUsersPrefs& getAttendedUsersPrefs();
  TelvoxPrefs& getTelvoxPrefs();
  FileExchangePrefs& getFileExchPrefs();
  ColumnPrefs& getColumnPrefs();
  LDAPPrefs& getLDAPPrefs();
  PresenceAuthorizationForListsPrefs& getPresenceAuthorizationForListsPrefs();
  // The user's own SIP address: the preferred identity when one is chosen,
  // else the SIP user name at the active server entry's domain, with the
  // scheme ("sip:demo@demo.quenby.test"); empty without a user name.
  std::wstring getUserSipAddress();

 private:
  struct Groups;
  class DatabaseWriter;
  std::vector<PrefsGroup*> allGroups() const;

  std::unique_ptr<PrefsState> state_;
  std::unique_ptr<Groups> groups_;
  std::unique_ptr<ProfileDatabase> database_;
  // Writes each changed value to the database as it changes, from the load
  // on: what the user changes outlives a run that never saves.
  std::unique_ptr<DatabaseWriter> writer_;

  std::unique_ptr<SecretVault> vault_;
  std::string lastError_;
  bool newProfile_ = true;
  bool batch_ = false;
  // A change the batch held back waits for a save.
  bool heldBack_ = false;
};

}  // namespace Data
}  // namespace VRQ
