#pragma once
// The account of the user: names, passwords, identities, the active address.
// Passwords are secrets: kept masked, stored in the secrets table, and only
// when the user asked to remember them.

#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"
#include "vrqdata/PrefsHandlers.h"

namespace VRQ {
namespace Data {

class UserPrefs : public PrefsGroup {
 public:
  class IDisplayNameHandler {
   public:
    virtual ~IDisplayNameHandler() = default;
    virtual void onDisplayNameChanged() = 0;
  };
  // The local address the client signs in from changed.
  class IIpAddressHandler {
   public:
    virtual ~IIpAddressHandler() = default;
    virtual void onIpAddressChanged() = 0;
  };
  class IPreferredIdentityHandler {
   public:
    virtual ~IPreferredIdentityHandler() = default;
    virtual void onPreferredIdentityChanged() = 0;
    virtual void onAssociatedUrisUpdated() = 0;
  };

  UserPrefs() : PrefsGroup("User") {}

  std::wstring getUserName() const { return getString("UserName", L""); }
  void setUserName(const std::wstring& name);
  VRQ_PREF_STRING(getSipUserName, setSipUserName, "SipUserName", L"")
  std::wstring getDisplayName() const { return getString("DisplayName", L""); }
  void setDisplayName(const std::wstring& name);

  // The sign-in password: kept for this run, stored only when remembered.
  SelfCleanWString getPassword() const;
  bool getRememberPassword() const { return getBool("RememberPassword", false); }
  void setLoginInfo(const SelfCleanWString& password, bool remember);
  // The SIP password, when the service gives one apart from the sign-in one;
  // otherwise the sign-in password.
  SelfCleanWString getSipPassword() const;
  void setSipPassword(const SelfCleanWString& password);

  std::wstring getPreferredIdentity() const { return getString("PreferredIdentity", L""); }
  void setPreferredIdentity(const std::wstring& identity);
  void resetPreferredIdentity() { setPreferredIdentity(L""); }
  std::vector<std::wstring> getAssociatedURIs() const { return getList("AssociatedURIs"); }
  void setAssociatedURIs(const std::vector<std::wstring>& uris);
  void resetAssociatedURIs() { setAssociatedURIs({}); }

  std::wstring getActiveIPAddr() const { return getString("ActiveIPAddr", L""); }
  // Tells the IP-address listeners as well.
  void setActiveIPAddr(const std::wstring& address);
  VRQ_PREF_BOOL(getInstabilityDetected, setInstabilityDetected, "InstabilityDetected", false)
  // Set for a profile made without an account; the shell clears it once
  // the configuration wizard has run.
  VRQ_PREF_BOOL(getRunConfigWizard, setRunConfigWizard, "RunConfigWizard", false)
  VRQ_PREF_BOOL(getWyxVoice, setWyxVoice, "WyxVoice", true)
  VRQ_PREF_BOOL(getAutoStartInOutlook, setAutoStartInOutlook, "AutoStartInOutlook", false)
  VRQ_PREF_STRING(getPrimaryDid, setPrimaryDid, "PrimaryDid", L"")

  // Quick dials: a name, the number dialled for it and DTMF digits sent
  // once a meet-me conference at the number answers, in the user's order.
  struct QuickDialContacts {
    QuickDialContacts() = default;
    QuickDialContacts(const std::wstring& name, const std::wstring& number, const std::wstring& dtmf = L"")
        : name(name), number(number), dtmf(dtmf) {}
    bool operator==(const QuickDialContacts& o) const { return name == o.name && number == o.number && dtmf == o.dtmf; }
    std::wstring name;
    std::wstring number;
    std::wstring dtmf;
  };
  using QuickDialList = std::vector<QuickDialContacts>;
  class IQuickDialEventHandler {
   public:
    virtual ~IQuickDialEventHandler() = default;
    virtual void onQuickDialContactChange() = 0;
  };
  QuickDialList getQuickDials() const;
  // Appends the entry at the end of the list.
  void addQuickDial(const QuickDialContacts& entry);
  // Replaces the whole list.
  void assignContacts(const QuickDialList& entries);
  // The stored entries, in either order of the two calls; valid until the
  // list changes.
  QuickDialList::const_iterator getBeginningOfContacts();
  QuickDialList::const_iterator getEndOfContacts();
  HandlerList<IQuickDialEventHandler> quickDialEventHandlers_;

  // Names at once, as the account page stores them.
  void setUserPrefsValues(const std::wstring& userName, const std::wstring& displayName,
                          const std::wstring& sipUserName);
  // The user name and the active address, as the preferences' user page
  // stores them.
  void setUserPrefsValues(const std::wstring& userName, const std::wstring& activeIPAddr);

  HandlerList<IDisplayNameHandler> displayNameHandlers_;
  HandlerList<Prefs::IUsernameHandler> usernameHandlers_;
  HandlerList<IIpAddressHandler> ipAddressHandlers_;
  HandlerList<IPreferredIdentityHandler> preferredIdentityHandlers_;

 private:
  SecureWString sessionPassword_;
  // The entries the iterators walk, read again only when the list changed.
  void refreshQuickDials();
  QuickDialList quickDials_;
};

}  // namespace Data
}  // namespace VRQ
