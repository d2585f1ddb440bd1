/*
 * Stores the user's names, passwords, identities and quick dials as named preferences. The name
 * and identity setters call their handlers only when the write returns true and listeners are
 * enabled. A password given at login is also held in memory for the session, where it takes
 * precedence over the stored one.
 */
#include "vrqdata/UserPrefs.h"

#include <ace/Guard_T.h>

namespace VRQ {
namespace Data {

void UserPrefs::setUserName(const std::wstring& name) {
  if (setString("UserName", name) && listenersEnabled()) {
    usernameHandlers_.callHandlers(&Prefs::IUsernameHandler::onUsernameChanged);
  }
}

void UserPrefs::setDisplayName(const std::wstring& name) {
  if (setString("DisplayName", name) && listenersEnabled()) {
    displayNameHandlers_.callHandlers(&IDisplayNameHandler::onDisplayNameChanged);
  }
}

// Each value goes through its own setter, so handlers of one value can be called before the next
// is written.
void UserPrefs::setUserPrefsValues(const std::wstring& userName, const std::wstring& displayName,
                                   const std::wstring& sipUserName) {
  setUserName(userName);
  setDisplayName(displayName);
  setSipUserName(sipUserName);
}

SelfCleanWString UserPrefs::getPassword() const {
  {
    ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
    // The session password comes first, so a login works even when nothing was remembered. The
    // guard covers only this member and is released before the stored secret is read.
    if (!sessionPassword_.empty()) return sessionPassword_.get();
  }
  return getSecret("Password");
}

void UserPrefs::setLoginInfo(const SelfCleanWString& password, bool remember) {
  {
    ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
    sessionPassword_.set(password);
  }
  setBool("RememberPassword", remember);
  // A password the user did not ask to remember never reaches the file.
  if (remember) {
    setSecret("Password", password);
  } else {
    // This also drops a password that an earlier login had stored.
    remove("Password");
  }
}

SelfCleanWString UserPrefs::getSipPassword() const {
  SelfCleanWString sip = getSecret("SipPassword");
  // Without a SIP password of its own, the login password is used for SIP as well.
  return sip.empty() ? getPassword() : sip;
}

void UserPrefs::setSipPassword(const SelfCleanWString& password) {
  if (password.empty()) {
    // Removing the entry brings back the fallback to the login password in getSipPassword.
    remove("SipPassword");
  } else {
    setSecret("SipPassword", password);
  }
}

void UserPrefs::setPreferredIdentity(const std::wstring& identity) {
  if (setString("PreferredIdentity", identity) && listenersEnabled()) {
    preferredIdentityHandlers_.callHandlers(&IPreferredIdentityHandler::onPreferredIdentityChanged);
  }
}

void UserPrefs::setAssociatedURIs(const std::vector<std::wstring>& uris) {
  if (setList("AssociatedURIs", uris) && listenersEnabled()) {
    preferredIdentityHandlers_.callHandlers(&IPreferredIdentityHandler::onAssociatedUrisUpdated);
  }
}

// Stored as one list of name, number, name, number... so that an entry is
// written in one step; a number lost as the list's empty last item reads as
// empty again.
std::vector<UserPrefs::QuickDialContacts> UserPrefs::getQuickDials() const {
  const std::vector<std::wstring> items = getList("QuickDials");
  std::vector<QuickDialContacts> entries;
  // The items are taken in pairs: "Ann", "12", "Bob" gives Ann with 12 and Bob with an empty
  // number.
  for (std::size_t i = 0; i < items.size(); i += 2)
    entries.emplace_back(items[i], i + 1 < items.size() ? items[i + 1] : std::wstring());
  return entries;
}

// Rewrites the whole list with the new entry at the end; an entry that is already there is added
// again.
void UserPrefs::addQuickDial(const QuickDialContacts& entry) {
  std::vector<std::wstring> items;
  for (const QuickDialContacts& e : getQuickDials()) {
    items.push_back(e.name);
    items.push_back(e.number);
  }
  items.push_back(entry.name);
  items.push_back(entry.number);
  if (setList("QuickDials", items)) notifyChanged();
}

}  // namespace Data
}  // namespace VRQ
