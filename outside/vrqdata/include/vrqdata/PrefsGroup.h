#pragma once
// The base of the preference groups: typed values by key, kept as text, with
// the group's default where nothing is stored. A setter that changes a value
// marks the preferences changed and, while listeners are enabled, tells the
// group's listeners; setting an equal value does neither (nor, within a
// PreferencesManager::DefaultsUnstored scope, the default of a key that
// holds nothing). Secrets are kept
// masked, stored apart and never dumped.

#include <ace/Recursive_Thread_Mutex.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "vrqdata/Forward.h"
#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace Data {

class PrefsGroup;

// Where a changed value goes at once (the preferences manager's database).
class PrefsWriter {
 public:
  virtual ~PrefsWriter() = default;
  virtual void valueChanged(const PrefsGroup& group, const char* key) = 0;
};

// What the groups of one preferences manager share.
struct PrefsState {
  std::atomic<bool> listenersEnabled{false};
  std::atomic<bool> changed{false};
  std::atomic<PrefsWriter*> writer{nullptr};
  // PreferencesManager::DefaultsUnstored scopes in force.
  std::atomic<int> defaultsUnstored{0};
};

class PrefsGroup {
 public:
  explicit PrefsGroup(const char* name);
  virtual ~PrefsGroup();
  PrefsGroup(const PrefsGroup&) = delete;
  PrefsGroup& operator=(const PrefsGroup&) = delete;

  const char* groupName() const { return name_; }
  // How many stored values the group's setters have changed so far: a caller
  // that must answer every set of its own tells from it whether the group
  // notified.
  unsigned long changeCount() const { return changes_.load(); }

 protected:
  bool getBool(const char* key, bool defaultValue) const;
  int getInt(const char* key, int defaultValue) const;
  std::wstring getString(const char* key, const std::wstring& defaultValue) const;
  std::string getNarrow(const char* key, const std::string& defaultValue) const;
  std::vector<std::wstring> getList(const char* key) const;
  // A map of texts, one entry a line: key, a tab, value.
  std::map<std::wstring, std::wstring> getMap(const char* key) const;
  SelfCleanWString getSecret(const char* key) const;
  bool has(const char* key) const;

  // Each returns whether the value changed; a change is recorded for the
  // next save. Telling the listeners is the caller's (notifyChanged).
  bool setBool(const char* key, bool value);
  bool setInt(const char* key, int value);
  bool setString(const char* key, const std::wstring& value);
  bool setNarrow(const char* key, const std::string& value);
  bool setList(const char* key, const std::vector<std::wstring>& value);
  bool setMap(const char* key, const std::map<std::wstring, std::wstring>& value);
  bool setSecret(const char* key, const SelfCleanWString& value);
  bool remove(const char* key);
  // The same for a key read with `defaultValue` (the setters of the macros
  // below): within a PreferencesManager::DefaultsUnstored scope, a value
  // equal to it stays unstored while the key holds nothing.
  bool setBool(const char* key, bool value, bool defaultValue);
  bool setInt(const char* key, int value, int defaultValue);
  bool setString(const char* key, const std::wstring& value, const std::wstring& defaultValue);

  // What the macros' quiet setters do with a value equal to the key's
  // default within a PreferencesManager::DefaultsUnstored scope.
  enum class Default {
    UnstoredWhileUnset,  // left unstored while the key holds nothing
    Stored,              // stored as any other value
  };

  // Tells the group's listeners (when listenersEnabled); called after a
  // change, never with the lock held.
  virtual void notifyChanged() {}
  // Whether listeners are to be told now (off while start-up loads).
  bool listenersEnabled() const;

  mutable ACE_Recursive_Thread_Mutex mutex_;

 private:
  friend class PreferencesManager;
  bool setText(const char* key, const std::string& text);
  // Whether a value equal to the key's default is to stay unstored now.
  bool keepsDefaultUnstored(const char* key) const;
  void markChanged(const char* key);
  // The stored form of one key: false when the group holds none.
  bool storedValue(const char* key, std::string& value) const;
  bool storedSecret(const char* key, WipedString& value) const;
  void attach(PrefsState* state) { state_ = state; }
  // Load and save, by the preferences manager.
  void replaceAll(std::map<std::string, std::string> values, std::map<std::string, SecureWString> secrets);
  void collect(std::map<std::string, std::string>& values, std::map<std::string, WipedString>& secrets) const;
  void clearAll();

  const char* name_;
  PrefsState* state_ = nullptr;
  std::map<std::string, std::string> values_;
  std::map<std::string, SecureWString> secrets_;
  std::atomic<unsigned long> changes_{0};
};

// Getter and setter pairs over one key, for the plain values of a group, and
// the setter's quiet form (setterQuietly): it changes the value as the setter
// does and answers whether it changed, telling nobody, for a group's setters
// of several values that notify once. A quiet setter given
// PrefsGroup::Default::Stored stores a value equal to the default even
// where the key holds nothing.
#define VRQ_PREF_BOOL(getter, setter, key, def)                                          \
  bool getter() const { return getBool(key, def); }                                      \
  void setter(bool value) {                                                              \
    if (setter##Quietly(value)) notifyChanged();                                         \
  }                                                                                      \
  bool setter##Quietly(bool value, Default stored = Default::UnstoredWhileUnset) {       \
    return stored == Default::Stored ? setBool(key, value) : setBool(key, value, def);   \
  }
#define VRQ_PREF_INT(getter, setter, key, def)                                           \
  int getter() const { return getInt(key, def); }                                        \
  void setter(int value) {                                                               \
    if (setter##Quietly(value)) notifyChanged();                                         \
  }                                                                                      \
  bool setter##Quietly(int value, Default stored = Default::UnstoredWhileUnset) {        \
    return stored == Default::Stored ? setInt(key, value) : setInt(key, value, def);     \
  }
#define VRQ_PREF_STRING(getter, setter, key, def)                                              \
  std::wstring getter() const { return getString(key, def); }                                  \
  void setter(const std::wstring& value) {                                                     \
    if (setter##Quietly(value)) notifyChanged();                                               \
  }                                                                                            \
  bool setter##Quietly(const std::wstring& value, Default stored = Default::UnstoredWhileUnset) { \
    return stored == Default::Stored ? setString(key, value) : setString(key, value, def);     \
  }

}  // namespace Data
}  // namespace VRQ
