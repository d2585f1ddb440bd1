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

void UserPrefs::setActiveIPAddr(const std::wstring& address) {
  if (!setString("ActiveIPAddr", address)) return;
  notifyChanged();
  if (listenersEnabled()) ipAddressHandlers_.callHandlers(&IIpAddressHandler::onIpAddressChanged);
}

void UserPrefs::setUserPrefsValues(const std::wstring& userName, const std::wstring& displayName,
                                   const std::wstring& sipUserName) {
  setUserName(userName);
  setDisplayName(displayName);
  setSipUserName(sipUserName);
}

void UserPrefs::setUserPrefsValues(const std::wstring& userName, const std::wstring& activeIPAddr) {
  setUserName(userName);
  setActiveIPAddr(activeIPAddr);
}

SelfCleanWString UserPrefs::getPassword() const {
  {
    ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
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
    remove("Password");
  }
}

SelfCleanWString UserPrefs::getSipPassword() const {
  SelfCleanWString sip = getSecret("SipPassword");
  return sip.empty() ? getPassword() : sip;
}

void UserPrefs::setSipPassword(const SelfCleanWString& password) {
  if (password.empty()) {
    remove("SipPassword");
  } else {
    setSecret("SipPassword", password);
  }
}

void UserPrefs::setPreferredIdentity(const std::wstring& identity) {
  if (setString("PreferredIdentity", identity, L"") && listenersEnabled()) {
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
// Three lines an entry; profiles from before the DTMF digits kept two lines
// an entry under the old key, read until the list is next written.
UserPrefs::QuickDialList UserPrefs::getQuickDials() const {
  QuickDialList entries;
  if (has("QuickDialEntries")) {
    const std::vector<std::wstring> items = getList("QuickDialEntries");
    for (std::size_t i = 0; i < items.size(); i += 3) {
      entries.emplace_back(items[i], i + 1 < items.size() ? items[i + 1] : std::wstring(),
                           i + 2 < items.size() ? items[i + 2] : std::wstring());
    }
    return entries;
  }
  const std::vector<std::wstring> items = getList("QuickDials");
  for (std::size_t i = 0; i < items.size(); i += 2)
    entries.emplace_back(items[i], i + 1 < items.size() ? items[i + 1] : std::wstring());
  return entries;
}

void UserPrefs::assignContacts(const QuickDialList& entries) {
  std::vector<std::wstring> items;
  for (const QuickDialContacts& e : entries) {
    items.push_back(e.name);
    items.push_back(e.number);
    items.push_back(e.dtmf);
  }
  bool changed = setList("QuickDialEntries", items);
  changed |= remove("QuickDials");
  if (!changed) return;
  notifyChanged();
  if (listenersEnabled()) quickDialEventHandlers_.callHandlers(&IQuickDialEventHandler::onQuickDialContactChange);
}

void UserPrefs::addQuickDial(const QuickDialContacts& entry) {
  QuickDialList entries = getQuickDials();
  entries.push_back(entry);
  assignContacts(entries);
}

void UserPrefs::refreshQuickDials() {
  QuickDialList stored = getQuickDials();
  if (stored != quickDials_) quickDials_ = std::move(stored);
}

UserPrefs::QuickDialList::const_iterator UserPrefs::getBeginningOfContacts() {
  refreshQuickDials();
  return quickDials_.begin();
}

UserPrefs::QuickDialList::const_iterator UserPrefs::getEndOfContacts() {
  refreshQuickDials();
  return quickDials_.end();
}

}  // namespace Data
}  // namespace VRQ
